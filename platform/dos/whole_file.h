// A whole file, and a file's name, by DOS path.
#pragma once

#include <climits>
#include <string>
#include <string_view>

// The whole file at `path` (see DosOpen for what opens). A file longer than `limit` is not read:
// the result is DOSERR_OK with no content and *overLimit (when given) set. A read error gives the
// error and no content, never part of the file.
int DosReadFile(const char* path, std::string* content, long limit = LONG_MAX,
                bool* overLimit = nullptr);

// The file name of a path: what follows its last backslash or its drive colon.
std::string_view DosFileName(std::string_view path);
