#include "platform/kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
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

InstanceState KernelInstanceState(const char* moduleName, std::string* why) {
  // Lock files this process holds; their descriptors stay open until the process ends. A child
  // made by fork() shares its parent's locks but is another instance, so it starts afresh.
  static std::set<std::string> held;
  static pid_t holder = 0;
  if (holder != getpid()) {
    held.clear();
    holder = getpid();
  }

  std::string dir = kernel::RuntimeDir(why);
  if (dir.empty()) {
    return InstanceState::kUnknown;
  }
  std::string path = dir + "/" + LockFileName(moduleName);
  if (held.count(path) != 0) {
    return InstanceState::kFirst;
  }

  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *why = path + ": " + std::strerror(errno);
    return InstanceState::kUnknown;
  }
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    held.insert(path);
    return InstanceState::kFirst;
  }
  int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) {
    return InstanceState::kAnotherRuns;
  }
  *why = path + ": " + std::strerror(error);
  return InstanceState::kUnknown;
}
