// The dialog class's window procedure and the dialogs' state.
//
// | message                | default processing (what the dialog procedure leaves)            |
// |------------------------|------------------------------------------------------------------|
// | WM_CLOSE               | posts WM_COMMAND IDCANCEL; a beep when Cancel is disabled        |
// | WM_ACTIVATE inactive   | keeps the control that has the focus                             |
// | WM_ACTIVATE active,    | gives the focus back to that control, or to the first tab stop   |
// | WM_SETFOCUS            |                                                                  |
// | WM_NEXTDLGCTL          | moves the focus to wParam (lParam TRUE), or as Tab (wParam       |
// |                        | FALSE) or Shift+Tab (wParam TRUE) would (lParam FALSE)           |
// | DM_GETDEFID            | MAKELPARAM(id, DC_HASDEFID) of the default push button, else 0   |
// | DM_SETDEFID            | makes wParam the default id                                      |
// | WM_SETFONT, WM_GETFONT | the font of the controls                                         |
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog_internal.h"

namespace user::dlg {

namespace {

// unordered_map keeps its elements in place while others are added, so a DialogState* stays
// valid until its own dialog is removed.
std::unordered_map<HWND, DialogState>& States() {
  static std::unordered_map<HWND, DialogState> states;
  return states;
}

void RestoreFocus(HWND dialog, DialogState& state) {
  HWND target = state.focusSaved;
  if (target == nullptr || !IsChild(dialog, target) || !IsWindowEnabled(target)) {
    target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  }
  if (target != nullptr) {
    SetFocus(target);
    UpdateDefaultButton(dialog);
  }
}

LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                          DialogState* state) {
  if (state == nullptr) {
    return DefWindowProc(dialog, message, wParam, lParam);
  }
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel != nullptr && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
      } else {
        PostMessage(dialog, WM_COMMAND, MakeCommandWParam(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(static_cast<DWORD>(wParam)) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(dialog, focus)) {
          state->focusSaved = focus;
        }
      } else {
        RestoreFocus(dialog, *state);
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(dialog, *state);
      return 0;
    case WM_NEXTDLGCTL: {
      HWND focus = GetFocus();
      HWND target =
          lParam != 0
              ? reinterpret_cast<HWND>(wParam)
              : GetNextDlgTabItem(dialog, IsChild(dialog, focus) ? focus : nullptr, wParam != 0);
      if (target != nullptr) {
        SetDialogFocus(dialog, target);
      }
      return 0;
    }
    case DM_GETDEFID:
      return state->defaultId != 0 ? MAKELPARAM(static_cast<WORD>(state->defaultId), DC_HASDEFID)
                                   : 0;
    case DM_SETDEFID:
      state->defaultId = static_cast<int>(wParam);
      UpdateDefaultButton(dialog);
      return TRUE;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

}  // namespace

DialogState* FindDialog(HWND dialog) {
  auto it = States().find(dialog);
  return it == States().end() ? nullptr : &it->second;
}

DialogState& AddDialog(HWND dialog) {
  return States()[dialog];
}

void RemoveDialog(HWND dialog) {
  States().erase(dialog);
}

}  // namespace user::dlg

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using user::dlg::FindDialog;
  user::dlg::DialogState* state = FindDialog(dialog);
  if (state != nullptr && state->proc != nullptr) {
    BOOL used = state->proc(dialog, message, wParam, lParam);
    // The procedure may have destroyed the dialog.
    state = FindDialog(dialog);
    if ((message == WM_INITDIALOG || used) && message != WM_NCDESTROY) {
      return used;
    }
  }
  if (message == WM_NCDESTROY && state != nullptr) {
    HFONT owned = state->ownedFont;
    user::dlg::RemoveDialog(dialog);
    if (owned != nullptr) {
      DeleteObject(owned);
    }
    return DefWindowProc(dialog, message, wParam, lParam);
  }
  return user::dlg::DefaultProcessing(dialog, message, wParam, lParam, state);
}
