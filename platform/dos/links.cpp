// Symbolic links: the file a DOS path ends at once they are followed, so that a save writes
// through a link instead of replacing it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

namespace {

using dos_detail::DosErrorFromErrno;

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

int CanonicalHost(const std::string& host, std::string* out) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(host.c_str(), nullptr), &std::free);
  if (!real) {
    return DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
  }
  *out = real.get();
  return DOSERR_OK;
}

// The host path with its directory made canonical; the last part, which may be missing, stays.
int CanonicalDirectory(const std::string& host, std::string* out) {
  std::string name = host.substr(host.rfind('/') + 1);
  if (name.empty() || name == "." || name == "..") {
    return CanonicalHost(host, out);
  }
  std::string dir;
  int err = CanonicalHost(dos_detail::HostDirName(host), &dir);
  if (err == DOSERR_OK) {
    *out = dos_detail::JoinHost(dir, name);
  }
  return err;
}

// Follows the links at the last part of `host`; *followed tells whether there was one. The result
// has a canonical directory; a missing last part stays as the last link named it.
int FollowLinks(std::string host, std::string* out, bool* followed) {
  *followed = false;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (lstat(host.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        return DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
      }
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      break;
    }
    if (hops == kMaxLinks) {
      return DOSERR_PATH_NOT_FOUND;
    }
    char target[PATH_MAX];
    ssize_t n = readlink(host.c_str(), target, sizeof target - 1);
    if (n <= 0) {
      return DosErrorFromErrno(n < 0 ? errno : ENOENT, DOSERR_PATH_NOT_FOUND);
    }
    target[n] = '\0';
    host = target[0] == '/' ? std::string(target)
                            : dos_detail::JoinHost(dos_detail::HostDirName(host), target);
    *followed = true;
  }
  return *followed ? CanonicalDirectory(host, out) : DOSERR_OK;
}

// The DOS path of a host path whose directory is canonical, on the drive that holds it most
// closely; refused when the DOS path would not lead back to the same file.
int HostToDos(const std::string& host, std::string* dos) {
  const std::optional<std::string> text = dos_detail::ShortestDosForm(host);
  dos_detail::DosPath check;
  std::string back, canonical;
  if (!text || dos_detail::DosPathToHost(text->c_str(), &check, &back) != DOSERR_OK ||
      CanonicalDirectory(back, &canonical) != DOSERR_OK || canonical != host) {
    return DOSERR_PATH_NOT_FOUND;
  }
  *dos = dos_detail::FormatDosPath(check);
  return DOSERR_OK;
}

}  // namespace

namespace dos_detail {

int FollowHostLinks(const std::string& host, std::string* final) {
  bool followed = false;
  int err = FollowLinks(host, final, &followed);
  if (err == DOSERR_OK && !followed) {
    *final = host;
  }
  return err;
}

}  // namespace dos_detail

int DosResolveLinks(const char* path, char* out, int outSize) {
  dos_detail::DosPath dosPath;
  std::string host;
  int err = dos_detail::DosPathToHost(path, &dosPath, &host);
  if (err != DOSERR_OK) {
    return err;
  }
  std::string final;
  bool followed = false;
  err = FollowLinks(host, &final, &followed);
  if (err != DOSERR_OK) {
    return err;
  }
  std::string text = dos_detail::FormatDosPath(dosPath);
  if (followed) {
    err = HostToDos(final, &text);
    if (err != DOSERR_OK) {
      return err;
    }
    RYDA_TRACE(kTraceFile, "DosResolveLinks %s: links lead to %s, %s",
               dos_detail::TraceName(path).c_str(), final.c_str(),
               dos_detail::TraceName(text.c_str()).c_str());
  }
  if (outSize <= 0 || text.size() >= static_cast<std::size_t>(outSize)) {
    return DOSERR_PATH_NOT_FOUND;
  }
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return DOSERR_OK;
}
