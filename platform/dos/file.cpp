// Open files: the handle table and reading, writing, seeking, committing and closing.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

namespace {

// DOS gives the first five handles to the standard devices.
constexpr DosHandle kFirstHandle = 5;

// Slot i holds the host descriptor of DOS handle kFirstHandle + i; -1 marks a free slot.
std::vector<int>& Fds() {
  static std::vector<int> fds;
  return fds;
}

// Gives -1 for handles below 5, beyond the table, or closed.
int FdOf(DosHandle h) {
  auto& fds = Fds();
  if (h < kFirstHandle || h - kFirstHandle >= static_cast<int>(fds.size())) {
    return -1;
  }
  return fds[h - kFirstHandle];
}

// The first free slot is reused before the table grows. With fds {3, -1, 7}, a new fd takes slot 1
// as handle 6; with no free slot it is appended, and a table of 4 gives handle 5 + 4 - 1 = 8.
DosHandle AddHandle(int fd) {
  auto& fds = Fds();
  auto slot = std::find(fds.begin(), fds.end(), -1);
  if (slot == fds.end()) {
    fds.push_back(fd);
    return kFirstHandle + static_cast<int>(fds.size()) - 1;
  }
  *slot = fd;
  return kFirstHandle + static_cast<int>(slot - fds.begin());
}

// Programs get execute permission wherever they have read permission.
void MakeExecutable(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0) {
    // Shifting the read bits right by two turns them into execute bits: 0644 becomes 0755 and 0600
    // becomes 0700. Setuid and the other bits in 07777 are kept.
    fchmod(fd, (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2));
  }
}

int OpenHost(const char* path, int flags, DosHandle* h, int notFound) {
  dos_detail::DosPath dosPath;
  std::string host;
  int err = dos_detail::DosPathToHost(path, &dosPath, &host);
  if (err != DOSERR_OK) {
    return err;
  }
  int fd = -1;
  err = dos_detail::OpenRegularFile(host, flags, notFound, &fd);
  if (err != DOSERR_OK) {
    return err;
  }
  // Only opens that may create a file make program names executable, so DosOpen never changes an
  // existing file's mode.
  if ((flags & O_CREAT) != 0 && dos_detail::IsProgramName(host)) {
    MakeExecutable(fd);
  }
  *h = AddHandle(fd);
  RYDA_TRACE(kTraceFile, "%s is handle %d", host.c_str(), *h);
  return DOSERR_OK;
}

// The handle is known to be open, so EBADF means the access mode does not allow the transfer.
int TransferError(int err) {
  return err == EBADF ? DOSERR_ACCESS_DENIED : dos_detail::DosErrorFromErrno(err);
}

// A file size limit must come back as an error (EFBIG), not end the program.
void IgnoreFileSizeSignal() {
  static bool done = false;
  if (!done) {
    done = true;
    // Done once per process. Afterwards a write past the file size limit fails with EFBIG, which
    // DosErrorFromErrno reports as DOSERR_DISK_FULL.
    signal(SIGXFSZ, SIG_IGN);
  }
}

}  // namespace

namespace dos_detail {

DosFileStamp StampOf(const struct stat& st) {
  DosFileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<long long>(st.st_size);
  // 1 second and 5 nanoseconds give 1000000005.
  stamp.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return stamp;
}

DosHandle AddHostHandle(int fd) {
  return AddHandle(fd);
}

int WriteAll(int fd, const char* data, std::size_t count, std::size_t* done) {
  IgnoreFileSizeSignal();
  *done = 0;
  // Resumes after short writes at the first byte not yet written; an interrupted write is retried
  // without counting anything.
  while (*done < count) {
    ssize_t n = write(fd, data + *done, count - *done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return TransferError(errno);
    }
    // A write of zero bytes for a nonempty request is taken as a full disk, so the loop cannot
    // spin forever.
    if (n == 0) {
      return DOSERR_DISK_FULL;
    }
    *done += static_cast<std::size_t>(n);
  }
  return DOSERR_OK;
}

bool IsProgramName(const std::string& host) {
  std::size_t dot = host.rfind('.');
  // The dot must lie in the last component: "/a.exe/file" has no extension because a '/' follows
  // the dot.
  if (dot == std::string::npos || host.find('/', dot) != std::string::npos) {
    return false;
  }
  std::string_view ext = std::string_view(host).substr(dot);
  return AnsiEqualNoCase(ext, ".exe") || AnsiEqualNoCase(ext, ".com") ||
         AnsiEqualNoCase(ext, ".bat");
}

int StatDosPath(const char* path, DosPath* dosPath, struct stat* st, bool* found) {
  std::string host;
  int err = DosPathToHost(path, dosPath, &host, found);
  // When DosPathToHost reports the last component missing, the result is success with *found
  // false, and st is left unset.
  if (err != DOSERR_OK || !*found) {
    return err;
  }
  if (stat(host.c_str(), st) == 0) {
    return DOSERR_OK;
  }
  *found = false;
  // stat follows links, so a link to a missing file also ends as not found without an error.
  return errno == ENOENT ? DOSERR_OK : DosErrorFromErrno(errno);
}

int OpenRegularFile(const std::string& host, int flags, int notFound, int* fd) {
  // A FIFO would block open() until a writer came, and a device never ends: neither is a file.
  do {
    *fd = open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  } while (*fd < 0 && errno == EINTR);
  if (*fd < 0) {
    // EEXIST becomes DOSERR_FILE_EXISTS only for exclusive creation. ENOENT becomes the caller's
    // notFound code.
    return (flags & O_EXCL) != 0 && errno == EEXIST ? DOSERR_FILE_EXISTS
                                                    : DosErrorFromErrno(errno, notFound);
  }
  struct stat st;
  int err = DOSERR_OK;
  if (fstat(*fd, &st) != 0) {
    err = DosErrorFromErrno(errno);
  } else if (!S_ISREG(st.st_mode)) {
    err = DOSERR_ACCESS_DENIED;
  } else if (fcntl(*fd, F_SETFL, fcntl(*fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    err = DosErrorFromErrno(errno);
  }
  // On any failure after the open, the descriptor is closed and *fd is -1, so the caller owns
  // nothing.
  if (err != DOSERR_OK) {
    close(*fd);
    *fd = -1;
  }
  return err;
}

}  // namespace dos_detail

// Reads to the end of the file in 64 KiB chunks. On an error the content is cleared, so partial
// data is never returned. The descriptor stays open for the caller.
int DosReadHostDescriptor(int fd, std::string* content) {
  content->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      const int err = dos_detail::DosErrorFromErrno(errno);
      content->clear();
      return err;
    }
    if (n == 0) {
      return DOSERR_OK;
    }
    content->append(buffer, static_cast<std::size_t>(n));
  }
}

int DosReadHostFile(const std::string& host, std::string* content) {
  content->clear();
  int fd = -1;
  int err = dos_detail::OpenRegularFile(host, O_RDONLY, DOSERR_FILE_NOT_FOUND, &fd);
  if (err != DOSERR_OK) {
    RYDA_TRACE(kTraceFile, "DosReadHostFile %s: %s", host.c_str(),
               dos_detail::TraceResult(err).c_str());
    return err;
  }
  err = DosReadHostDescriptor(fd, content);
  // The descriptor is closed whether or not the read succeeded.
  close(fd);
  RYDA_TRACE(kTraceFile, "DosReadHostFile %s: %s, %zu bytes", host.c_str(),
             dos_detail::TraceResult(err).c_str(), content->size());
  return err;
}

int DosOpen(const char* path, int access, DosHandle* h) {
  int err;
  // An armed Open fault fires before the access mode or the path is checked.
  if (dos_detail::TakeFault(DosOp::Open, &err)) {
    return err;
  }
  int flags;
  switch (access) {
    case DOS_READ:
      flags = O_RDONLY;
      break;
    case DOS_WRITE:
      flags = O_WRONLY;
      break;
    case DOS_READWRITE:
      flags = O_RDWR;
      break;
    default:
      // An unknown access mode is refused before any path lookup and is not traced.
      return DOSERR_INVALID_FUNCTION;
  }
  return dos_detail::TracedFileCall(access == DOS_READ    ? "DosOpen (read)"
                                    : access == DOS_WRITE ? "DosOpen (write)"
                                                          : "DosOpen (read and write)",
                                    path, OpenHost(path, flags, h, DOSERR_FILE_NOT_FOUND));
}

int DosCreate(const char* path, DosHandle* h) {
  int err;
  if (dos_detail::TakeFault(DosOp::Create, &err)) {
    return err;
  }
  // A missing directory (ENOENT) is reported here as DOSERR_PATH_NOT_FOUND, since creation needs
  // only the directory to exist.
  return dos_detail::TracedFileCall(
      "DosCreate", path, OpenHost(path, O_RDWR | O_CREAT | O_TRUNC, h, DOSERR_PATH_NOT_FOUND));
}

int DosCreateNew(const char* path, DosHandle* h) {
  int err;
  if (dos_detail::TakeFault(DosOp::Create, &err)) {
    return err;
  }
  // With O_EXCL an existing file gives DOSERR_FILE_EXISTS through OpenRegularFile.
  return dos_detail::TracedFileCall(
      "DosCreateNew", path, OpenHost(path, O_RDWR | O_CREAT | O_EXCL, h, DOSERR_PATH_NOT_FOUND));
}

int DosRead(DosHandle h, void* buf, unsigned count, unsigned* done) {
  *done = 0;
  // *done is zeroed first, so every early return reports no bytes read.
  int fd = FdOf(h);
  if (fd < 0) {
    return DOSERR_INVALID_HANDLE;
  }
  int err;
  // The handle is checked before the fault, so an invalid handle does not use up an armed Read
  // fault.
  if (dos_detail::TakeFault(DosOp::Read, &err)) {
    return err;
  }
  char* data = static_cast<char*>(buf);
  while (*done < count) {
    ssize_t n = read(fd, data + *done, count - *done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return TransferError(errno);
    }
    // Zero bytes means the end of the file: with 10 bytes left and a count of 100, *done is 10 and
    // the result is DOSERR_OK.
    if (n == 0) {
      break;
    }
    *done += static_cast<unsigned>(n);
  }
  return DOSERR_OK;
}

int DosWrite(DosHandle h, const void* buf, unsigned count, unsigned* done) {
  *done = 0;
  int fd = FdOf(h);
  if (fd < 0) {
    return DOSERR_INVALID_HANDLE;
  }
  const char* data = static_cast<const char*>(buf);
  int err;
  unsigned partial = 0;
  // A faulted write still writes min(partial, count) bytes for real and then returns the armed
  // error. With a partial of 4 and a count of 10, 4 bytes reach the file and *done is 4.
  const bool faulted = dos_detail::TakeFault(DosOp::Write, &err, &partial);
  std::size_t written = 0;
  const int result =
      dos_detail::WriteAll(fd, data, faulted ? std::min(partial, count) : count, &written);
  *done = static_cast<unsigned>(written);
  return faulted ? err : result;
}

int DosSeek(DosHandle h, long offset, int origin, long* newPos) {
  int fd = FdOf(h);
  if (fd < 0) {
    return DOSERR_INVALID_HANDLE;
  }
  int whence;
  switch (origin) {
    case DOS_SEEK_SET:
      whence = SEEK_SET;
      break;
    case DOS_SEEK_CUR:
      whence = SEEK_CUR;
      break;
    case DOS_SEEK_END:
      whence = SEEK_END;
      break;
    default:
      return DOSERR_INVALID_FUNCTION;
  }
  int err;
  if (dos_detail::TakeFault(DosOp::Seek, &err)) {
    return err;
  }
  off_t pos = lseek(fd, offset, whence);
  if (pos < 0) {
    // With a valid origin, EINVAL means the resulting position would be negative.
    return errno == EINVAL ? DOSERR_INVALID_FUNCTION : dos_detail::DosErrorFromErrno(errno);
  }
  // newPos is optional; a null pointer only skips reporting the position.
  if (newPos != nullptr) {
    *newPos = static_cast<long>(pos);
  }
  return DOSERR_OK;
}

int DosCommit(DosHandle h) {
  int fd = FdOf(h);
  if (fd < 0) {
    return DOSERR_INVALID_HANDLE;
  }
  int err;
  if (dos_detail::TakeFault(DosOp::Commit, &err)) {
    return err;
  }
  // Devices that cannot be synced (EINVAL) have nothing to make durable.
  if (fsync(fd) != 0 && errno != EINVAL) {
    return dos_detail::DosErrorFromErrno(errno);
  }
  return DOSERR_OK;
}

int DosClose(DosHandle h) {
  int fd = FdOf(h);
  if (fd < 0) {
    return DOSERR_INVALID_HANDLE;
  }
  // The slot is freed before close, so the handle is released even when close fails or a fault
  // fires.
  Fds()[h - kFirstHandle] = -1;
  int err = DOSERR_OK;
  // A faulted Close still closes the descriptor. It returns the armed error and ignores what the
  // host reports.
  bool faulted = dos_detail::TakeFault(DosOp::Close, &err);
  // Linux releases the descriptor even when close fails (EINTR included), so it is never retried.
  if (close(fd) != 0 && !faulted && errno != EINTR) {
    err = dos_detail::DosErrorFromErrno(errno);
  }
  RYDA_TRACE(kTraceFile, "DosClose handle %d: %s", h, dos_detail::TraceResult(err).c_str());
  return err;
}

int DosGetFileStamp(DosHandle h, DosFileStamp* stamp) {
  int fd = FdOf(h);
  if (fd < 0) {
    return DOSERR_INVALID_HANDLE;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    return dos_detail::DosErrorFromErrno(errno);
  }
  *stamp = dos_detail::StampOf(st);
  return DOSERR_OK;
}

int DosGetFileStampByName(const char* path, DosFileStamp* stamp) {
  dos_detail::DosPath dosPath;
  struct stat st;
  bool found = false;
  int err = dos_detail::StatDosPath(path, &dosPath, &st, &found);
  if (err == DOSERR_OK) {
    *stamp = found ? dos_detail::StampOf(st) : DosFileStamp();
  }
  return err;
}
