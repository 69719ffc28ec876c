#include "platform/user/resource_language.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/kernel/profile.h"

WORD LanguageOfCode(std::string_view code) {
  static constexpr struct {
    const char* code;
    WORD language;
  } kLanguages[] = {{"enu", LANG_ENGLISH},
                    {"deu", LANG_GERMAN},
                    {"fra", LANG_FRENCH},
                    {"esp", LANG_SPANISH},
                    {"nld", LANG_DUTCH}};
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  for (const auto& entry : kLanguages) {
    if (std::ranges::equal(code, std::string_view(entry.code), same)) {
      return entry.language;
    }
  }
  return LANG_ENGLISH;
}

// Texts are looked up while painting (a graph's months); win.ini is read again only when it is
// another file or was replaced since, which every write does.
WORD ResourceLanguage() {
  struct Seen {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    WORD language = LANG_ENGLISH;
  };
  static Seen seen;
  const std::string path = KernelProfilePath();
  struct stat now {};
  const bool exists = stat(path.c_str(), &now) == 0;
  if (exists && path == seen.path && now.st_dev == seen.device && now.st_ino == seen.inode &&
      now.st_ctim.tv_sec == seen.changed.tv_sec && now.st_ctim.tv_nsec == seen.changed.tv_nsec) {
    return seen.language;
  }
  char code[16];
  GetProfileString("intl", "sLanguage", "enu", code, sizeof code);
  // The read may have written the key; the file it left is the one remembered.
  if (stat(path.c_str(), &now) != 0) {
    seen = Seen{};
    return LanguageOfCode(code);
  }
  seen = Seen{path, now.st_dev, now.st_ino, now.st_ctim, LanguageOfCode(code)};
  return seen.language;
}
