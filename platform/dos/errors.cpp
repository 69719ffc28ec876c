// Host errors in DOS terms.
#include <cerrno>
#include <string>

#include "platform/dos/codepage.h"

#include "platform/dos/dos_internal.h"

namespace dos_detail {

int DosErrorFromErrno(int err, int notFound) {
  switch (err) {
    case 0:
      return DOSERR_OK;
    case ENOENT:
      return notFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DOSERR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return DOSERR_TOO_MANY_OPEN_FILES;
    case EBADF:
      return DOSERR_INVALID_HANDLE;
    case EXDEV:
      return DOSERR_NOT_SAME_DEVICE;
    case EIO:
      return DOSERR_WRITE_FAULT;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return DOSERR_DISK_FULL;
    default:
      // DOS reports every other refusal (EACCES, EPERM, EROFS, EEXIST, EISDIR, ENOTEMPTY, EBUSY)
      // as access denied.
      return DOSERR_ACCESS_DENIED;
  }
}

std::string TraceResult(int err) {
  return err == DOSERR_OK ? std::string("ok") : "error " + std::to_string(err);
}

std::string TraceName(const char* ansi) {
  return ansi != nullptr ? '"' + AnsiToUtf8(ansi) + '"' : std::string("(null)");
}

}  // namespace dos_detail
