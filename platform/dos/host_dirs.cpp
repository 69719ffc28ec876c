/*
 * Finds the host directories the layer uses and creates them: each lookup falls back in a fixed
 * order, and MakeDirectories builds a path one component at a time.
 */
#include "platform/dos/host_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace dos_host {

std::string HomeDir() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return home;
  }
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return "/";
}

const char* AbsoluteXdgDir(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

std::string PrefixDir() {
  std::string prefix;
  if (const char* own = std::getenv("RYDA_PREFIX"); own != nullptr && *own != '\0') {
    prefix = own;
  } else if (const char* data = AbsoluteXdgDir("XDG_DATA_HOME")) {
    prefix = std::string(data) + "/ryda";
  } else {
    prefix = HomeDir() + "/.local/share/ryda";
  }
  // Trailing slashes are dropped but a lone "/" is kept, so "/opt/ryda//" becomes "/opt/ryda".
  while (prefix.size() > 1 && prefix.back() == '/') {
    prefix.pop_back();
  }
  return prefix;
}

bool MakeDirectories(const std::string& dir) {
  for (std::size_t at = 1; at <= dir.size(); ++at) {
    if (at != dir.size() && dir[at] != '/') {
      continue;
    }
    std::string part = dir.substr(0, at);
    // EEXIST is passed over even for a non-directory, so the final stat decides; "/a/b" tries "/a"
    // and then "/a/b".
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
  }
  struct stat st {};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace dos_host
