#include "platform/user/resource_language.h"

#include <algorithm>
#include <cctype>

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

WORD ResourceLanguage() {
  char code[16];
  GetProfileString("intl", "sLanguage", "enu", code, sizeof code);
  return LanguageOfCode(code);
}
