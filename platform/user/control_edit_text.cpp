/*
 * Keeps an edit control's text as one byte string with caret and anchor indices, and edits it.
 * Positions coming in through Select, MoveCaret, Previous and Next all pass through Clamp. Clamp
 * keeps a position inside the text and moves it back off the LF half of a CR LF, so caret steps
 * treat a line break as one unit. Replace measures the limit against the length the text will have
 * once the selection is removed.
 */
#include "platform/user/control_edit_text.h"

#include <algorithm>

namespace user::ctl {

namespace {

// True only when position sits between a CR and the LF that follows it.
bool BreakAt(const std::string& text, int position) {
  return position > 0 && position < static_cast<int>(text.size()) && text[position - 1] == '\r' &&
         text[position] == '\n';
}

}  // namespace

std::string EditText::SelectedText() const {
  return text_.substr(static_cast<size_t>(SelectionStart()),
                      static_cast<size_t>(SelectionEnd() - SelectionStart()));
}

void EditText::SetLimit(int limit) {
  limit_ = limit > 0 ? limit : kEditDefaultLimit;
}

void EditText::SetText(std::string_view text) {
  text_.assign(text);
  caret_ = 0;
  anchor_ = 0;
}

int EditText::Clamp(int position) const {
  position = std::clamp(position, 0, Length());
  // A position between CR and LF is pulled back to before the CR.
  return BreakAt(text_, position) ? position - 1 : position;
}

void EditText::Select(int anchor, int caret) {
  anchor_ = Clamp(anchor);
  caret_ = Clamp(caret);
}

void EditText::MoveCaret(int position, bool extendSelection) {
  caret_ = Clamp(position);
  if (!extendSelection) {
    anchor_ = caret_;
  }
}

bool EditText::Replace(std::string_view text) {
  int start = SelectionStart();
  int removed = SelectionEnd() - start;
  // Room is the limit minus the length left after the selection is removed. Example: limit 10,
  // length 8 and a 3-byte selection leave room for 5. It is floored at 0 because SetText can leave
  // the text longer than the limit.
  int room = std::max(0, limit_ - (Length() - removed));
  std::string_view kept = text.substr(0, std::min(text.size(), static_cast<size_t>(room)));
  // If the cut falls between a CR and its LF, the CR is dropped as well. Example: with room 3,
  // inserting "ab\r\n" keeps only "ab", and Replace returns false.
  if (!kept.empty() && kept.size() < text.size() && kept.back() == '\r' &&
      text[kept.size()] == '\n') {
    kept.remove_suffix(1);
  }
  text_.replace(static_cast<size_t>(start), static_cast<size_t>(removed), kept);
  // The selection collapses to just after the inserted bytes.
  caret_ = anchor_ = start + static_cast<int>(kept.size());
  return kept.size() == text.size();
}

int EditText::Previous(int position) const {
  position = Clamp(position);
  // After Clamp the position never lies inside a break, so an LF just before it means the whole CR
  // LF pair is stepped over.
  if (position >= 2 && text_[position - 1] == '\n' && text_[position - 2] == '\r') {
    return position - 2;
  }
  return std::max(0, position - 1);
}

int EditText::Next(int position) const {
  position = Clamp(position);
  // The same holds forward: a CR at the position starts a full pair, and both bytes are skipped.
  if (position + 1 < Length() && text_[position] == '\r' && text_[position + 1] == '\n') {
    return position + 2;
  }
  return std::min(Length(), position + 1);
}

}  // namespace user::ctl
