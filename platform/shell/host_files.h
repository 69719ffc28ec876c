// Directories and reads of the desktop menu's files on the host; the files are written whole by
// DosWriteHostFile (platform/dos/host_path.h).
#pragma once

#include <string>

namespace shell {

// Makes the directory and any missing parents; false when it is not there afterwards.
bool MakeDirectories(const std::string& path);
// Whether the directory can be written by this process.
bool IsWritableDirectory(const std::string& path);
// The contents of dir/name, not through a link; false when it cannot be read.
bool ReadFileIn(const std::string& dir, const std::string& name, std::string* bytes);
// Whether dir/name exists (as anything, links included).
bool ExistsIn(const std::string& dir, const std::string& name);

}  // namespace shell
