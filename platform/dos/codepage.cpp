// Windows-1252 <-> UTF-8 at the host edge, and case folding of Windows-1252 text.
#include <cstdint>

#include "platform/dos/codepage.h"
#include "platform/dos/dos_internal.h"

namespace {

// Unicode of the bytes 0x80..0x9F.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// -1 when the character has no Windows-1252 form.
int CodePointToAnsi(char32_t cp) {
  // Bytes below 0x80 and from 0xA0 up stand for themselves. Only 0x80..0x9F need the table, which
  // is searched in order, so the code point at index i comes back as 0x80 + i.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    return static_cast<int>(cp);
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == cp) {
      return 0x80 + i;
    }
  }
  return -1;
}

void AppendUtf8(std::string* out, char32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // Each 6-bit group goes behind a lead byte: 0xE9 becomes 0xC3 0xA9.
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one strict UTF-8 sequence at `i`; false on any malformed, overlong or surrogate form.
bool DecodeUtf8(std::string_view s, std::size_t* i, char32_t* cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(*i);
  int len;
  char32_t v;
  if (b0 < 0x80) {
    *cp = b0;
    ++*i;
    return true;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    v = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    v = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    v = b0 & 0x07;
  } else {
    return false;
  }
  if (*i + len > s.size()) {
    return false;
  }
  for (int k = 1; k < len; ++k) {
    unsigned char b = byte(*i + k);
    if ((b & 0xC0) != 0x80) {
      return false;
    }
    v = (v << 6) | (b & 0x3F);
  }
  const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  // minimum[len] is the smallest value that needs len bytes, so E0 80 80 (value 0) fails as
  // overlong. *i moves only on success.
  if (v < minimum[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
    return false;
  }
  *cp = v;
  *i += len;
  return true;
}

}  // namespace

std::u32string dos_detail::DecodedCodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp;
    // Each undecodable byte becomes one U+FFFD, and decoding resumes at the next byte.
    if (!DecodeUtf8(utf8, &i, &cp)) {
      cp = 0xFFFD;
      ++i;
    }
    out.push_back(cp);
  }
  return out;
}

char32_t AnsiToCodePoint(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) {
    return kHigh[c - 0x80];
  }
  return c;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) {
    AppendUtf8(&out, AnsiToCodePoint(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8, bool* exact) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  bool ok = true;
  while (ok && i < utf8.size()) {
    char32_t cp;
    int ansi = -1;
    if (DecodeUtf8(utf8, &i, &cp)) {
      ansi = CodePointToAnsi(cp);
    }
    if (ansi < 0) {
      ok = false;
    } else {
      out.push_back(static_cast<char>(ansi));
    }
  }
  if (exact != nullptr) {
    *exact = ok;
  }
  // All or nothing: the first malformed byte or unmappable character stops the loop, and the input
  // comes back unchanged with *exact false.
  return ok ? out : std::string(utf8);
}

std::string Utf8ToAnsiNearest(std::string_view utf8, int* unmatched, std::string_view none) {
  bool exact = false;
  std::string direct = Utf8ToAnsi(utf8, &exact);
  if (exact) {
    return direct;
  }
  // Only text that fails the exact conversion is rebuilt character by character. Each character
  // without a form adds `none` and counts once in *unmatched.
  std::string out;
  const auto noForm = [&] {
    out += none;
    if (unmatched != nullptr) {
      ++*unmatched;
    }
  };
  const std::u32string text = dos_detail::ComposedCodePoints(utf8);
  constexpr char32_t kReplacement = 0xFFFD;  // what stands for bytes that are not UTF-8
  std::size_t i = 0;
  while (i < text.size()) {
    if (const int ansi = CodePointToAnsi(text[i]); ansi >= 0) {
      out.push_back(static_cast<char>(ansi));
      ++i;
      continue;
    }
    if (text[i] == kReplacement) {
      noForm();
      ++i;
      continue;
    }
    // A run of characters without a form goes to the transliteration whole, so that a word of
    // another script is spelled with its context.
    std::size_t end = i;
    while (end < text.size() && CodePointToAnsi(text[end]) < 0 && text[end] != kReplacement) {
      ++end;
    }
    for (char32_t c : dos_detail::NearestLatin(text.substr(i, end - i))) {
      // A transliterated character whose byte would be 0 is treated like one with no form.
      if (const int ansi = CodePointToAnsi(c); ansi > 0) {
        out.push_back(static_cast<char>(ansi));
      } else {
        noForm();
      }
    }
    i = end;
  }
  return out;
}

namespace dos_detail {

unsigned char AnsiUpper(unsigned char c) {
  if (c >= 'a' && c <= 'z') {
    return static_cast<unsigned char>(c - 0x20);
  }
  // Lowercase 0xE0..0xFE lie 0x20 above their capitals, except 0xF7, which is left as it is.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
    return static_cast<unsigned char>(c - 0x20);
  }
  switch (c) {
    case 0x9A:  // s caron
    case 0x9C:  // oe
    case 0x9E:  // z caron
      // These three lie 0x10 above their capitals, so 0x9A becomes 0x8A.
      return static_cast<unsigned char>(c - 0x10);
    case 0xFF:  // y diaeresis
      return 0x9F;
    default:
      return c;
  }
}

int AnsiCompareNoCase(std::string_view a, std::string_view b) {
  // Compares upper-cased bytes as unsigned values, so bytes from 0x80 sort after ASCII. When one
  // string is a prefix of the other, the shorter comes first: "ab" against "AbC" gives -1.
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    int ca = AnsiUpper(static_cast<unsigned char>(a[i]));
    int cb = AnsiUpper(static_cast<unsigned char>(b[i]));
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
  }
  if (a.size() == b.size()) {
    return 0;
  }
  return a.size() < b.size() ? -1 : 1;
}

bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
  return AnsiCompareNoCase(a, b) == 0;
}

}  // namespace dos_detail
