// The safe-save primitive: a new file takes the place of the old one, the old contents go to a
// backup, and no step leaves the target missing or a previous file lost.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos_internal.h"

using dos_detail::DosErrorFromErrno;

namespace {

bool Exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

int WriteAllTo(int fd, const char* data, ssize_t count) {
  while (count > 0) {
    ssize_t n = write(fd, data, static_cast<std::size_t>(count));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return n < 0 ? DosErrorFromErrno(errno) : DOSERR_DISK_FULL;
    }
    data += n;
    count -= n;
  }
  return DOSERR_OK;
}

// Copies `from` into the new file `to`, synced; on failure `to` does not remain.
int CopyHostFile(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return DosErrorFromErrno(errno);
  }
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) {
    int err = DosErrorFromErrno(errno);
    close(in);
    return err;
  }
  struct stat st;
  if (fstat(in, &st) == 0) {
    fchmod(out, st.st_mode & 07777);
  }
  int err = DOSERR_OK;
  char buffer[65536];
  while (err == DOSERR_OK) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      err = DosErrorFromErrno(errno);
    } else if (n == 0) {
      break;
    } else {
      err = WriteAllTo(out, buffer, n);
    }
  }
  if (err == DOSERR_OK && fsync(out) != 0) {
    err = DosErrorFromErrno(errno);
  }
  if (close(out) != 0 && err == DOSERR_OK) {
    err = DosErrorFromErrno(errno);
  }
  close(in);
  if (err != DOSERR_OK) {
    unlink(to.c_str());
  }
  return err;
}

// A second name for the contents of `from` in directory `dir`: a hard link, or a copy where the
// file system has no links. *made gets the new name.
int MakeTemporaryTwin(const std::string& from, const std::string& dir, std::string* made) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = dos_detail::JoinHost(
        dir, ".ryda-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".tmp");
    int err = DOSERR_OK;
    if (link(from.c_str(), name.c_str()) != 0) {
      if (errno == EEXIST) {
        continue;
      }
      err = CopyHostFile(from, name);
      if (err == DOSERR_ACCESS_DENIED && Exists(name)) {
        continue;
      }
    }
    if (err == DOSERR_OK) {
      *made = name;
    }
    return err;
  }
  return DOSERR_ACCESS_DENIED;
}

int SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
  }
  int err = DOSERR_OK;
  if (fsync(fd) != 0 && errno != EINVAL) {
    err = DosErrorFromErrno(errno);
  }
  close(fd);
  return err;
}

}  // namespace

int DosReplaceFile(const char* replacement, const char* target, const char* backup) {
  dos_detail::DosPath newPath, targetPath, backupPath;
  std::string newHost, targetHost, backupHost;
  bool newExists = false, targetExists = false, backupExists = false;
  int err = dos_detail::DosPathToHost(replacement, &newPath, &newHost, &newExists);
  if (err == DOSERR_OK) {
    err = dos_detail::DosPathToHost(target, &targetPath, &targetHost, &targetExists);
  }
  if (err == DOSERR_OK && backup != nullptr) {
    err = dos_detail::DosPathToHost(backup, &backupPath, &backupHost, &backupExists);
  }
  if (err != DOSERR_OK) {
    return err;
  }
  if (!newExists) {
    return DOSERR_FILE_NOT_FOUND;
  }
  if (newPath.drive != targetPath.drive) {
    return DOSERR_NOT_SAME_DEVICE;
  }

  const bool makeBackup = targetExists && backup != nullptr;
  const std::string backupDir = dos_detail::HostDirName(backupHost);
  // The backup as it was, kept under a second name until the replacement is in place.
  std::string oldBackup;
  if (makeBackup) {
    if (backupExists) {
      err = MakeTemporaryTwin(backupHost, backupDir, &oldBackup);
      if (err != DOSERR_OK) {
        return err;
      }
    }
    std::string twin;
    err = MakeTemporaryTwin(targetHost, backupDir, &twin);
    if (err == DOSERR_OK && rename(twin.c_str(), backupHost.c_str()) != 0) {
      err = DosErrorFromErrno(errno);
      unlink(twin.c_str());
    }
    if (err != DOSERR_OK) {
      if (!oldBackup.empty()) {
        unlink(oldBackup.c_str());
      }
      return err;
    }
  }

  if (!dos_detail::TakeFault(DosOp::Replace, &err) &&
      rename(newHost.c_str(), targetHost.c_str()) != 0) {
    err = DosErrorFromErrno(errno);
  }
  if (err != DOSERR_OK) {
    if (makeBackup) {
      if (!oldBackup.empty()) {
        rename(oldBackup.c_str(), backupHost.c_str());
      } else {
        unlink(backupHost.c_str());
      }
    }
    return err;
  }
  if (!oldBackup.empty()) {
    unlink(oldBackup.c_str());
  }

  const std::string targetDir = dos_detail::HostDirName(targetHost);
  err = SyncDirectory(targetDir);
  if (err == DOSERR_OK && makeBackup && backupDir != targetDir) {
    err = SyncDirectory(backupDir);
  }
  return err;
}
