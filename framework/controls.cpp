/*
 * Implements the control wrappers on top of the parent window's current state. Each call finds the
 * control afresh through GetDlgItem on the parent's window. When that lookup gives null, a method
 * does nothing or returns an empty string or -1. Send is the shared path for control messages. The
 * text getters allocate room for the terminator and then shrink the string to the count the system
 * returns.
 */
#include "framework/controls.h"

#include "framework/window.h"
#include "platform/user/dialog.h"

HWND Control::Handle() const {
  // Either link can be missing: the parent object may be null, or it may have no window yet.
  HWND parent = parent_ != nullptr ? parent_->Handle() : nullptr;
  return parent != nullptr ? GetDlgItem(parent, id_) : nullptr;
}

LRESULT Control::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND control = Handle();
  // Without a control the answer is 0. Callers that need a distinct "none" value check Handle()
  // themselves.
  return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

void Static::SetText(const char* text) const {
  if (HWND control = Handle()) {
    SetWindowText(control, text);
  }
}

std::string Edit::GetText(int maxChars) const {
  HWND control = Handle();
  if (control == nullptr || maxChars <= 0) {
    return std::string();
  }
  // GetWindowText counts the terminator in its size and returns the length without it. For
  // example, maxChars 79 gives an 80-byte buffer, and a 5-character text resizes it to 5.
  std::string text(static_cast<std::size_t>(maxChars) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), maxChars + 1)));
  return text;
}

void Edit::SetText(const char* text) const {
  if (HWND control = Handle()) {
    SetWindowText(control, text);
  }
}

void Edit::LimitText(int maxChars) const {
  Send(EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
}

void Edit::SetSelection(int start, int end) const {
  // Any negative end becomes 0xFFFF, the largest 16-bit end. Start and end are packed into the low
  // and high words of lParam.
  WORD last = end < 0 ? 0xFFFF : static_cast<WORD>(end);
  Send(EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(start), last));
}

int ListBox::GetSelIndex() const {
  // The Handle check is needed because Send gives 0 without a control, which would read as index
  // 0.
  return Handle() != nullptr ? static_cast<int>(Send(LB_GETCURSEL)) : -1;
}

void ListBox::SetSelIndex(int index) const {
  Send(LB_SETCURSEL, static_cast<WPARAM>(index));
}

int ComboBox::InsertString(const char* text, int index) const {
  return Handle() != nullptr ? static_cast<int>(Send(CB_INSERTSTRING, static_cast<WPARAM>(index),
                                                     reinterpret_cast<LPARAM>(text)))
                             : -1;
}

void ComboBox::SetSelIndex(int index) const {
  Send(CB_SETCURSEL, static_cast<WPARAM>(index));
}

int ComboBox::SelectString(const char* prefix, int startIndex) const {
  return Handle() != nullptr
             ? static_cast<int>(Send(CB_SELECTSTRING, static_cast<WPARAM>(startIndex),
                                     reinterpret_cast<LPARAM>(prefix)))
             : -1;
}

std::string ComboBox::GetSelText() const {
  // CB_ERR is negative, so "no control" and "no selection" both lead to the empty string.
  LRESULT selected = Handle() != nullptr ? Send(CB_GETCURSEL) : CB_ERR;
  if (selected < 0) {
    return std::string();
  }
  LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(selected));
  if (length <= 0) {
    return std::string();
  }
  // One extra byte for the terminator; CB_GETLBTEXT's return, the copied length without it, sets
  // the final size.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      Send(CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}
