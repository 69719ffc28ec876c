#include "import/text_1252.h"

#include <map>

#include "platform/dos/codepage.h"

namespace {

const std::map<char32_t, char>& ByCodePoint() {
  static const std::map<char32_t, char> table = [] {
    std::map<char32_t, char> t;
    for (int b = 1; b < 256; ++b) {
      t[AnsiToCodePoint(static_cast<unsigned char>(b))] = static_cast<char>(b);
    }
    return t;
  }();
  return table;
}

// The length of the UTF-8 sequence that starts with this byte, 0 when none does.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;
}

}  // namespace

std::string Utf8To1252(std::string_view utf8) {
  std::string ansi;
  ansi.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = SequenceLength(lead);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not valid UTF-8.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      ansi += '?';
      ++i;
      continue;
    }
    auto found = ByCodePoint().find(code);
    ansi += found != ByCodePoint().end() ? found->second : '?';
    i += static_cast<std::size_t>(length);
  }
  return ansi;
}
