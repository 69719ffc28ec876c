// The languages resources are written in. A script's resources are language-neutral until a
// LANGUAGE statement names a language; the neutral ones are the English texts, and the build adds a
// copy of them per translated language. Lookups take the copy of the rider's language, else the
// neutral one.
#pragma once

#include <string_view>

#include "platform/types.h"

// Primary language ids, as LANGUAGE statements name them.
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_GERMAN = 0x07;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_SPANISH = 0x0A;
constexpr WORD LANG_FRENCH = 0x0C;
constexpr WORD LANG_DUTCH = 0x13;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;

// The primary language of a LANGID (MAKELANGID(primary, sub) = sub << 10 | primary).
constexpr WORD PrimaryLanguage(WORD langId) {
  return static_cast<WORD>(langId & 0x3FF);
}

// The primary language of one of [intl] sLanguage's codes (enu, deu, fra, esp, nld, in any letter
// case); LANG_ENGLISH for any other.
WORD LanguageOfCode(std::string_view code);

// The language the rider's resources are taken in: win.ini's [intl] sLanguage, which the kernel
// fills from the host locale when it is missing.
WORD ResourceLanguage();
