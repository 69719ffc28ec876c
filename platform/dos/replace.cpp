// The safe-save primitive: a new file takes the place of the old one, the old contents go to a
// backup, and no step leaves the target missing or a previous file lost.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

using dos_detail::DosErrorFromErrno;

namespace {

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

// Errors of link() that mean no hard link can be made here (the file system has none, or the
// two names are on different file systems), so a copy must do.
bool LinksUnavailable(int err) {
  return err == EPERM || err == EXDEV || err == EMLINK || err == EOPNOTSUPP || err == ENOSYS;
}

// Copies `from` into the new temporary file `to`, synced; on failure `to` does not remain.
// DOSERR_FILE_EXISTS when the name `to` is taken.
int CopyToTemporary(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return DosErrorFromErrno(errno);
  }
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) {
    int err = errno == EEXIST ? DOSERR_FILE_EXISTS : DosErrorFromErrno(errno);
    close(in);
    return err;
  }
  dos_detail::HoldTemporary(to, fcntl(out, F_DUPFD_CLOEXEC, 0));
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
    dos_detail::ReleaseTemporary(to);
  }
  return err;
}

// A second, temporary name in directory `dir` for the contents of `from`: a hard link, or a copy
// where no link can be made. DOSERR_FILE_NOT_FOUND when `from` does not exist: this step, not an
// earlier look, decides that there is no old file to keep.
int MakeTemporaryTwin(const std::string& from, const std::string& dir, std::string* made) {
  for (;;) {
    std::string name = dos_detail::JoinHost(dir, dos_detail::NextTemporaryName());
    int err = DOSERR_OK;
    if (link(from.c_str(), name.c_str()) == 0) {
      dos_detail::HoldTemporary(name,
                                open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    } else if (errno == EEXIST) {
      continue;
    } else if (!LinksUnavailable(errno)) {
      return DosErrorFromErrno(errno);
    } else {
      err = CopyToTemporary(from, name);
      if (err == DOSERR_FILE_EXISTS) {
        continue;
      }
    }
    if (err == DOSERR_OK) {
      *made = name;
    }
    return err;
  }
}

void Discard(const std::string& temporary) {
  unlink(temporary.c_str());
  dos_detail::ReleaseTemporary(temporary);
}

int SyncDirectory(const std::string& dir) {
  int err = DOSERR_OK;
  if (dos_detail::TakeFault(DosOp::SyncDir, &err)) {
    return err;
  }
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
  }
  if (fsync(fd) != 0 && errno != EINVAL) {
    err = DosErrorFromErrno(errno);
  }
  close(fd);
  return err;
}

}  // namespace

int DosReplaceFile(const char* replacement, const char* target, const char* backup,
                   DosReplaceResult* result) {
  DosReplaceResult unused;
  if (result == nullptr) {
    result = &unused;
  }
  *result = DosReplaceResult();
  RYDA_TRACE(kTraceFile, "DosReplaceFile %s over %s, backup %s",
             dos_detail::TraceName(replacement).c_str(), dos_detail::TraceName(target).c_str(),
             dos_detail::TraceName(backup).c_str());
  dos_detail::DosPath newPath, targetPath, backupPath;
  std::string newHost, targetHost, backupHost;
  bool newExists = false;
  int err = dos_detail::DosPathToHost(replacement, &newPath, &newHost, &newExists);
  if (err == DOSERR_OK) {
    err = dos_detail::DosPathToHost(target, &targetPath, &targetHost);
  }
  if (err == DOSERR_OK && backup != nullptr) {
    err = dos_detail::DosPathToHost(backup, &backupPath, &backupHost);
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
  err = DosKeepHostMode(targetHost, newHost);
  if (err != DOSERR_OK) {
    return err;
  }

  // The old file under a second name, then the backup as it was under a second name, until the
  // replacement is in place. Without an old file there is nothing newer to keep, and the backup,
  // perhaps the only copy left, stays.
  const bool wantBackup = backup != nullptr && backupHost != targetHost;
  const std::string backupDir = dos_detail::HostDirName(backupHost);
  std::string twin, oldBackup;
  if (wantBackup) {
    err = MakeTemporaryTwin(targetHost, backupDir, &twin);
    if (err != DOSERR_OK && err != DOSERR_FILE_NOT_FOUND) {
      return err;
    }
  }
  if (!twin.empty()) {
    err = MakeTemporaryTwin(backupHost, backupDir, &oldBackup);
    if (err == DOSERR_FILE_NOT_FOUND) {
      err = DOSERR_OK;
    }
    if (err == DOSERR_OK && rename(twin.c_str(), backupHost.c_str()) != 0) {
      err = DosErrorFromErrno(errno);
    }
    if (err != DOSERR_OK) {
      Discard(twin);
      if (!oldBackup.empty()) {
        Discard(oldBackup);
      }
      return err;
    }
    // Where the file and its backup were two links of one file (a save killed between its
    // renames), the rename did nothing and the twin is still there.
    unlink(twin.c_str());
    dos_detail::ReleaseTemporary(twin);
    result->backupChanged = true;
  }

  err = DOSERR_OK;
  if (!dos_detail::TakeFault(DosOp::Replace, &err) &&
      rename(newHost.c_str(), targetHost.c_str()) != 0) {
    err = DosErrorFromErrno(errno);
  }
  if (err != DOSERR_OK) {
    if (result->backupChanged) {
      bool restored = oldBackup.empty() ? unlink(backupHost.c_str()) == 0
                                        : rename(oldBackup.c_str(), backupHost.c_str()) == 0;
      result->backupChanged = !restored;
      dos_detail::ReleaseTemporary(oldBackup);
    }
    return err;
  }
  result->replaced = true;
  dos_detail::ReleaseTemporary(newHost);
  if (!oldBackup.empty()) {
    Discard(oldBackup);
  }

  const std::string targetDir = dos_detail::HostDirName(targetHost);
  err = SyncDirectory(targetDir);
  if (err == DOSERR_OK && result->backupChanged && backupDir != targetDir) {
    err = SyncDirectory(backupDir);
  }
  return err;
}
