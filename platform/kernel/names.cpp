/*
 * Folds Windows-1252 letters to lower case byte by byte, and compares and copies names through
 * that fold; the fold keeps every byte count, so names of different lengths never match.
 */
#include "platform/kernel/names.h"

namespace kernel {

char FoldCase(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') {
    // 0x20 separates upper from lower case both in ASCII and in the accented block 0xC0 to 0xDE.
    return static_cast<char>(u + 0x20);
  }
  // 0xD7 is the multiplication sign, between the upper-case accented letters.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) {
    return static_cast<char>(u + 0x20);
  }
  switch (u) {
    case 0x8A:  // S caron
    case 0x8C:  // OE ligature
    case 0x8E:  // Z caron
      // These upper-case letters sit 0x10 below their lower-case partners.
      return static_cast<char>(u + 0x10);
    case 0x9F:  // Y diaeresis
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) {
      return false;
    }
  }
  return true;
}

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    c = FoldCase(c);
  }
  return out;
}

std::string_view TrimBlanks(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  // A string of blanks alone gives an empty view; otherwise the cut runs from the first to the
  // last non-blank.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace kernel
