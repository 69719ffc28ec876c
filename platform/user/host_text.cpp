// Windows-1252 inside, UTF-8 at the host.
#include <unordered_map>

#include "platform/gdi/ansi_text.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

const std::unordered_map<char32_t, char>& AnsiOfCodePoint() {
  static const std::unordered_map<char32_t, char> table = [] {
    std::unordered_map<char32_t, char> t;
    for (int b = 0x80; b <= 0xFF; ++b) {
      t[gdi::AnsiToCodePoint(static_cast<unsigned char>(b))] = static_cast<char>(b);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string HostTextFromAnsi(const std::string& ansi) {
  return gdi::AnsiToUtf8(ansi.data(), static_cast<int>(ansi.size()));
}

std::string AnsiFromHostText(const std::string& utf8, int* refused) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool malformed = lead >= 0x80 && lead < 0xC0;
    for (int k = 0; k < extra; ++k) {
      if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
        malformed = true;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    }
    if (!malformed && cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    auto found = AnsiOfCodePoint().find(cp);
    if (!malformed && found != AnsiOfCodePoint().end()) {
      out.push_back(found->second);
    } else if (refused != nullptr) {
      ++*refused;
    }
  }
  return out;
}

}  // namespace user
