/*
 * Implements the LISTBOX window class on top of ListItems. Handle takes input messages and
 * ListMessage the LB_ requests; both route changes through Select or SelectByUser and then
 * ItemsChanged, which re-clamps top_, updates the scroll bar and repaints. combo_ selects between
 * two modes. A standalone list takes focus, captures the mouse to drag a selection and sends LBN_
 * notifications under LBS_NOTIFY. A combo's list only highlights items and reports choices or
 * abandoned clicks through ComboListChose and ComboListLeft. selection_ is kept at -1 or a valid
 * index.
 */
#include "platform/user/control_listbox.h"
#include "platform/user/access_query.h"

#include <algorithm>
#include <cstring>

#include "platform/user/control_classes.h"
#include "platform/user/control_painter.h"
#include "platform/user/dialog.h"

namespace user::ctl {

// Blank pixels left of an item's text.
constexpr int kTextIndent = 2;

LRESULT ListBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The creation style is read before FontChanged, so the first ItemsChanged already knows
      // whether to manage the bar.
      scrollBar_ = (reinterpret_cast<const CREATESTRUCT*>(lParam)->style & WS_VSCROLL) != 0;
      FontChanged();
      return 0;
    case WM_SIZE:
      ItemsChanged();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Losing focus during a drag ends the drag and gives up the mouse capture.
      if (message == WM_KILLFOCUS && tracking_) {
        tracking_ = false;
        ReleaseCapture();
      }
      Invalidate();
      // A combo's list sends no focus notifications of its own.
      if (combo_ == nullptr) {
        Notify(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(lParam, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(lParam);
      return 0;
    case WM_KEYDOWN: {
      int target =
          IndexAfterKey(static_cast<int>(wParam), selection_, items_.Count(), VisibleRows());
      if (target != selection_) {
        SelectByUser(target);
      }
      return 0;
    }
    case WM_CHAR: {
      char typed = static_cast<char>(wParam);
      // Only printable characters search. The search starts after the current selection, so typing
      // the same letter again cycles through the items that begin with it.
      int found = static_cast<unsigned char>(typed) >= 0x20
                      ? items_.FindPrefix(selection_, std::string_view(&typed, 1))
                      : -1;
      if (found >= 0 && found != selection_) {
        SelectByUser(found);
      }
      return 0;
    }
    case WM_VSCROLL:
      Scrolled(ScrollMessageCode(wParam), ScrollMessagePosition(wParam, lParam));
      return 0;
    default:
      return ListMessage(message, wParam, lParam);
  }
}

LRESULT ListBoxControl::ListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A null lParam reads as an empty string.
  auto text = [lParam] { return lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""; };
  auto index = static_cast<int>(wParam);
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // LB_ADDSTRING sorts only when the style has LBS_SORT.
      int at = message == LB_ADDSTRING ? items_.Add(text(), (Style() & LBS_SORT) != 0)
                                       : items_.Insert(index, text());
      if (at < 0) {
        return LB_ERR;
      }
      // Keeps the same item selected when the new one goes in at or before it. Example: selection
      // 2 with an insert at 1 becomes 3.
      if (selection_ >= at) {
        ++selection_;
      }
      ItemsChanged();
      return at;
    }
    case LB_DELETESTRING:
      if (!items_.Erase(index)) {
        return LB_ERR;
      }
      // Deleting the selected item clears the selection, and a selection after the deleted item
      // shifts down by one.
      selection_ = selection_ == index ? -1 : selection_ > index ? selection_ - 1 : selection_;
      ItemsChanged();
      return items_.Count();
    case LB_RESETCONTENT:
      items_.Clear();
      selection_ = -1;
      top_ = 0;
      ItemsChanged();
      return LB_OKAY;
    case LB_GETCOUNT:
      return items_.Count();
    case LB_GETCURSEL:
      return selection_;
    case LB_SETCURSEL:
      // -1 clears the selection but still reports LB_ERR.
      if (index == -1) {
        Select(-1);
        return LB_ERR;
      }
      if (!items_.Valid(index)) {
        return LB_ERR;
      }
      Select(index);
      return index;
    case LB_GETTEXT:
      if (!items_.Valid(index) || lParam == 0) {
        return LB_ERR;
      }
      // The buffer at lParam must hold the text plus its terminator; LB_GETTEXTLEN gives the
      // length without the terminator.
      std::memcpy(reinterpret_cast<char*>(lParam), items_.At(index).c_str(),
                  items_.At(index).size() + 1);
      return static_cast<LRESULT>(items_.At(index).size());
    case LB_GETTEXTLEN:
      return items_.Valid(index) ? static_cast<LRESULT>(items_.At(index).size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_SELECTSTRING: {
      // wParam is the index to search after; -1 or an invalid index searches from the top,
      // matching a prefix without letter case.
      int found = items_.FindPrefix(index, text());
      if (found < 0) {
        return LB_ERR;
      }
      if (message == LB_SELECTSTRING) {
        Select(found);
      }
      return found;
    }
    case LB_DIR:
      return AddDirectoryEntries(Hwnd(), static_cast<UINT>(wParam), text());
    case LB_GETTOPINDEX:
      return top_;
    case LB_SETTOPINDEX:
      if (!items_.Valid(index)) {
        return LB_ERR;
      }
      // ItemsChanged may pull top_ back so the last page stays full.
      top_ = index;
      ItemsChanged();
      return LB_OKAY;
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

void ListBoxControl::AttachToCombo(HWND combo, bool openedByPress) {
  combo_ = combo;
  ignoreRelease_ = openedByPress;
}

void ListBoxControl::Select(int index) {
  selection_ = items_.Valid(index) ? index : -1;
  if (selection_ >= 0) {
    int rows = VisibleRows();
    // Scrolls the least needed. Example: top 0 with 5 rows and selection 7 gives top 3, which
    // makes item 7 the last row shown.
    if (selection_ < top_) {
      top_ = selection_;
    } else if (selection_ >= top_ + rows) {
      top_ = selection_ - rows + 1;
    }
  }
  ItemsChanged();
}

bool ListBoxControl::MoveByKey(int key) {
  static constexpr int kSelectionKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
  // Non-selection keys report false and leave the selection untouched.
  if (std::find(std::begin(kSelectionKeys), std::end(kSelectionKeys), key) ==
      std::end(kSelectionKeys)) {
    return false;
  }
  Select(IndexAfterKey(key, selection_, items_.Count(), VisibleRows()));
  return true;
}

void ListBoxControl::FontChanged() {
  metrics_ = MeasureFont(Font());
  ItemsChanged();
}

int ListBoxControl::ItemHeight() const {
  // The floor of 1 keeps VisibleRows and ItemAt from dividing by zero.
  return std::max(1, metrics_.height);
}

int ListBoxControl::VisibleRows() const {
  RECT client;
  GetClientRect(Hwnd(), &client);
  // A partly shown row at the bottom is not counted, and at least one row always is.
  return std::max(1, client.bottom / ItemHeight());
}

int ListBoxControl::ItemAt(int y) const {
  // Integer division rounds toward zero, so y = -3 would give row 0; the branch makes any y above
  // the client map to the row just above top_.
  int row = y < 0 ? -1 : y / ItemHeight();
  int index = top_ + row;
  return items_.Valid(index) ? index : -1;
}

bool ListBoxControl::InsideClient(LPARAM lParam) const {
  RECT client;
  GetClientRect(Hwnd(), &client);
  return PtInRect(&client, POINT{MouseX(lParam), MouseY(lParam)}) != FALSE;
}

bool ListBoxControl::NotifyWanted() const {
  return combo_ == nullptr && (Style() & LBS_NOTIFY) != 0;
}

void ListBoxControl::SelectByUser(int index) {
  Select(index);
  // The accessibility event fires whether or not the parent wants notifications.
  NotifyWinEvent(EVENT_OBJECT_SELECTION, Hwnd(), index);
  if (NotifyWanted()) {
    Notify(LBN_SELCHANGE);
  }
}

void ListBoxControl::ItemsChanged() {
  // top_ may not pass count minus rows, so the last page stays full. Example: 10 items and 4 rows
  // give a top of at most 6, and 0 when everything fits.
  top_ = std::clamp(top_, 0, std::max(0, items_.Count() - VisibleRows()));
  UpdateScrollBar();
  Invalidate();
}

void ListBoxControl::UpdateScrollBar() {
  // Without WS_VSCROLL at creation no scroll bar is touched.
  if (!scrollBar_ || inLayout_) {
    return;
  }
  // Showing or hiding the bar resizes the client area, which brings this back through WM_SIZE.
  inLayout_ = true;
  // The range ends where top_ can go at most, matching the clamp in ItemsChanged.
  SetScrollRange(Hwnd(), SB_VERT, 0, std::max(0, items_.Count() - VisibleRows()), TRUE);
  SetScrollPos(Hwnd(), SB_VERT, top_, TRUE);
  inLayout_ = false;
}

void ListBoxControl::Scrolled(UINT code, int position) {
  const int page = VisibleRows();
  // The line step is the page less one row; an empty target means the code does not scroll.
  std::optional<int> target =
      ScrollTarget(code, position, top_, std::max(1, page - 1), items_.Count());
  if (!target) {
    return;
  }
  top_ = *target;
  ItemsChanged();
}

void ListBoxControl::MouseDown(LPARAM lParam, bool doubleClick) {
  if (combo_ != nullptr) {
    // In a combo, a press outside the list abandons it, and a press on an item only highlights it.
    if (!InsideClient(lParam)) {
      ComboListLeft(combo_);
    } else if (int index = ItemAt(MouseY(lParam)); index >= 0) {
      Select(index);
    }
    return;
  }
  if (!Focused()) {
    SetFocus(Hwnd());
  }
  int index = ItemAt(MouseY(lParam));
  if (index < 0) {
    return;
  }
  if (index != selection_) {
    SelectByUser(index);
    // The parent may destroy the window while handling LBN_SELCHANGE, so it is checked before
    // capture.
    if (!IsWindow(Hwnd())) {
      return;
    }
  }
  // A double click notifies and starts no drag.
  if (doubleClick) {
    if (NotifyWanted()) {
      Notify(LBN_DBLCLK);
    }
    return;
  }
  SetCapture(Hwnd());
  tracking_ = true;
}

void ListBoxControl::MouseMove(LPARAM lParam) {
  if (combo_ != nullptr) {
    if (int index = InsideClient(lParam) ? ItemAt(MouseY(lParam)) : -1; index >= 0) {
      Select(index);
    }
    return;
  }
  if (!tracking_ || items_.Count() == 0) {
    return;
  }
  // Dragging above or below the list scrolls it by one item.
  RECT client;
  GetClientRect(Hwnd(), &client);
  int y = MouseY(lParam);
  // A y above the client picks the row above top_, and a y below it picks the row after the last
  // shown one; Select then scrolls these into view. Blank space below the last item picks the last
  // item.
  int index = y < 0                ? top_ - 1
              : y >= client.bottom ? top_ + VisibleRows()
              : ItemAt(y) >= 0     ? ItemAt(y)
                                   : items_.Count() - 1;
  index = std::clamp(index, 0, items_.Count() - 1);
  if (index != selection_) {
    SelectByUser(index);
  }
}

void ListBoxControl::MouseUp(LPARAM lParam) {
  if (combo_ != nullptr) {
    int index = InsideClient(lParam) ? ItemAt(MouseY(lParam)) : -1;
    if (index >= 0) {
      ComboListChose(combo_, index);
    } else if (ignoreRelease_) {
      ignoreRelease_ = false;
    } else {
      ComboListLeft(combo_);
    }
    return;
  }
  if (tracking_) {
    tracking_ = false;
    ReleaseCapture();
  }
}

void ListBoxControl::Paint(HDC dc, const RECT& client) {
  painter::FillColor(dc, client, GetSysColor(COLOR_WINDOW));
  int height = ItemHeight();
  // One extra row covers a partly visible row at the bottom.
  int rows = VisibleRows() + 1;
  for (int i = top_; i < items_.Count() && i < top_ + rows; ++i) {
    int y = (i - top_) * height;
    RECT cell{client.left, y, client.right, y + height};
    painter::DrawTextCell(dc, cell, client.left + kTextIndent, items_.At(i), i == selection_,
                          Enabled());
  }
  // With no selection, the focus rectangle sits on the top row.
  int caret = selection_ >= 0 ? selection_ : top_;
  if (Focused() && combo_ == nullptr && items_.Valid(caret) && caret < top_ + rows) {
    int y = (caret - top_) * height;
    painter::DrawFocus(dc, RECT{client.left, y, client.right, y + height});
  }
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<ListBoxControl>(window, message, wParam, lParam);
}

}  // namespace user::ctl
