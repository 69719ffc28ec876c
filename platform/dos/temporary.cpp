// Temporary files: named for the process that writes them and locked while they have that name,
// so that a later run can tell the ones whose writer has ended and remove them.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string_view>

#include "platform/dos/dos_internal.h"

namespace {

constexpr std::string_view kPrefix = ".ryda-";
constexpr std::string_view kSuffix = ".tmp";

// The lock descriptors of this process's temporary files, by host path.
std::map<std::string, int>& Held() {
  static std::map<std::string, int> held;
  return held;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == text.npos;
}

// The writer's process id in a temporary name ".ryda-PID-N.tmp"; 0 for any other name.
pid_t WriterOf(std::string_view name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix) {
    return 0;
  }
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  std::size_t dash = name.find('-');
  if (dash == name.npos || !AllDigits(name.substr(0, dash)) || !AllDigits(name.substr(dash + 1))) {
    return 0;
  }
  return static_cast<pid_t>(std::stoi(std::string(name.substr(0, dash))));
}

bool ProcessEnded(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary file `name` of `dir` when its writer has ended: its process is gone (a
// process id of this process is one an earlier process had, since this one holds its own names)
// and nobody holds its lock, which also covers writers that share the directory from another
// process-id space.
void RemoveIfStale(int dir, const std::string& dirHost, const char* name, pid_t writer) {
  if ((writer != getpid() && !ProcessEnded(writer)) ||
      Held().count(dos_detail::JoinHost(dirHost, name)) != 0) {
    return;
  }
  int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    unlinkat(dir, name, 0);
  }
  close(fd);
}

// The host directory of the DOS path `besidePath`'s last part; *dosDir gets its DOS form.
int DirectoryOf(const char* besidePath, dos_detail::DosPath* dosDir, std::string* host) {
  int err = dos_detail::ParseDosPath(besidePath, false, dosDir);
  if (err != DOSERR_OK) {
    return err;
  }
  if (dosDir->parts.empty()) {
    return DOSERR_PATH_NOT_FOUND;
  }
  dosDir->parts.pop_back();
  bool exists = false;
  err = dos_detail::ResolveHostPath(*dosDir, host, &exists);
  if (err == DOSERR_OK && !exists) {
    err = DOSERR_PATH_NOT_FOUND;
  }
  return err;
}

}  // namespace

namespace dos_detail {

std::string NextTemporaryName() {
  static unsigned counter = 0;
  return std::string(kPrefix) + std::to_string(getpid()) + "-" + std::to_string(++counter) +
         std::string(kSuffix);
}

void HoldTemporary(const std::string& host, int fd) {
  if (fd < 0) {
    return;
  }
  flock(fd, LOCK_EX | LOCK_NB);
  ReleaseTemporary(host);
  Held()[host] = fd;
}

void ReleaseTemporary(const std::string& host) {
  auto it = Held().find(host);
  if (it != Held().end()) {
    close(it->second);
    Held().erase(it);
  }
}

int CreateHostTemporary(const std::string& hostDir, std::string* hostPath, int* fd) {
  for (;;) {
    const std::string host = JoinHost(hostDir, NextTemporaryName());
    do {
      // Private while it is written: DosKeepHostMode gives it its final mode.
      *fd = open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } while (*fd < 0 && errno == EINTR);
    if (*fd < 0 && errno == EEXIST) {
      continue;
    }
    if (*fd < 0) {
      return DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
    }
    // The lock lives on a second descriptor, so that it outlasts the caller's close.
    HoldTemporary(host, fcntl(*fd, F_DUPFD_CLOEXEC, 0));
    *hostPath = host;
    return DOSERR_OK;
  }
}

void RemoveStaleHostTemporaries(const std::string& hostDir) {
  std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(hostDir.c_str()), closedir);
  if (!handle) {
    return;
  }
  std::map<std::string, pid_t> found;
  while (const dirent* entry = readdir(handle.get())) {
    if (pid_t writer = WriterOf(entry->d_name); writer > 0) {
      found[entry->d_name] = writer;
    }
  }
  for (const auto& [name, writer] : found) {
    RemoveIfStale(dirfd(handle.get()), hostDir, name.c_str(), writer);
  }
}

}  // namespace dos_detail

int DosCreateTemporary(const char* besidePath, char* name, int nameSize, DosHandle* h) {
  int err;
  if (dos_detail::TakeFault(DosOp::Create, &err)) {
    return err;
  }
  dos_detail::DosPath dir;
  std::string dirHost;
  err = DirectoryOf(besidePath, &dir, &dirHost);
  if (err != DOSERR_OK) {
    return err;
  }
  std::string host;
  int fd = -1;
  err = dos_detail::CreateHostTemporary(dirHost, &host, &fd);
  if (err != DOSERR_OK) {
    return err;
  }
  dos_detail::DosPath full = dir;
  full.parts.push_back(host.substr(host.rfind('/') + 1));
  const std::string text = dos_detail::FormatDosPath(full);
  if (nameSize <= 0 || text.size() >= static_cast<std::size_t>(nameSize)) {
    close(fd);
    unlink(host.c_str());
    dos_detail::ReleaseTemporary(host);
    return DOSERR_PATH_NOT_FOUND;
  }
  text.copy(name, text.size());
  name[text.size()] = '\0';
  *h = dos_detail::AddHostHandle(fd);
  RYDA_TRACE(kTraceFile, "DosCreateTemporary beside %s: %s is handle %d",
             dos_detail::TraceName(besidePath).c_str(), host.c_str(), *h);
  return DOSERR_OK;
}

void DosRemoveStaleTemporaries(const char* besidePath) {
  dos_detail::DosPath dir;
  std::string dirHost;
  if (DirectoryOf(besidePath, &dir, &dirHost) == DOSERR_OK) {
    dos_detail::RemoveStaleHostTemporaries(dirHost);
  }
}
