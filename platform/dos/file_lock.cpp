// Advisory locks that writers of one file take, tied to the file and not to any environment.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos/dos_internal.h"

int DosLockFile(const char* path, int* lock) {
  *lock = 0;
  char resolved[PATH_MAX];
  int err = DosResolveLinks(path, resolved, sizeof resolved);
  dos_detail::DosPath dosPath;
  std::string host;
  if (err == DOSERR_OK) {
    err = dos_detail::DosPathToHost(resolved, &dosPath, &host);
  }
  if (err != DOSERR_OK) {
    return err;
  }
  // Only a regular file (or one still to be made) has writers to exclude; nothing is made beside
  // a device or a FIFO.
  struct stat st;
  if (stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return DOSERR_ACCESS_DENIED;
  }
  // Every save renames a new file over the old one, so the lock lives on a file beside it that
  // nobody renames or removes.
  const std::string name = host.substr(host.rfind('/') + 1);
  const std::string lockHost =
      dos_detail::JoinHost(dos_detail::HostDirName(host), "." + name + ".lock");
  int fd;
  do {
    fd = open(lockHost.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Where no file can be made, nobody can replace the file either: there is nothing to exclude.
    return errno == EROFS || errno == EACCES || errno == EPERM
               ? DOSERR_OK
               : dos_detail::DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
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
  *lock = fd + 1;
  return DOSERR_OK;
}

void DosUnlockFile(int lock) {
  if (lock > 0) {
    close(lock - 1);
  }
}
