// Resolution of DOS paths to host paths, for the services of the layer that touch host files.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/codepage.h"
#include "platform/dos/dos.h"

// The host path of `dosPath`: every existing component in the case found on the host, a missing
// last component as typed. *error gets 0, DOSERR_INVALID_DRIVE or DOSERR_PATH_NOT_FOUND.
std::string DosToHostPath(const char* dosPath, int* error);

// The whole of the host file `hostPath` when it is a regular file (see DosOpen); a read error
// gives the error and no text, never a shorter file.
int DosReadHostFile(const std::string& hostPath, std::string* content);

// Gives the new host file `newHost`, about to take the place of `oldHost`, the mode of the file it
// replaces, and its group where the process may set it, so that a private file stays private; when
// `oldHost` does not exist, the mode the umask gives a new file (with the execute bits `newHost`
// has). Every writer that replaces a file
// calls it before the rename; a failure is a DOS error and the replacement must not go ahead.
int DosKeepHostMode(const std::string& oldHost, const std::string& newHost);

// Temporary files of the layer's writers in the host directory `hostDir`, as DosCreateTemporary
// makes them: new, private, named for this process and locked while they have that name.
// DosReleaseHostTemporary gives the name up once the file is renamed or removed;
// DosRemoveStaleHostTemporaries removes those whose writer has ended.
int DosCreateHostTemporary(const std::string& hostDir, std::string* hostPath, int* fd);
void DosReleaseHostTemporary(const std::string& hostPath);
void DosRemoveStaleHostTemporaries(const std::string& hostDir);
