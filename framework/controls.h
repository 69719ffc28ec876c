// Control objects: thin handles on the controls of a dialog (or of any window), bound by their id.
// They can be made before the dialog's window exists, as members of the dialog object; every call
// looks its control up in the window as it is then. Values set through them never send the
// notification that the same change made by the user sends, except an edit's text (EN_CHANGE).
#pragma once

#include <string>

#include "platform/types.h"

class Window;

class Control {
 public:
  Control(Window* parent, int id) : parent_(parent), id_(id) {}

  // The control's window, or null while the parent has no window or no control of this id.
  HWND Handle() const;
  int Id() const { return id_; }

 protected:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

 private:
  Window* parent_;
  int id_;
};

class Static : public Control {
 public:
  using Control::Control;
  void SetText(const char* text) const;
};

class Edit : public Control {
 public:
  using Control::Control;
  // The text, cut to at most maxChars characters.
  std::string GetText(int maxChars) const;
  void SetText(const char* text) const;
  // The most characters the user may type.
  void LimitText(int maxChars) const;
  // Selects from start to end; an end of -1 selects to the end of the text.
  void SetSelection(int start, int end) const;
};

class ListBox : public Control {
 public:
  using Control::Control;
  // -1 for none.
  int GetSelIndex() const;
  // -1 removes the selection.
  void SetSelIndex(int index) const;
};

// A drop-down list combo box.
class ComboBox : public Control {
 public:
  using Control::Control;
  // index -1 puts the item at the end, whatever the sorted style says. Returns its index.
  int InsertString(const char* text, int index) const;
  void SetSelIndex(int index) const;
  // Selects the first item after startIndex (-1: from the top) that begins with prefix, letter
  // case ignored; returns its index, or -1 when none does (the selection then stays).
  int SelectString(const char* prefix, int startIndex = -1) const;
  // The selected item's text; empty when none is selected.
  std::string GetSelText() const;
};
