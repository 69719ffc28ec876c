// The dialog manager: the keyboard interface of a dialog, through IsDialogMessage.
//
// The focused control's WM_GETDLGCODE decides which keys it keeps for itself:
//
// | key              | the control keeps it when it answers | otherwise the dialog manager     |
// |------------------|--------------------------------------|----------------------------------|
// | Tab, Shift+Tab   | DLGC_WANTTAB                         | next / previous tab stop         |
// | arrows           | DLGC_WANTARROWS or DLGC_WANTALLKEYS  | next / previous in the group; a  |
// |                  |                                      | radio button is clicked          |
// | Enter            | DLGC_WANTALLKEYS                     | the focused push button, else    |
// |                  |                                      | the default id, else IDOK        |
// | Escape           | DLGC_WANTALLKEYS                     | IDCANCEL                         |
// | Alt+letter       | (never)                              | mnemonic                         |
// | letter           | DLGC_WANTCHARS                       | mnemonic                         |
//
// A mnemonic (the letter after '&' in a static text, group box or button) on a static text or
// group box moves the focus to the next control after it; on a push button it presses it; on a
// check box or radio button it moves the focus there and clicks it. Enter and Escape send
// WM_COMMAND (id, BN_CLICKED, the button or null) to the dialog; when that button is disabled they
// beep instead. Every other message is translated and dispatched.
#include <cctype>

#include "platform/user/control_base.h"
#include "platform/user/control_classes.h"
#include "platform/user/dialog_internal.h"

namespace user::dlg {

namespace {

DWORD StyleOf(HWND window) {
  return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

bool IsCandidate(HWND control) {
  return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool IsTabStop(HWND control) {
  return IsCandidate(control) && (StyleOf(control) & WS_TABSTOP);
}

std::vector<HWND> ControlsOf(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    controls.push_back(h);
  }
  return controls;
}

LRESULT CodeOf(HWND control, const MSG* msg) {
  return SendMessage(control, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0,
                     reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(HWND control) {
  return (CodeOf(control, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The next control from `from` in the order in steps of step, going round, that passes test;
// `from` itself counts last. With a null `from` the search starts at the first (or last) control.
template <class Test>
HWND NextIn(const std::vector<HWND>& controls, HWND from, bool backwards, Test test) {
  int n = static_cast<int>(controls.size());
  int start = backwards ? 0 : n - 1;
  for (int i = 0; i < n; ++i) {
    if (controls[static_cast<size_t>(i)] == from) {
      start = i;
    }
  }
  for (int k = 1; k <= n; ++k) {
    int i = backwards ? (start - k % n + n) % n : (start + k) % n;
    if (test(controls[static_cast<size_t>(i)])) {
      return controls[static_cast<size_t>(i)];
    }
  }
  return nullptr;
}

// The dialog's own control that holds window (window itself or a control inside it).
HWND ControlHolding(HWND dialog, HWND window) {
  while (window != nullptr && window != dialog && GetParent(window) != dialog) {
    window = GetParent(window);
  }
  return window == dialog ? nullptr : window;
}

// The character after a single '&', lower-cased; 0 when the text marks none.
char MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&') {
      if (text[i + 1] != '&') {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
      }
      ++i;
    }
  }
  return 0;
}

bool HasMnemonic(HWND control, char letter) {
  if (!IsCandidate(control)) {
    return false;
  }
  LRESULT code = CodeOf(control, nullptr);
  if (code & DLGC_STATIC) {
    constexpr DWORD kStaticKind = 0x0F;
    DWORD style = StyleOf(control);
    // Icons and texts shown as they are have no mnemonics.
    char name[16] = {};
    GetClassName(control, name, sizeof name);
    if (std::string(name) == "STATIC" &&
        ((style & SS_NOPREFIX) || (style & kStaticKind) == SS_ICON)) {
      return false;
    }
  } else if (!(code & DLGC_BUTTON)) {
    return false;
  }
  return MnemonicOf(ctl::WindowTextOf(control)) == letter;
}

void PressMnemonic(HWND dialog, HWND control) {
  LRESULT code = CodeOf(control, nullptr);
  if (code & DLGC_STATIC) {
    for (HWND next = GetWindow(control, GW_HWNDNEXT); next != nullptr;
         next = GetWindow(next, GW_HWNDNEXT)) {
      if (IsCandidate(next) && !(CodeOf(next, nullptr) & DLGC_STATIC)) {
        SetDialogFocus(dialog, next);
        return;
      }
    }
    return;
  }
  if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    SetDialogFocus(dialog, control);
  }
  ctl::ClickButton(control);
}

// Looks for a control with the mnemonic letter after the focused one, going round; presses it.
bool Mnemonic(HWND dialog, HWND focused, unsigned char typed) {
  char letter = static_cast<char>(std::tolower(typed));
  if (letter == 0 || std::isspace(typed)) {
    return false;
  }
  HWND found = NextIn(ControlsOf(dialog), focused, false,
                      [letter](HWND h) { return HasMnemonic(h, letter); });
  if (found == nullptr) {
    return false;
  }
  PressMnemonic(dialog, found);
  return true;
}

// Sends the command of Enter or Escape for id, unless its button is disabled.
void Command(HWND dialog, int id, HWND button) {
  if (button != nullptr && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MakeCommandWParam(id, BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

void EnterPressed(HWND dialog, HWND focused) {
  if (focused != nullptr && IsPushButton(focused)) {
    Command(dialog, GetDlgCtrlID(focused), focused);
    return;
  }
  auto byDefault = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
  int id = HIWORD(byDefault) == DC_HASDEFID ? LOWORD(byDefault) : IDOK;
  Command(dialog, id, GetDlgItem(dialog, id));
}

// The dialog manager's part of a key press; false when the key is left to the control.
bool KeyDown(HWND dialog, HWND focused, const MSG* msg) {
  LRESULT code = focused != nullptr ? CodeOf(msg->hwnd, msg) : 0;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) {
        return false;
      }
      HWND next = GetNextDlgTabItem(dialog, focused, GetKeyState(VK_SHIFT) < 0);
      if (next != nullptr) {
        SetDialogFocus(dialog, next);
      }
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (focused == nullptr || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))) {
        return false;
      }
      bool backwards = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(dialog, focused, backwards);
      if (next != nullptr && next != focused) {
        SetDialogFocus(dialog, next);
        if (CodeOf(next, nullptr) & DLGC_RADIOBUTTON) {
          ctl::ClickButton(next);
        }
      }
      return true;
    }
    case VK_RETURN:
      if (code & DLGC_WANTALLKEYS) {
        return false;
      }
      EnterPressed(dialog, focused);
      return true;
    case VK_ESCAPE:
      if (code & DLGC_WANTALLKEYS) {
        return false;
      }
      Command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
      return true;
    default:
      return false;
  }
}

}  // namespace

void SetDialogFocus(HWND dialog, HWND control) {
  if (CodeOf(control, nullptr) & DLGC_HASSETSEL) {
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  SetFocus(control);
  UpdateDefaultButton(dialog);
}

void UpdateDefaultButton(HWND dialog) {
  // A window that is no dialog but runs the dialog manager (a program's own window with controls)
  // names its default button through DM_GETDEFID, and its buttons' styles tell which one is drawn
  // as the default.
  DialogState* state = FindDialog(dialog);
  int defaultId = 0;
  if (state != nullptr) {
    defaultId = state->defaultId;
  } else if (auto byDefault = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
             HIWORD(byDefault) == DC_HASDEFID) {
    defaultId = LOWORD(byDefault);
  }
  HWND focus = GetFocus();
  HWND want = nullptr;
  if (focus != nullptr && GetParent(focus) == dialog && IsPushButton(focus)) {
    want = focus;
  } else if (HWND byId = defaultId != 0 ? GetDlgItem(dialog, defaultId) : nullptr;
             byId != nullptr && IsPushButton(byId)) {
    want = byId;
  }
  if (state != nullptr) {
    if (want == state->defaultLook) {
      return;
    }
    HWND old = state->defaultLook;
    state->defaultLook = want;
    if (old != nullptr && IsWindow(old)) {
      SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
  } else {
    for (HWND control : ControlsOf(dialog)) {
      if (control != want && (CodeOf(control, nullptr) & DLGC_DEFPUSHBUTTON)) {
        SendMessage(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      }
    }
    if (want == nullptr || (CodeOf(want, nullptr) & DLGC_DEFPUSHBUTTON)) {
      return;
    }
  }
  if (want != nullptr) {
    SendMessage(want, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
}

}  // namespace user::dlg

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = user::dlg::ControlsOf(dialog);
  HWND next = user::dlg::NextIn(controls, control, previous != FALSE, user::dlg::IsTabStop);
  return next != nullptr ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (control == nullptr || GetParent(control) != dialog) {
    return nullptr;
  }
  HWND next = user::dlg::NextIn(user::ctl::ControlGroup(control), control, previous != FALSE,
                                user::dlg::IsCandidate);
  return next != nullptr ? next : control;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (msg == nullptr || dialog == nullptr || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
    return FALSE;
  }
  HWND focused = user::dlg::ControlHolding(dialog, msg->hwnd);
  bool handled = false;
  switch (msg->message) {
    case WM_KEYDOWN:
      handled = user::dlg::KeyDown(dialog, focused, msg);
      break;
    case WM_SYSCHAR:
      handled = user::dlg::Mnemonic(dialog, focused, static_cast<unsigned char>(msg->wParam));
      break;
    case WM_CHAR:
      handled = (focused == nullptr || !(user::dlg::CodeOf(msg->hwnd, msg) & DLGC_WANTCHARS)) &&
                user::dlg::Mnemonic(dialog, focused, static_cast<unsigned char>(msg->wParam));
      break;
    default:
      break;
  }
  if (!handled) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  if (IsWindow(dialog)) {
    user::dlg::UpdateDefaultButton(dialog);
  }
  return TRUE;
}
