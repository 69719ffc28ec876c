/*
 * Reads a host file through the DOS layer, counting a missing file as a successful read.
 */
#include "platform/kernel/host_file.h"

#include "platform/dos/host_path.h"

namespace kernel {

bool ReadWholeFile(const std::string& path, std::string* text) {
  const int error = DosReadHostFile(path, text);
  return error == DOSERR_OK || error == DOSERR_FILE_NOT_FOUND;
}

}  // namespace kernel
