/*
 * Provides the host file operations the desktop menu needs, through POSIX calls: making directory
 * chains, checking writability, reading a file without following a final link, and testing
 * existence with lstat.
 */
#include "platform/shell/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/host_path.h"

namespace shell {

namespace {

// Closes the descriptor when it goes out of scope; copying is deleted so the descriptor is closed
// only once.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool MakeDirectories(const std::string& path) {
  // Starting at 1 skips the root slash, so /a/b/c makes /a, /a/b and /a/b/c in turn. EEXIST is
  // accepted, and the final stat checks that the path really is a directory.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsWritableDirectory(const std::string& path) {
  return access(path.c_str(), W_OK | X_OK) == 0;
}

bool ReadFileIn(const std::string& dir, const std::string& name, std::string* bytes) {
  Fd dirFd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) {
    return false;
  }
  // O_NOFOLLOW makes a link as the last component fail to open, and the name is resolved within
  // the directory opened above.
  Fd file(openat(dirFd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0) {
    return false;
  }
  return DosReadHostDescriptor(file.get(), bytes) == DOSERR_OK;
}

bool ExistsIn(const std::string& dir, const std::string& name) {
  struct stat info {};
  return lstat((dir + "/" + name).c_str(), &info) == 0;
}

}  // namespace shell
