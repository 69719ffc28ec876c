// The text of an edit control with its caret, selection and limit, apart from any window. Positions
// count bytes; a CR LF line break counts two and no position lies between its CR and its LF.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/controls.h"

namespace user::ctl {

class EditText {
 public:
  const std::string& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }
  int Caret() const { return caret_; }
  int Anchor() const { return anchor_; }
  int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const;

  int Limit() const { return limit_; }
  // 0 or less gives back the default limit.
  void SetLimit(int limit);

  // Replaces the whole text, whatever the limit; the caret goes to the start.
  void SetText(std::string_view text);
  // Both ends are moved into the text and off the middle of a line break.
  void Select(int anchor, int caret);
  void MoveCaret(int position, bool extendSelection);
  // Replaces the selection with as much of text as the limit leaves room for (a line break is
  // never cut in two) and puts the caret after it. False when text had to be cut.
  bool Replace(std::string_view text);
  // The position one character before or after position; a line break is one character.
  int Previous(int position) const;
  int Next(int position) const;

 private:
  int Clamp(int position) const;

  std::string text_;
  int caret_ = 0;
  int anchor_ = 0;
  int limit_ = kEditDefaultLimit;
};

}  // namespace user::ctl
