// COMBOBOX, the drop-down list kind: a field that shows the selected item, with an arrow button at
// its right, and a list that drops down below it in a popup window of the layer. The window is as
// high as the field; the height it was created with bounds the field and the dropped list together.
//
// | input                               | closed                     | open                      |
// |-------------------------------------|----------------------------|---------------------------|
// | press on the field or button        | focus; open (CBN_DROPDOWN) | close, no choice          |
// | F4, Alt+Down, Alt+Up                | open                       | close with the highlight  |
// | Up, Down, Page Up/Down, Home, End,  | select, CBN_SELCHANGE      | move the highlight        |
// | a typed letter                      |                            |                           |
// | Enter                               | (the dialog's)             | close with the highlight  |
// | Escape                              | (the dialog's)             | close, no choice          |
// | click on an item of the list        | -                          | close with that item      |
// | focus lost, press outside           | -                          | close, no choice          |
//
// Closing sends CBN_CLOSEUP, then CBN_SELCHANGE when the choice differs from the selection.
#include <algorithm>
#include <cstring>

#include "platform/user/control_base.h"
#include "platform/user/control_classes.h"
#include "platform/user/control_listbox.h"
#include "platform/user/control_painter.h"
#include "platform/user/dialog.h"

namespace user::ctl {

namespace {

// Blank pixels between the font's cell and the field's frame, above and below together.
constexpr int kFieldPadding = 8;

// Keeps its own items and selection, and while open a popup list window (list_) holding a copy of
// the items. The list's highlight stays apart from selection_ until Close takes it. The list
// reports back through ComboListChose and ComboListLeft, which reach ChooseFromList and LeaveList.
class ComboBoxControl : public Control {
 public:
  using Control::Control;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE:
        // The creation height is kept before FontChanged shrinks the window to the field, so
        // ListRows can still give the rest of that height to the dropped list.
        boxHeight_ = reinterpret_cast<const CREATESTRUCT*>(lParam)->cy;
        // WS_VSCROLL asks for a scroll bar on the dropped list, never on the field.
        SetWindowLong(Hwnd(), GWL_STYLE,
                      static_cast<LONG_PTR>(Style() & ~(WS_VSCROLL | WS_HSCROLL)));
        FontChanged();
        return 0;
      case WM_DESTROY:
        DestroyList();
        return Control::Handle(message, wParam, lParam);
      case WM_GETDLGCODE:
        // Only while dropped does the combo ask for all keys, so Enter and Escape reach KeyPressed
        // to close the list instead of acting on the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (list_ != nullptr ? DLGC_WANTALLKEYS : 0);
      case WM_GETTEXT:
        return CopyTextOut(SelectedText(), wParam, lParam);
      case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(SelectedText().size());
      case WM_SETTEXT: {
        // Only an exact match is selected; unknown text returns CB_ERR and leaves the selection as
        // it was. A null text is looked up as "".
        int found = items_.FindExact(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        if (found < 0) {
          return CB_ERR;
        }
        SetSelection(found);
        return TRUE;
      }
      case WM_SETFOCUS:
        Invalidate();
        Notify(CBN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        // Losing focus discards the list's highlight; the selection keeps its value.
        Close(false);
        Invalidate();
        Notify(CBN_KILLFOCUS);
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (!Focused()) {
          SetFocus(Hwnd());
        }
        // A press while open closes without a choice. Open runs only if the window still exists
        // after the focus change above.
        if (list_ != nullptr) {
          Close(false);
        } else if (IsWindow(Hwnd())) {
          Open(true);
        }
        return 0;
      case WM_KEYDOWN:
        KeyPressed(static_cast<int>(wParam));
        return 0;
      case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up arrive as system keys; any other system key goes to the base
        // handler.
        if (wParam == VK_DOWN || wParam == VK_UP) {
          Toggle();
          return 0;
        }
        return Control::Handle(message, wParam, lParam);
      case WM_CHAR:
        CharTyped(static_cast<char>(wParam));
        return 0;
      default:
        return ComboMessage(message, wParam, lParam);
    }
  }

  void ChooseFromList(int index) { Close(true, index); }
  void LeaveList() { Close(false); }

 protected:
  void FontChanged() override {
    // The window keeps its width and position and takes the field's height. For example, a font 13
    // pixels high gives a 21-pixel window.
    metrics_ = MeasureFont(Font());
    RECT rect;
    GetWindowRect(Hwnd(), &rect);
    SetWindowPos(Hwnd(), nullptr, 0, 0, rect.right - rect.left, FieldHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Paint(HDC dc, const RECT& client) override {
    // The drop button is as wide as a vertical scroll bar; the field takes what is left at the
    // left.
    RECT button{client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right,
                client.bottom};
    RECT field{client.left, client.top, button.left, client.bottom};
    painter::FrameColor(dc, field, GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&field, -1, -1);
    painter::FillColor(dc, field, GetSysColor(COLOR_WINDOW));
    // Centres the font's cell in the field inside the frame. For example, an inner height of 19
    // and a font height of 13 put the cell 3 pixels down.
    int top = field.top + (field.bottom - field.top - metrics_.height) / 2;
    RECT cell{field.left + 1, top, field.right - 1, top + metrics_.height};
    // Selection colour and the focus rectangle show only while focused and closed; while open, the
    // list shows the highlight.
    bool highlighted = Focused() && list_ == nullptr;
    if (items_.Valid(selection_)) {
      painter::DrawTextCell(dc, cell, cell.left + 1, items_.At(selection_), highlighted, Enabled());
    }
    if (highlighted) {
      painter::DrawFocus(dc, cell);
    }
    painter::DrawDropButton(dc, button, list_ != nullptr);
  }

 private:
  std::string_view SelectedText() const {
    return items_.Valid(selection_) ? std::string_view(items_.At(selection_)) : std::string_view();
  }

  int FieldHeight() const { return metrics_.height + kFieldPadding; }

  // The items the dropped list shows at most.
  int ListRows() const {
    // For example, a box 150 high with a 13-pixel font gives a field of 21 and (150-21)/13 = 9
    // rows. The outer max keeps at least one row when the box is no taller than the field, and the
    // inner one avoids a division by zero.
    return std::max(1, (boxHeight_ - FieldHeight()) / std::max(1, metrics_.height));
  }

  LRESULT ComboMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    auto text = [lParam] { return lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""; };
    auto index = static_cast<int>(wParam);
    switch (message) {
      case CB_ADDSTRING:
      case CB_INSERTSTRING: {
        // Any change of the items closes the list first, since the open list holds its own copy of
        // them.
        Close(false);
        int at = message == CB_ADDSTRING ? items_.Add(text(), (Style() & CBS_SORT) != 0)
                                         : items_.Insert(index, text());
        if (at < 0) {
          return CB_ERR;
        }
        // An insertion at or before the selection shifts it down. For example, selection 2 with an
        // insert at 1 becomes 3; -1 never moves, because at is never negative here.
        if (selection_ >= at) {
          ++selection_;
        }
        return at;
      }
      case CB_DELETESTRING:
        Close(false);
        if (!items_.Erase(index)) {
          return CB_ERR;
        }
        // Deleting the selected item leaves nothing selected; the count that remains is returned.
        if (selection_ == index) {
          SetSelection(-1);
        } else if (selection_ > index) {
          --selection_;
        }
        return items_.Count();
      case CB_RESETCONTENT:
        Close(false);
        items_.Clear();
        SetSelection(-1);
        return CB_OKAY;
      case CB_GETCOUNT:
        return items_.Count();
      case CB_GETCURSEL:
        return selection_;
      case CB_SETCURSEL:
        // An index out of range, such as -1, clears the selection and returns CB_ERR.
        SetSelection(items_.Valid(index) ? index : -1);
        return items_.Valid(index) ? index : CB_ERR;
      case CB_GETLBTEXT:
        if (!items_.Valid(index) || lParam == 0) {
          return CB_ERR;
        }
        // Copies the item with its terminator, so the caller's buffer must hold size()+1 bytes.
        std::memcpy(reinterpret_cast<char*>(lParam), items_.At(index).c_str(),
                    items_.At(index).size() + 1);
        return static_cast<LRESULT>(items_.At(index).size());
      case CB_GETLBTEXTLEN:
        return items_.Valid(index) ? static_cast<LRESULT>(items_.At(index).size()) : CB_ERR;
      case CB_FINDSTRING:
      case CB_SELECTSTRING: {
        int found = items_.FindPrefix(index, text());
        if (found < 0) {
          return CB_ERR;
        }
        if (message == CB_SELECTSTRING) {
          SetSelection(found);
        }
        return found;
      }
      case CB_SHOWDROPDOWN:
        if (wParam != 0) {
          // Shown only as Open would be from a key, not a press; TRUE comes back whether or not
          // the list opened.
          Open(false);
        } else {
          Close(false);
        }
        return TRUE;
      case CB_GETDROPPEDSTATE:
        return list_ != nullptr ? TRUE : FALSE;
      default:
        return Control::Handle(message, wParam, lParam);
    }
  }

  void SetSelection(int index) {
    if (index != selection_) {
      selection_ = index;
      Invalidate();
    }
  }

  void SelectByUser(int index) {
    SetSelection(index);
    Notify(CBN_SELCHANGE);
  }

  // Null when nothing is dropped or list_ is not a list box control.
  ListBoxControl* List() const { return ControlOf<ListBoxControl>(list_); }

  void Toggle() {
    if (list_ != nullptr) {
      // Closing by toggle takes the list's highlight as the choice.
      Close(true);
    } else {
      Open(false);
    }
  }

  void KeyPressed(int key) {
    if (key == VK_F4) {
      Toggle();
      return;
    }
    // While open, keys move only the list's highlight: Enter chooses it, Escape discards it, and
    // selection_ is untouched until Close.
    if (ListBoxControl* list = List()) {
      if (key == VK_RETURN) {
        Close(true);
      } else if (key == VK_ESCAPE) {
        Close(false);
      } else {
        list->MoveByKey(key);
      }
      return;
    }
    // While closed, keys change the selection at once, paging by the rows the list would show, and
    // send CBN_SELCHANGE only on a real change.
    int target = IndexAfterKey(key, selection_, items_.Count(), ListRows());
    if (target != selection_) {
      SelectByUser(target);
    }
  }

  void CharTyped(char typed) {
    // Control characters are ignored; a printable one searches by a one-letter prefix from the
    // current item.
    if (static_cast<unsigned char>(typed) < 0x20) {
      return;
    }
    std::string_view prefix(&typed, 1);
    if (ListBoxControl* list = List()) {
      int found = list->Items().FindPrefix(list->Selection(), prefix);
      if (found >= 0) {
        list->Select(found);
      }
      return;
    }
    int found = items_.FindPrefix(selection_, prefix);
    if (found >= 0 && found != selection_) {
      SelectByUser(found);
    }
  }

  void Open(bool byPress) {
    // Nothing opens when already open or disabled, or when the CBN_DROPDOWN notification reports
    // false.
    if (list_ != nullptr || !Enabled() || !Notify(CBN_DROPDOWN)) {
      return;
    }
    RECT box;
    GetWindowRect(Hwnd(), &box);
    int rows = ListRows();
    // At least one row even with no items. For example, 3 items and 9 rows give 3*13+2 = 41
    // pixels.
    int shown = std::clamp(items_.Count(), 1, rows);
    // The list's thin border takes a pixel on each side.
    int height = shown * std::max(1, metrics_.height) + 2;
    int top = box.bottom;
    // A list that would run past the bottom of the screen opens above the box instead, never above
    // the screen's top.
    if (top + height > GetSystemMetrics(SM_CYSCREEN)) {
      top = std::max(0, box.top - height);
    }
    // The scroll bar is decided here from the count, because WM_CREATE removed the style from the
    // combo itself.
    DWORD style = WS_POPUP | WS_BORDER | (items_.Count() > rows ? WS_VSCROLL : 0);
    // The combo owns the popup, and WS_EX_NOACTIVATE with SW_SHOWNA keep activation where it is.
    list_ = CreateWindowEx(WS_EX_NOACTIVATE, kDropDownListClass, "", style, box.left, top,
                           box.right - box.left, height, Hwnd(), nullptr, nullptr, nullptr);
    ListBoxControl* list = List();
    // When no list box control came of it, the combo stays closed.
    if (list == nullptr) {
      list_ = nullptr;
      return;
    }
    SendMessage(list_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    list->AttachToCombo(Hwnd(), byPress);
    for (int i = 0; i < items_.Count(); ++i) {
      list->Items().Add(items_.At(i), false);
    }
    list->Select(selection_);
    ShowWindow(list_, SW_SHOWNA);
    // While open, mouse input goes to the list, including presses outside the combo.
    SetCapture(list_);
    Invalidate();
  }

  // Closes the list; with choose, takes chosen (-1: the list's highlight) as the selection.
  void Close(bool choose, int chosen = -1) {
    if (list_ == nullptr) {
      return;
    }
    if (choose && chosen < 0) {
      // The highlight is read before DestroyList, while the list still exists.
      chosen = List() != nullptr ? List()->Selection() : -1;
    }
    DestroyList();
    Invalidate();
    // A CBN_CLOSEUP notification that reports false ends the close here with no change of
    // selection.
    if (!Notify(CBN_CLOSEUP)) {
      return;
    }
    // Only a valid choice that differs from the selection changes it and sends CBN_SELCHANGE.
    if (choose && items_.Valid(chosen) && chosen != selection_) {
      SelectByUser(chosen);
    }
  }

  void DestroyList() {
    HWND list = list_;
    // list_ is cleared before the window goes, so any Close or DestroyList reached during
    // destruction finds nothing open.
    list_ = nullptr;
    if (list != nullptr) {
      if (GetCapture() == list) {
        ReleaseCapture();
      }
      DestroyWindow(list);
    }
  }

  ListItems items_;
  FontMetrics metrics_;
  // -1 means no item is selected.
  int selection_ = -1;
  int boxHeight_ = 0;
  // The dropped list's popup window, or null while closed.
  HWND list_ = nullptr;
};

}  // namespace

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<ComboBoxControl>(window, message, wParam, lParam);
}

void ComboListChose(HWND combo, int index) {
  // Windows that are not combo controls are ignored.
  if (auto* control = ControlOf<ComboBoxControl>(combo)) {
    control->ChooseFromList(index);
  }
}

void ComboListLeft(HWND combo) {
  if (auto* control = ControlOf<ComboBoxControl>(combo)) {
    control->LeaveList();
  }
}

}  // namespace user::ctl
