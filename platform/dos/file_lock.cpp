// Advisory locks that writers of one file take, tied to the file and not to any environment.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/dos/dos_internal.h"

namespace {

// The host path of the file that `path` stands for, links followed, and of its lock file.
int LockPaths(const char* path, dos_detail::DosPath* lockPath, std::string* host,
              std::string* lockHost) {
  char resolved[PATH_MAX];
  int err = DosResolveLinks(path, resolved, sizeof resolved);
  if (err == DOSERR_OK) {
    err = dos_detail::DosPathToHost(resolved, lockPath, host);
  }
  if (err != DOSERR_OK) {
    return err;
  }
  // Every save renames a new file over the old one, so the lock lives on a file beside it that
  // nobody renames or removes.
  if (lockPath->parts.empty()) {
    return DOSERR_ACCESS_DENIED;
  }
  const std::string name = host->substr(host->rfind('/') + 1);
  *lockHost = dos_detail::JoinHost(dos_detail::HostDirName(*host), "." + name + ".lock");
  lockPath->parts.back() = "." + lockPath->parts.back() + ".lock";
  return DOSERR_OK;
}

// Who may open the lock file: its owner, and the group and others only where they may write the
// file, since holding the lock takes no more than a descriptor opened for reading.
mode_t LockModeFor(const struct stat* file) {
  mode_t mode;
  if (file != nullptr) {
    mode = file->st_mode;
  } else {
    // A file still to be made gets what the umask gives it.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return 0600 | ((mode & S_IWGRP) != 0 ? 0060 : 0) | ((mode & S_IWOTH) != 0 ? 0006 : 0);
}

// Gives a lock file of this process's own the mode and group the file asks for; a lock file made
// before that rule existed is brought to it too. Where the group cannot be the file's, the group
// gets nothing.
void RestrictLockFile(int fd, const struct stat* file) {
  struct stat lock;
  if (fstat(fd, &lock) != 0 || lock.st_uid != geteuid()) {
    return;
  }
  mode_t mode = LockModeFor(file);
  if (file != nullptr && lock.st_gid != file->st_gid &&
      fchown(fd, static_cast<uid_t>(-1), file->st_gid) != 0) {
    mode &= ~static_cast<mode_t>(0070);
  }
  if ((lock.st_mode & 07777) != mode) {
    fchmod(fd, mode);
  }
}

// Whether a process holds a lock on the host file `host`, which this process cannot open: the
// kernel's list of locks tells by device and inode. A list that cannot be read tells nothing.
bool LockedByAnyProcess(const std::string& host) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) {
    return false;
  }
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 123 fe:00:4567 0 EOF"; a waiter's line has "->" after the number.
    std::istringstream fields(line);
    std::string number, kind, advisory, access, pid, file;
    fields >> number >> kind >> advisory >> access >> pid >> file;
    if (kind == "->") {
      continue;
    }
    unsigned devMajor = 0, devMinor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &devMajor, &devMinor, &inode) == 3 &&
        devMajor == major(st.st_dev) && devMinor == minor(st.st_dev) && inode == st.st_ino) {
      return true;
    }
  }
  return false;
}

// Opens the lock file `lockHost` of the file whose status is `file` (null for a file still to be
// made), making it when it is missing. *fd stays -1 with DOSERR_OK when the directory takes no new
// file.
int OpenLockFile(const std::string& lockHost, const struct stat* file, int* fd) {
  for (;;) {
    // What is at the name decides first; a missing lock file is made only as a new one.
    do {
      *fd = open(lockHost.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (*fd < 0 && errno == EINTR);
    if (*fd >= 0) {
      struct stat st;
      if (fstat(*fd, &st) == 0 && S_ISREG(st.st_mode)) {
        return DOSERR_OK;
      }
      // A directory, FIFO or device holds no lock that other writers look for.
      close(*fd);
      *fd = -1;
      return DOSERR_LOCK_VIOLATION;
    }
    if (errno != ENOENT) {
      // A link (ELOOP) or a file this process may not open.
      if (errno == EACCES || errno == EPERM || errno == EROFS) {
        return LockedByAnyProcess(lockHost) ? DOSERR_SHARING_VIOLATION : DOSERR_LOCK_VIOLATION;
      }
      return errno == ELOOP ? DOSERR_LOCK_VIOLATION : dos_detail::DosErrorFromErrno(errno);
    }
    do {
      *fd = open(lockHost.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 LockModeFor(file));
    } while (*fd < 0 && errno == EINTR);
    if (*fd >= 0) {
      return DOSERR_OK;
    }
    if (errno == EEXIST) {
      continue;
    }
    // Where no file can be made, nobody can replace the file either: there is nothing to exclude.
    return errno == EROFS || errno == EACCES || errno == EPERM
               ? DOSERR_OK
               : dos_detail::DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
  }
}

}  // namespace

int DosLockFile(const char* path, int* lock) {
  *lock = 0;
  dos_detail::DosPath lockPath;
  std::string host, lockHost;
  int err = LockPaths(path, &lockPath, &host, &lockHost);
  if (err != DOSERR_OK) {
    return err;
  }
  // Only a regular file (or one still to be made) has writers to exclude; nothing is made beside
  // a device or a FIFO.
  struct stat st;
  const bool exists = stat(host.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    return DOSERR_ACCESS_DENIED;
  }
  int fd = -1;
  err = OpenLockFile(lockHost, exists ? &st : nullptr, &fd);
  if (err != DOSERR_OK || fd < 0) {
    return err;
  }
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    err = errno == EWOULDBLOCK ? DOSERR_SHARING_VIOLATION : dos_detail::DosErrorFromErrno(errno);
    close(fd);
    return err;
  }
  RestrictLockFile(fd, exists ? &st : nullptr);
  *lock = fd + 1;
  return DOSERR_OK;
}

int DosLockFileName(const char* path, char* out, int outSize) {
  dos_detail::DosPath lockPath;
  std::string host, lockHost;
  int err = LockPaths(path, &lockPath, &host, &lockHost);
  if (err != DOSERR_OK) {
    return err;
  }
  const std::string text = dos_detail::FormatDosPath(lockPath);
  if (outSize <= 0 || text.size() >= static_cast<std::size_t>(outSize)) {
    return DOSERR_PATH_NOT_FOUND;
  }
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return DOSERR_OK;
}

void DosUnlockFile(int lock) {
  if (lock > 0) {
    close(lock - 1);
  }
}
