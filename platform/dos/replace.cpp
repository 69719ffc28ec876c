// The one place where a file takes another's name: whole files written beside the file they
// replace (DosBeginWrite, DosEndWrite, DosWriteHostFile) and DosReplaceFile, which also keeps the
// old contents as a backup. No step leaves the target missing or a previous file lost.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

using dos_detail::DosErrorFromErrno;

namespace {

// Errors of link() that mean no hard link can be made here (the file system has none, or the
// two names are on different file systems), so a copy must do.
bool LinksUnavailable(int err) {
  return err == EPERM || err == EXDEV || err == EMLINK || err == EOPNOTSUPP || err == ENOSYS;
}

// Copies `from` into the new file `to`, synced; on failure `to` does not remain. DOSERR_FILE_EXISTS
// when the name `to` is taken. A temporary name is held from the moment it is made.
int CopyToNewFile(const std::string& from, const std::string& to, bool temporary) {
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
  if (temporary) {
    dos_detail::HoldTemporary(to, fcntl(out, F_DUPFD_CLOEXEC, 0));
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
      std::size_t done = 0;
      err = dos_detail::WriteAll(out, buffer, static_cast<std::size_t>(n), &done);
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

// A second name `to` for the contents of `from`: a hard link, or a copy where no link can be made.
// DOSERR_FILE_EXISTS when `to` is taken; DOSERR_FILE_NOT_FOUND when `from` does not exist: this
// step, not an earlier look, decides that there is no old file to keep.
int LinkOrCopy(const std::string& from, const std::string& to, bool temporary) {
  if (link(from.c_str(), to.c_str()) == 0) {
    if (temporary) {
      dos_detail::HoldTemporary(to,
                                open(to.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    }
    return DOSERR_OK;
  }
  if (errno == EEXIST) {
    return DOSERR_FILE_EXISTS;
  }
  if (!LinksUnavailable(errno)) {
    return DosErrorFromErrno(errno);
  }
  return CopyToNewFile(from, to, temporary);
}

// A second, temporary name in directory `dir` for the contents of `from` (see LinkOrCopy).
int MakeTemporaryTwin(const std::string& from, const std::string& dir, std::string* made) {
  for (;;) {
    std::string name = dos_detail::JoinHost(dir, dos_detail::NextTemporaryName());
    const int err = LinkOrCopy(from, name, true);
    if (err == DOSERR_FILE_EXISTS) {
      continue;
    }
    if (err == DOSERR_OK) {
      *made = name;
    }
    return err;
  }
}

// Removes a temporary name of this process. A removal the host refuses is tried again at once,
// since a save must not leave one behind; one that still fails leaves the file to the next run,
// which removes it as one whose writer has ended.
void RemoveName(const std::string& name) {
  constexpr int kTries = 3;
  for (int tries = 0; tries < kTries; ++tries) {
    if (unlink(name.c_str()) == 0 || errno == ENOENT) {
      return;
    }
  }
}

void Discard(const std::string& temporary) {
  RemoveName(temporary);
  dos_detail::ReleaseTemporary(temporary);
}

int SyncDirectory(const std::string& dir, bool faultPoints) {
  int err = DOSERR_OK;
  if (faultPoints && dos_detail::TakeFault(DosOp::SyncDir, &err)) {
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

// Moves `from` to the name `to`; with `keepExisting` only while that name is free
// (DOSERR_FILE_EXISTS when it is taken).
int RenameIntoPlace(const std::string& from, const std::string& to, bool keepExisting) {
  if (!keepExisting) {
    return rename(from.c_str(), to.c_str()) == 0 ? DOSERR_OK : DosErrorFromErrno(errno);
  }
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return DOSERR_OK;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return errno == EEXIST ? DOSERR_FILE_EXISTS : DosErrorFromErrno(errno);
  }
  // File systems without the no-replace form: a hard link takes no name that is taken either.
  if (link(from.c_str(), to.c_str()) != 0) {
    return errno == EEXIST ? DOSERR_FILE_EXISTS : DosErrorFromErrno(errno);
  }
  RemoveName(from);
  return DOSERR_OK;
}

// One replacement of `target` by the new file `replacement` (host paths).
struct Replacement {
  std::string replacement;
  std::string target;
  std::string backup;  // none when empty
  bool keepExisting = false;
  bool faultPoints = true;  // the DOS services' failure points apply
};

// The replacement takes the target's place, the target's contents going to the backup first.
// Without an old file there is nothing newer to keep, and the backup, perhaps the only copy left,
// stays. On a failure before the rename every file keeps its contents; the replacement is the
// caller's to remove.
int Replace(const Replacement& r, DosReplaceResult* result) {
  int err = DosKeepHostMode(r.target, r.replacement);
  if (err != DOSERR_OK) {
    return err;
  }
  // The old file under a second name, then the backup as it was under a second name, until the
  // replacement is in place.
  const bool wantBackup = !r.backup.empty() && r.backup != r.target;
  const std::string backupDir = dos_detail::HostDirName(r.backup);
  std::string twin, oldBackup;
  if (wantBackup) {
    err = MakeTemporaryTwin(r.target, backupDir, &twin);
    if (err != DOSERR_OK && err != DOSERR_FILE_NOT_FOUND) {
      return err;
    }
  }
  if (!twin.empty()) {
    err = MakeTemporaryTwin(r.backup, backupDir, &oldBackup);
    if (err == DOSERR_FILE_NOT_FOUND) {
      err = DOSERR_OK;
    }
    if (err == DOSERR_OK) {
      err = RenameIntoPlace(twin, r.backup, false);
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
    Discard(twin);
    result->backupChanged = true;
  }

  err = DOSERR_OK;
  if (!(r.faultPoints && dos_detail::TakeFault(DosOp::Replace, &err))) {
    err = RenameIntoPlace(r.replacement, r.target, r.keepExisting);
  }
  if (err != DOSERR_OK) {
    if (result->backupChanged) {
      bool restored = oldBackup.empty() ? unlink(r.backup.c_str()) == 0
                                        : RenameIntoPlace(oldBackup, r.backup, false) == DOSERR_OK;
      result->backupChanged = !restored;
      dos_detail::ReleaseTemporary(oldBackup);
    }
    return err;
  }
  result->replaced = true;
  dos_detail::ReleaseTemporary(r.replacement);
  if (!oldBackup.empty()) {
    Discard(oldBackup);
  }

  const std::string targetDir = dos_detail::HostDirName(r.target);
  err = SyncDirectory(targetDir, r.faultPoints);
  if (err == DOSERR_OK && result->backupChanged && backupDir != targetDir) {
    err = SyncDirectory(backupDir, r.faultPoints);
  }
  return err;
}

// The file a write replaces, by the rule of links (see DosBeginWrite), and a new temporary file
// beside it, after those whose writer has ended are removed.
int BeginHostWrite(const std::string& host, std::string* target, std::string* temporary, int* fd) {
  int err = dos_detail::FollowHostLinks(host, target);
  if (err != DOSERR_OK) {
    return err;
  }
  struct stat st;
  if (lstat(target->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return DOSERR_ACCESS_DENIED;
  }
  const std::string dir = dos_detail::HostDirName(*target);
  dos_detail::RemoveStaleHostTemporaries(dir);
  return dos_detail::CreateHostTemporary(dir, temporary, fd);
}

// The writes DosBeginWrite started, by handle: the file each replaces and its temporary file.
struct OpenWrite {
  std::string target;
  std::string temporary;
};

std::map<DosHandle, OpenWrite>& OpenWrites() {
  static std::map<DosHandle, OpenWrite> writes;
  return writes;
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
  Replacement r;
  bool newExists = false;
  int err = dos_detail::DosPathToHost(replacement, &newPath, &r.replacement, &newExists);
  if (err == DOSERR_OK) {
    err = dos_detail::DosPathToHost(target, &targetPath, &r.target);
  }
  if (err == DOSERR_OK && backup != nullptr) {
    err = dos_detail::DosPathToHost(backup, &backupPath, &r.backup);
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
  return Replace(r, result);
}

namespace {

int BeginWrite(const char* path, DosHandle* h) {
  int err = DOSERR_OK;
  if (dos_detail::TakeFault(DosOp::Create, &err)) {
    return err;
  }
  dos_detail::DosPath dosPath;
  std::string host;
  err = dos_detail::DosPathToHost(path, &dosPath, &host);
  if (err != DOSERR_OK) {
    return err;
  }
  if (dosPath.parts.empty()) {
    return DOSERR_ACCESS_DENIED;
  }
  OpenWrite write;
  int fd = -1;
  err = BeginHostWrite(host, &write.target, &write.temporary, &fd);
  if (err != DOSERR_OK) {
    return err;
  }
  *h = dos_detail::AddHostHandle(fd);
  OpenWrites()[*h] = std::move(write);
  return DOSERR_OK;
}

}  // namespace

int DosBeginWrite(const char* path, DosHandle* h) {
  return dos_detail::TracedFileCall("DosBeginWrite", path, BeginWrite(path, h));
}

int DosEndWrite(DosHandle h, const DosWriteOptions& options, DosReplaceResult* result) {
  DosReplaceResult unused;
  if (result == nullptr) {
    result = &unused;
  }
  *result = DosReplaceResult();
  auto it = OpenWrites().find(h);
  if (it == OpenWrites().end()) {
    return DOSERR_INVALID_HANDLE;
  }
  Replacement r;
  r.replacement = std::move(it->second.temporary);
  r.target = std::move(it->second.target);
  r.keepExisting = options.keepExisting;
  OpenWrites().erase(it);
  int err = DosCommit(h);
  if (err == DOSERR_OK) {
    err = DosGetFileStamp(h, &result->stamp);
  }
  const int closed = DosClose(h);
  if (err == DOSERR_OK) {
    err = closed;
  }
  if (err == DOSERR_OK && options.backup != nullptr) {
    dos_detail::DosPath backupPath;
    err = dos_detail::DosPathToHost(options.backup, &backupPath, &r.backup);
  }
  if (err == DOSERR_OK) {
    err = Replace(r, result);
  }
  if (!result->replaced) {
    Discard(r.replacement);
  }
  RYDA_TRACE(kTraceFile, "DosEndWrite %s: %s", r.target.c_str(),
             dos_detail::TraceResult(err).c_str());
  return err;
}

void DosAbandonWrite(DosHandle h) {
  auto it = OpenWrites().find(h);
  if (it == OpenWrites().end()) {
    return;
  }
  const std::string temporary = std::move(it->second.temporary);
  OpenWrites().erase(it);
  DosClose(h);
  Discard(temporary);
}

int DosKeepCopy(const char* path, const char* copy) {
  dos_detail::DosPath fromPath, copyPath;
  std::string fromHost, from, to;
  bool copyExists = false;
  int err = dos_detail::DosPathToHost(path, &fromPath, &fromHost);
  if (err == DOSERR_OK) {
    err = dos_detail::FollowHostLinks(fromHost, &from);
  }
  if (err == DOSERR_OK) {
    err = dos_detail::DosPathToHost(copy, &copyPath, &to, &copyExists);
  }
  if (err == DOSERR_OK && copyExists) {
    err = DOSERR_FILE_EXISTS;
  }
  if (err == DOSERR_OK) {
    err = LinkOrCopy(from, to, false);
  }
  if (err == DOSERR_OK) {
    err = SyncDirectory(dos_detail::HostDirName(to), false);
  }
  return dos_detail::TracedFileCall("DosKeepCopy", copy, err);
}

int DosWriteFile(const char* path, const void* data, unsigned size, const DosWriteOptions& options,
                 DosReplaceResult* result) {
  DosHandle h = -1;
  int err = DosBeginWrite(path, &h);
  if (err != DOSERR_OK) {
    return err;
  }
  unsigned done = 0;
  err = DosWrite(h, data, size, &done);
  if (err != DOSERR_OK) {
    DosAbandonWrite(h);
    return err;
  }
  return DosEndWrite(h, options, result);
}

int DosWriteHostFile(const std::string& hostPath, std::string_view bytes) {
  Replacement r;
  int fd = -1;
  int err = BeginHostWrite(hostPath, &r.target, &r.replacement, &fd);
  if (err != DOSERR_OK) {
    return err;
  }
  r.faultPoints = false;
  std::size_t done = 0;
  err = dos_detail::WriteAll(fd, bytes.data(), bytes.size(), &done);
  // Devices that cannot be synced (EINVAL) have nothing to make durable.
  if (err == DOSERR_OK && fsync(fd) != 0 && errno != EINVAL) {
    err = DosErrorFromErrno(errno);
  }
  if (close(fd) != 0 && err == DOSERR_OK && errno != EINTR) {
    err = DosErrorFromErrno(errno);
  }
  DosReplaceResult result;
  if (err == DOSERR_OK) {
    err = Replace(r, &result);
  }
  if (!result.replaced) {
    Discard(r.replacement);
  }
  RYDA_TRACE(kTraceFile, "DosWriteHostFile %s: %s", hostPath.c_str(),
             dos_detail::TraceResult(err).c_str());
  return err;
}
