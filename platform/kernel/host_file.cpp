#include "platform/kernel/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/host_path.h"

namespace kernel {
namespace {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* text) {
  const int error = DosReadHostFile(path, text);
  return error == DOSERR_OK || error == DOSERR_FILE_NOT_FOUND;
}

bool ReplaceWholeFile(const std::string& path, std::string_view text) {
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));

  // What writers that ended on the way left here goes first.
  DosRemoveStaleHostTemporaries(dir);
  std::string temp;
  int fd = -1;
  if (DosCreateHostTemporary(dir, &temp, &fd) != DOSERR_OK) {
    return false;
  }
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && DosKeepHostMode(path, temp) == DOSERR_OK && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
  }
  DosReleaseHostTemporary(temp);
  return ok && SyncDirectory(dir);
}

}  // namespace kernel
