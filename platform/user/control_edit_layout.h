// The lines an edit control shows its text in: a single-line edit has one; a multi-line edit
// breaks at every CR LF and, when it has a wrap width, wraps between words (a word wider than the
// whole line is broken where it overflows; blanks after a word stay at the end of its line).
#pragma once

#include <string_view>
#include <vector>

#include "platform/user/control_base.h"

namespace user::ctl {

// [start, end) without the line break; a wrapped line ends where the next one starts.
struct EditLine {
  int start = 0;
  int end = 0;
};

// wrapWidth <= 0 breaks at line breaks only.
std::vector<EditLine> LayOutEditLines(std::string_view text, const FontMetrics& font, int wrapWidth,
                                      bool multiLine);
// The line that shows position: the last line starting at or before it.
int EditLineOf(const std::vector<EditLine>& lines, int position);
// The position in line nearest to x pixels from the line's start.
int EditPositionAtX(std::string_view text, const EditLine& line, const FontMetrics& font, int x);

}  // namespace user::ctl
