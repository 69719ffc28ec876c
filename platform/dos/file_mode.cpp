// The mode and group a file that replaces another keeps, shared by every writer of the layer.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

namespace {

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

int DosKeepHostMode(const std::string& oldHost, const std::string& newHost) {
  struct stat made;
  if (stat(newHost.c_str(), &made) != 0) {
    return dos_detail::DosErrorFromErrno(errno);
  }
  struct stat old;
  if (stat(oldHost.c_str(), &old) != 0) {
    if (errno != ENOENT) {
      return dos_detail::DosErrorFromErrno(errno);
    }
    // A file that is new gets what the umask gives any new file, a program with execute bits.
    const mode_t mode = (dos_detail::IsProgramName(oldHost) ? 0777 : 0666) & ~CurrentUmask();
    return chmod(newHost.c_str(), mode) == 0 ? DOSERR_OK : dos_detail::DosErrorFromErrno(errno);
  }
  // The group only where the process may give it; the mode after it, since a change of group can
  // clear the set-group-id bit.
  if (made.st_gid != old.st_gid &&
      chown(newHost.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) {
    return dos_detail::DosErrorFromErrno(errno);
  }
  return chmod(newHost.c_str(), old.st_mode & 07777) == 0 ? DOSERR_OK
                                                          : dos_detail::DosErrorFromErrno(errno);
}
