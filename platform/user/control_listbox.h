// LISTBOX: a single-selection list of texts with a vertical scroll bar, and the same list as the
// drop-down part of a combo box.
//
// | input                    | list box (LBS_NOTIFY)          | drop-down list of a combo box   |
// |--------------------------|--------------------------------|---------------------------------|
// | press on an item         | focus, select, LBN_SELCHANGE,  | highlight the item              |
// |                          | capture to drag the selection  |                                 |
// | mouse move               | while dragging: select the     | highlight the item under it     |
// |                          | item under it                  |                                 |
// | release                  | end of the drag                | on an item: the combo takes it; |
// |                          |                                | elsewhere: nothing after the    |
// |                          |                                | press that opened it, else the  |
// |                          |                                | combo closes it, no choice      |
// | press outside the list   | -                              | the combo closes it, no choice  |
// | double click on an item  | LBN_DBLCLK                     | -                               |
// | Up, Down, Page Up/Down,  | select, LBN_SELCHANGE          | (keys stay with the combo)      |
// | Home, End, a letter      |                                |                                 |
#pragma once

#include "platform/user/control_base.h"
#include "platform/user/control_list_items.h"

namespace user::ctl {

class ListBoxControl : public Control {
 public:
  using Control::Control;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Makes this list the drop-down part of combo: it notifies nobody and reports choices to the
  // combo. openedByPress: the mouse button that opened it is still down.
  void AttachToCombo(HWND combo, bool openedByPress);
  ListItems& Items() { return items_; }
  int Selection() const { return selection_; }
  // Selects index (-1: none) and scrolls it into view; no notification.
  void Select(int index);
  // What a selection key does, without notification; false for other keys.
  bool MoveByKey(int key);

 protected:
  void Paint(HDC dc, const RECT& client) override;
  void FontChanged() override;

 private:
  LRESULT ListMessage(UINT message, WPARAM wParam, LPARAM lParam);
  int ItemHeight() const;
  int VisibleRows() const;
  int ItemAt(int y) const;
  bool InsideClient(LPARAM lParam) const;
  // Selects as the user did: with LBS_NOTIFY the parent hears LBN_SELCHANGE.
  void SelectByUser(int index);
  void ItemsChanged();
  void UpdateScrollBar();
  void Scrolled(UINT code, int position);
  void MouseDown(LPARAM lParam, bool doubleClick);
  void MouseMove(LPARAM lParam);
  void MouseUp(LPARAM lParam);
  bool NotifyWanted() const;

  ListItems items_;
  FontMetrics metrics_;
  int selection_ = -1;
  int top_ = 0;
  bool tracking_ = false;
  bool inLayout_ = false;
  // Created with WS_VSCROLL: the layer hides the bar (and clears the style) while all items fit.
  bool scrollBar_ = false;
  HWND combo_ = nullptr;
  bool ignoreRelease_ = false;
};

}  // namespace user::ctl
