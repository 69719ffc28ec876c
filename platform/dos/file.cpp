// Open files: the handle table and reading, writing, seeking, committing and closing.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos/dos_internal.h"

namespace {

// DOS gives the first five handles to the standard devices.
constexpr DosHandle kFirstHandle = 5;

std::vector<int>& Fds() {
  static std::vector<int> fds;
  return fds;
}

int FdOf(DosHandle h) {
  auto& fds = Fds();
  if (h < kFirstHandle || h - kFirstHandle >= static_cast<int>(fds.size())) {
    return -1;
  }
  return fds[h - kFirstHandle];
}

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

bool IsProgramName(const std::string& host) {
  std::size_t dot = host.rfind('.');
  if (dot == std::string::npos || host.find('/', dot) != std::string::npos) {
    return false;
  }
  std::string_view ext = std::string_view(host).substr(dot);
  return dos_detail::AnsiEqualNoCase(ext, ".exe") || dos_detail::AnsiEqualNoCase(ext, ".com") ||
         dos_detail::AnsiEqualNoCase(ext, ".bat");
}

// Programs get execute permission wherever they have read permission.
void MakeExecutable(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0) {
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
  int fd;
  do {
    fd = open(host.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if ((flags & O_EXCL) != 0 && errno == EEXIST) {
      return DOSERR_FILE_EXISTS;
    }
    return dos_detail::DosErrorFromErrno(errno, notFound);
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return DOSERR_ACCESS_DENIED;
  }
  if ((flags & O_CREAT) != 0 && IsProgramName(host)) {
    MakeExecutable(fd);
  }
  *h = AddHandle(fd);
  return DOSERR_OK;
}

// The handle is known to be open, so EBADF means the access mode does not allow the transfer.
int TransferError(int err) {
  return err == EBADF ? DOSERR_ACCESS_DENIED : dos_detail::DosErrorFromErrno(err);
}

// Writes all of `count` bytes, over short host writes; *done counts what reached the file.
int WriteAll(int fd, const char* data, unsigned count, unsigned* done) {
  *done = 0;
  while (*done < count) {
    ssize_t n = write(fd, data + *done, count - *done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return TransferError(errno);
    }
    if (n == 0) {
      return DOSERR_DISK_FULL;
    }
    *done += static_cast<unsigned>(n);
  }
  return DOSERR_OK;
}

// A file size limit must come back as an error (EFBIG), not end the program.
void IgnoreFileSizeSignal() {
  static bool done = false;
  if (!done) {
    done = true;
    signal(SIGXFSZ, SIG_IGN);
  }
}

}  // namespace

namespace dos_detail {

DosHandle AddHostHandle(int fd) {
  return AddHandle(fd);
}

}  // namespace dos_detail

int DosOpen(const char* path, int access, DosHandle* h) {
  int err;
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
      return DOSERR_INVALID_FUNCTION;
  }
  return OpenHost(path, flags, h, DOSERR_FILE_NOT_FOUND);
}

int DosCreate(const char* path, DosHandle* h) {
  int err;
  if (dos_detail::TakeFault(DosOp::Create, &err)) {
    return err;
  }
  return OpenHost(path, O_RDWR | O_CREAT | O_TRUNC, h, DOSERR_PATH_NOT_FOUND);
}

int DosCreateNew(const char* path, DosHandle* h) {
  int err;
  if (dos_detail::TakeFault(DosOp::Create, &err)) {
    return err;
  }
  return OpenHost(path, O_RDWR | O_CREAT | O_EXCL, h, DOSERR_PATH_NOT_FOUND);
}

int DosRead(DosHandle h, void* buf, unsigned count, unsigned* done) {
  *done = 0;
  int fd = FdOf(h);
  if (fd < 0) {
    return DOSERR_INVALID_HANDLE;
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
  IgnoreFileSizeSignal();
  const char* data = static_cast<const char*>(buf);
  int err;
  unsigned partial = 0;
  if (dos_detail::TakeFault(DosOp::Write, &err, &partial)) {
    WriteAll(fd, data, std::min(partial, count), done);
    return err;
  }
  return WriteAll(fd, data, count, done);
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
  off_t pos = lseek(fd, offset, whence);
  if (pos < 0) {
    return errno == EINVAL ? DOSERR_INVALID_FUNCTION : dos_detail::DosErrorFromErrno(errno);
  }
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
  Fds()[h - kFirstHandle] = -1;
  int err = DOSERR_OK;
  bool faulted = dos_detail::TakeFault(DosOp::Close, &err);
  // Linux releases the descriptor even when close fails (EINTR included), so it is never retried.
  if (close(fd) != 0 && !faulted && errno != EINTR) {
    err = dos_detail::DosErrorFromErrno(errno);
  }
  return err;
}
