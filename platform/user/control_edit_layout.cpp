/*
 * Splits edit-control text into display lines, maps a byte position to its line and maps a pixel
 * offset within a line back to a byte position. Single-line text is one line. Multi-line text is
 * cut at each CR LF into paragraphs, and each paragraph is wrapped by summing per-byte font
 * advances against the wrap width. EditLineOf searches the line starts by bisection, so it relies
 * on the ascending order in which LayOutEditLines emits them.
 */
#include "platform/user/control_edit_layout.h"

#include <algorithm>

namespace user::ctl {

namespace {

// Appends the lines of one paragraph [start, end) wrapped to width.
void WrapParagraph(std::string_view text, int start, int end, const FontMetrics& font, int width,
                   std::vector<EditLine>& lines) {
  // Each pass emits one line and carries on from the point where that line was cut.
  while (true) {
    int used = 0;
    int at = start;
    // Holds the position just past the last blank seen on this line, or -1 when there is none yet.
    int afterBlank = -1;
    while (at < end) {
      auto c = static_cast<unsigned char>(text[at]);
      if (c == ' ') {
        afterBlank = at + 1;
      } else if (used + font.advance[c] > width) {
        break;
      }
      used += font.advance[c];
      ++at;
    }
    if (at >= end) {
      lines.push_back({start, end});
      return;
    }
    // Breaks after the last blank, or at the overflowing byte, but always takes at least one byte
    // so that a glyph wider than the width still makes progress. Example with advance 6, width 10
    // and text "a bc": 'a' makes 6, the blank makes 12 unchecked, and 'b' would make 18, so the
    // line is [0,2) "a " and "bc" goes to the next line.
    int cut = afterBlank > start ? afterBlank : std::max(at, start + 1);
    lines.push_back({start, cut});
    start = cut;
  }
}

}  // namespace

std::vector<EditLine> LayOutEditLines(std::string_view text, const FontMetrics& font, int wrapWidth,
                                      bool multiLine) {
  auto size = static_cast<int>(text.size());
  if (!multiLine) {
    return {EditLine{0, size}};
  }
  std::vector<EditLine> lines;
  int start = 0;
  while (true) {
    std::size_t found = text.find("\r\n", static_cast<std::size_t>(start));
    int end = found == std::string_view::npos ? size : static_cast<int>(found);
    // An empty paragraph still gives one empty line, because WrapParagraph pushes {start, end} at
    // once when start equals end.
    if (wrapWidth > 0) {
      WrapParagraph(text, start, end, font, wrapWidth, lines);
    } else {
      lines.push_back({start, end});
    }
    // A trailing CR LF leaves a final empty line: "ab\r\n" gives [0,2) and then [4,4).
    if (end == size) {
      return lines;
    }
    start = end + 2;
  }
}

int EditLineOf(const std::vector<EditLine>& lines, int position) {
  // upper_bound finds the first line starting after position, and the line before it is the
  // answer. A position on a wrap boundary therefore belongs to the later line, and max(0, ...)
  // covers an empty vector and positions before the first start.
  auto after = std::upper_bound(lines.begin(), lines.end(), position,
                                [](int p, const EditLine& line) { return p < line.start; });
  return std::max(0, static_cast<int>(after - lines.begin()) - 1);
}

int EditPositionAtX(std::string_view text, const EditLine& line, const FontMetrics& font, int x) {
  int left = 0;
  for (int at = line.start; at < line.end; ++at) {
    int width = font.advance[static_cast<unsigned char>(text[at])];
    // Rounds to the nearer side of each character. With advance 7 the midpoint is 4, so x of 0 to
    // 3 lands before the character and x of 4 or more lands after it.
    if (x < left + (width + 1) / 2) {
      return at;
    }
    left += width;
  }
  return line.end;
}

}  // namespace user::ctl
