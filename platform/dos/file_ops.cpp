// Operations on directory entries: delete, rename, make and remove directories.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

using dos_detail::DosErrorFromErrno;
using dos_detail::DosPath;
using dos_detail::DosPathToHost;
using dos_detail::TracedFileCall;

namespace {

// When TakeFault hands back an error for Delete, that error is returned before the path is even
// parsed.
int DeleteFile(const char* path) {
  int err;
  if (dos_detail::TakeFault(DosOp::Delete, &err)) {
    return err;
  }
  DosPath dosPath;
  std::string host;
  err = DosPathToHost(path, &dosPath, &host);
  if (err != DOSERR_OK) {
    return err;
  }
  // Deleting a temporary file gives up its name, removed or not.
  dos_detail::ReleaseTemporary(host);
  struct stat st;
  // lstat, not stat: a symbolic link is deleted itself and its target is left alone.
  if (lstat(host.c_str(), &st) != 0) {
    return DosErrorFromErrno(errno);
  }
  // A directory is refused with DOSERR_ACCESS_DENIED rather than with whatever unlink would report
  // for it.
  if (S_ISDIR(st.st_mode)) {
    return DOSERR_ACCESS_DENIED;
  }
  return unlink(host.c_str()) == 0 ? DOSERR_OK : DosErrorFromErrno(errno);
}

// The source must exist and both names must be on one drive. An existing destination is accepted
// only when it resolves to the source's own host entry, that is, a change of case.
int RenameEntry(const char* from, const char* to) {
  int err;
  if (dos_detail::TakeFault(DosOp::Rename, &err)) {
    return err;
  }
  DosPath fromPath, toPath;
  std::string fromHost, toHost;
  bool fromExists = false, toExists = false;
  err = DosPathToHost(from, &fromPath, &fromHost, &fromExists);
  if (err != DOSERR_OK) {
    return err;
  }
  if (!fromExists) {
    return DOSERR_FILE_NOT_FOUND;
  }
  err = DosPathToHost(to, &toPath, &toHost, &toExists);
  if (err != DOSERR_OK) {
    return err;
  }
  if (fromPath.drive != toPath.drive) {
    return DOSERR_NOT_SAME_DEVICE;
  }
  if (toExists) {
    // A different existing entry, or a drive root, is never overwritten.
    if (toHost != fromHost || toPath.parts.empty()) {
      return DOSERR_ACCESS_DENIED;
    }
    // The same entry under another case: only the spelling changes.
    toHost = dos_detail::JoinHost(dos_detail::HostDirName(toHost), AnsiToUtf8(toPath.parts.back()));
    // The requested spelling already is the host's, as when FOO.TXT is renamed to foo.txt and the
    // host name is foo.txt.
    if (toHost == fromHost) {
      return DOSERR_OK;
    }
  }
  // RENAME_NOREPLACE makes the kernel refuse an entry that appeared after the existence check, so
  // nothing is overwritten even then.
  if (renameat2(AT_FDCWD, fromHost.c_str(), AT_FDCWD, toHost.c_str(), RENAME_NOREPLACE) == 0) {
    // A temporary file that takes a name of its own is no longer one.
    dos_detail::ReleaseTemporary(fromHost);
    return DOSERR_OK;
  }
  // Reported as DOSERR_ACCESS_DENIED, the same as an existing destination above.
  if (errno == EEXIST) {
    return DOSERR_ACCESS_DENIED;
  }
  // File systems without the no-replace form: the existence check above has to do.
  if ((errno == EINVAL || errno == ENOSYS) && rename(fromHost.c_str(), toHost.c_str()) == 0) {
    dos_detail::ReleaseTemporary(fromHost);
    return DOSERR_OK;
  }
  return DosErrorFromErrno(errno);
}

int MakeDir(const char* path) {
  DosPath dosPath;
  std::string host;
  int err = DosPathToHost(path, &dosPath, &host);
  if (err != DOSERR_OK) {
    return err;
  }
  // The drive's root itself, with no parts, cannot be made.
  if (dosPath.parts.empty()) {
    return DOSERR_ACCESS_DENIED;
  }
  // 0777 leaves the final mode to the umask.
  return mkdir(host.c_str(), 0777) == 0 ? DOSERR_OK
                                        : DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
}

int RemoveDir(const char* path) {
  DosPath dosPath;
  std::string host;
  int err = DosPathToHost(path, &dosPath, &host);
  if (err != DOSERR_OK) {
    return err;
  }
  // The root of a drive is never removed.
  if (dosPath.parts.empty()) {
    return DOSERR_ACCESS_DENIED;
  }
  // The drive's own current directory cannot be removed. Parts are compared one by one without
  // regard to case, so with C:\GAMES current, removing c:\games gives DOSERR_CURRENT_DIRECTORY.
  const auto& current = dos_detail::CurrentDirParts(dosPath.drive);
  if (current.size() == dosPath.parts.size() &&
      std::equal(current.begin(), current.end(), dosPath.parts.begin(),
                 [](const std::string& a, const std::string& b) {
                   return dos_detail::AnsiEqualNoCase(a, b);
                 })) {
    return DOSERR_CURRENT_DIRECTORY;
  }
  return rmdir(host.c_str()) == 0 ? DOSERR_OK : DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
}

}  // namespace

int DosDelete(const char* path) {
  return TracedFileCall("DosDelete", path, DeleteFile(path));
}

// Traced here rather than through TracedFileCall, which takes a single path, so that both names
// appear.
int DosRename(const char* from, const char* to) {
  const int err = RenameEntry(from, to);
  RYDA_TRACE(kTraceFile, "DosRename %s to %s: %s", dos_detail::TraceName(from).c_str(),
             dos_detail::TraceName(to).c_str(), dos_detail::TraceResult(err).c_str());
  return err;
}

int DosMakeDir(const char* path) {
  return TracedFileCall("DosMakeDir", path, MakeDir(path));
}

int DosRemoveDir(const char* path) {
  return TracedFileCall("DosRemoveDir", path, RemoveDir(path));
}
