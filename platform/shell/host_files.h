// Files of the desktop menu on the host: made whole or not at all.
#pragma once

#include <string>

namespace shell {

// Makes the directory and any missing parents; false when it is not there afterwards.
bool MakeDirectories(const std::string& path);
// Whether the directory can be written by this process.
bool IsWritableDirectory(const std::string& path);
// Puts `bytes` into dir/name: a temporary file made exclusively (never through a link) in dir,
// written, synced and renamed over `name`, then dir synced. On failure the temporary file is
// removed and an earlier file of that name stays as it was. `name` must be a plain file name.
bool ReplaceFileIn(const std::string& dir, const std::string& name, const std::string& bytes);
// The contents of dir/name, not through a link; false when it cannot be read.
bool ReadFileIn(const std::string& dir, const std::string& name, std::string* bytes);
// Whether dir/name exists (as anything, links included).
bool ExistsIn(const std::string& dir, const std::string& name);

}  // namespace shell
