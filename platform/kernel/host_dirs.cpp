#include "platform/kernel/host_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/host_dirs.h"

namespace kernel {

std::string RuntimeDir(std::string* why) {
  std::string dir;
  if (const char* own = std::getenv("RYDA_RUNTIME_DIR"); own != nullptr && *own != '\0') {
    dir = own;
  } else if (const char* xdg = dos_host::AbsoluteXdgDir("XDG_RUNTIME_DIR")) {
    dir = std::string(xdg) + "/ryda";
  } else {
    // Never a shared place such as /tmp, where another user could make the directory first.
    const std::string state = dos_host::HomeDir() + "/.local/state";
    dos_host::MakeDirectories(state);
    dir = state + "/ryda-runtime";
  }

  if (mkdir(dir.c_str(), 0700) == 0) {
    // The umask may have taken the owner's bits away; nobody else can reach it meanwhile.
    chmod(dir.c_str(), 0700);
  } else if (errno != EEXIST) {
    *why = "cannot create " + dir + ": " + std::strerror(errno);
    return "";
  }

  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) {
    *why = "cannot examine " + dir + ": " + std::strerror(errno);
    return "";
  }
  if (S_ISLNK(st.st_mode)) {
    *why = dir + " is a symbolic link";
    return "";
  }
  if (!S_ISDIR(st.st_mode)) {
    *why = dir + " is not a directory";
    return "";
  }
  if (st.st_uid != geteuid()) {
    *why = dir + " belongs to uid " + std::to_string(st.st_uid);
    return "";
  }
  if ((st.st_mode & 07777) != 0700) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    *why = dir + " has mode " + mode + ", not 0700";
    return "";
  }
  return dir;
}

}  // namespace kernel
