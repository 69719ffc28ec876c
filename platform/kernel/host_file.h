// Whole-file reads on the host; files are written by DosWriteHostFile (platform/dos/host_path.h).
#pragma once

#include <string>

namespace kernel {

// A missing file reads as empty; any other failure (a FIFO, a device or a directory too) gives
// false.
bool ReadWholeFile(const std::string& path, std::string* text);

}  // namespace kernel
