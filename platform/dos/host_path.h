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
// The rest of the open host file `fd` (left open), by the same rule.
int DosReadHostDescriptor(int fd, std::string* content);

// Gives the new host file `newHost`, about to take the place of `oldHost`, the mode of the file it
// replaces, and its group where the process may set it, so that a private file stays private; when
// `oldHost` does not exist, the mode the umask gives a new file (0666, or 0777 when `oldHost` is a
// program's name). The writers call it before the rename; a failure is a DOS error and the
// replacement must not go ahead.
int DosKeepHostMode(const std::string& oldHost, const std::string& newHost);

// The layer's own files (win.ini, desktop-menu files) and a tool's outputs by host path: the whole
// of `bytes` written as DosBeginWrite and DosEndWrite write a file, links followed by the same
// rule, without the failure points of the DOS services.
int DosWriteHostFile(const std::string& hostPath, std::string_view bytes);
