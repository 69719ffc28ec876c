#include "platform/kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/kernel/host_dirs.h"
#include "platform/kernel/names.h"

namespace {

// Module names become file names: lower case, and nothing that could leave the directory.
std::string LockFileName(const char* moduleName) {
  std::string name = kernel::Folded(moduleName != nullptr ? moduleName : "");
  for (char& c : name) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!keep) {
      c = '_';
    }
  }
  return (name.empty() ? "_" : name) + ".lock";
}

}  // namespace

bool KernelIsFirstInstance(const char* moduleName) {
  // Lock files this process holds; their descriptors stay open until the process ends. A child
  // made by fork() shares its parent's locks but is another instance, so it starts afresh.
  static std::set<std::string> held;
  static pid_t holder = 0;
  if (holder != getpid()) {
    held.clear();
    holder = getpid();
  }

  std::string why;
  std::string dir = kernel::RuntimeDir(&why);
  if (dir.empty()) {
    std::fprintf(stderr, "ryda: cannot tell whether another instance runs: %s\n", why.c_str());
    return true;
  }
  std::string path = dir + "/" + LockFileName(moduleName);
  if (held.count(path) != 0) {
    return true;
  }

  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "ryda: cannot tell whether another instance runs: %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return true;
  }
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    held.insert(path);
    return true;
  }
  int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) {
    return false;
  }
  std::fprintf(stderr, "ryda: cannot tell whether another instance runs: %s: %s\n", path.c_str(),
               std::strerror(error));
  return true;
}
