// Whole-file reads and crash-safe whole-file replacement on the host.
#pragma once

#include <string>
#include <string_view>

namespace kernel {

// A missing file reads as empty; any other failure (a FIFO, a device or a directory too) gives
// false.
bool ReadWholeFile(const std::string& path, std::string* text);

// Writes a temporary file beside `path`, syncs it and renames it over `path`, then syncs the
// directory, so that `path` holds either its old or its new text at every moment. On failure the
// temporary file is removed and `path` is left as it was. The file keeps its mode
// (DosKeepHostMode); temporary files of writers that ended are removed first.
bool ReplaceWholeFile(const std::string& path, std::string_view text);

}  // namespace kernel
