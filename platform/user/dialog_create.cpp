// Making dialogs from templates, and running modal ones.
//
// | step   | modal (DialogBox)                              | modeless (CreateDialog)           |
// |--------|------------------------------------------------|-----------------------------------|
// | create | hidden window, font, controls in template      | the same, owner left enabled      |
// |        | order; owner's top-level window disabled;      |                                   |
// |        | WM_INITDIALOG (TRUE: focus to the first tab    |                                   |
// |        | stop)                                          |                                   |
// | show   | shown                                          | shown when the template has       |
// |        |                                                | WS_VISIBLE                        |
// | run    | own loop: GetMessage, IsDialogMessage, and     | the program's loop passes its     |
// |        | WM_ENTERIDLE to the owner whenever the queue   | messages through IsDialogMessage  |
// |        | runs empty, until EndDialog                    |                                   |
// | end    | EndDialog: owner enabled, dialog hidden; then  | DestroyWindow                     |
// |        | destroyed and the result returned              |                                   |
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/end_session.h"
#include "platform/user/menu.h"
#include "platform/user/resource_registry.h"

namespace user::dlg {

namespace {

// Climbs parent links while the window has WS_CHILD, so the result is the first ancestor that is
// not a child window; null when given null or when the chain runs out.
HWND TopLevelOf(HWND window) {
  while (window != nullptr && (GetWindowLong(window, GWL_STYLE) & WS_CHILD)) {
    window = GetParent(window);
  }
  return window;
}

// Moves the dialog so that its client area covers client (screen coordinates for a top-level
// dialog, the parent's client coordinates for a child one); a top-level dialog stays on the
// screen.
void PlaceClientArea(HWND dialog, RECT client, bool child) {
  RECT outer;
  // The outer and client rectangles plus the client origin in screen coordinates give the border
  // widths: for example, outer left 100 and client origin x 104 mean a left border of 4, and outer
  // right 320 with a client width of 212 gives a right border of 320 - 104 - 212 = 4.
  GetWindowRect(dialog, &outer);
  RECT inner;
  GetClientRect(dialog, &inner);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  RECT want{client.left - (origin.x - outer.left), client.top - (origin.y - outer.top),
            client.right + (outer.right - origin.x - inner.right),
            client.bottom + (outer.bottom - origin.y - inner.bottom)};
  // Shifts left or up first when the window would pass the right or bottom edge, then right or
  // down when it would start off screen, so a dialog larger than the screen keeps its top-left
  // corner visible; e.g. screen width 1024 and want 900..1200 moves it to 724..1024.
  if (!child) {
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    OffsetRect(&want, want.right > screenWidth ? screenWidth - want.right : 0,
               want.bottom > screenHeight ? screenHeight - want.bottom : 0);
    OffsetRect(&want, want.left < 0 ? -want.left : 0, want.top < 0 ? -want.top : 0);
  }
  MoveWindow(dialog, want.left, want.top, want.right - want.left, want.bottom - want.top, FALSE);
}

// Creates the template's controls in template order as children of the dialog, sizing them from
// dialog units with the font's base units; stops at the first failed creation and returns false,
// leaving the controls made so far for the caller's DestroyWindow.
bool CreateControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance,
                    const DialogFont& font) {
  for (const DialogControl& control : dialogTemplate.controls) {
    RECT r = DialogUnitsToPixels(font.baseUnits, control.x, control.y, control.cx, control.cy);
    // For a child window the menu argument carries the control id.
    HWND window = CreateWindowEx(0, control.className.c_str(), control.text.c_str(), control.style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<std::intptr_t>(control.id)),
                                 instance, nullptr);
    if (window == nullptr) {
      return false;
    }
    // A null font means the system font, so no WM_SETFONT is sent.
    if (font.font != nullptr) {
      SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);
    }
    // Only the first control that answers DLGC_DEFPUSHBUTTON sets the default id; later
    // default-styled buttons do not replace it.
    DialogState* state = FindDialog(dialog);
    if (state != nullptr && state->defaultId == 0 &&
        (SendMessage(window, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
      state->defaultId = control.id;
    }
  }
  return true;
}

int RunModal(HWND dialog) {
  DialogState* state = FindDialog(dialog);
  // EndDialog may already have run during WM_INITDIALOG; then the dialog is never shown and the
  // loop below exits at once.
  if (!state->ended) {
    ShowWindow(dialog, SW_SHOWNORMAL);
  }
  HWND owner = GetWindow(dialog, GW_OWNER);
  bool idleMessages = !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG);
  MSG msg;
  ModalLoopScope modal;
  // The state is looked up again each pass because dispatching can destroy the dialog, and
  // WM_NCDESTROY removes its state.
  while ((state = FindDialog(dialog)) != nullptr && !state->ended) {
    if (SessionEnding()) {
      EndDialog(dialog, IDCANCEL);
      break;
    }
    // WM_ENTERIDLE is sent only when the queue is empty (peeked without removing) and DS_NOIDLEMSG
    // is not set; the owner's handler may end or destroy the dialog, so the state is checked
    // again.
    if (idleMessages && owner != nullptr && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
      if ((state = FindDialog(dialog)) == nullptr || state->ended) {
        break;
      }
    }
    // On WM_QUIT the dialog ends as cancelled and the quit message is posted again with its exit
    // code, so the program's own loop also stops.
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      EndDialog(dialog, IDCANCEL);
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  state = FindDialog(dialog);
  // -1 when the dialog was destroyed and its state removed before the result could be read.
  int result = state != nullptr ? state->result : -1;
  if (state != nullptr && state->disabledOwner != nullptr) {
    EnableWindow(state->disabledOwner, TRUE);
    state->disabledOwner = nullptr;
  }
  // Destroying the dialog also destroys its controls.
  DestroyWindow(dialog);
  return result;
}

}  // namespace

HWND CreateFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner,
                        DLGPROC proc, LPARAM initParam, bool modal) {
  RegisterControlClasses();
  DialogFont font = MakeDialogFont(dialogTemplate);
  // WS_VISIBLE is removed so the dialog is built hidden; RunModal or CreateDialogParam shows it
  // later.
  DWORD style = dialogTemplate.style & ~WS_VISIBLE;
  bool child = (style & WS_CHILD) != 0;
  // The template gives the client area in dialog units: with base units 8 by 16, cx 200 and cy 100
  // become 400 by 200 pixels.
  RECT client = DialogUnitsToPixels(font.baseUnits, dialogTemplate.x, dialogTemplate.y,
                                    dialogTemplate.cx, dialogTemplate.cy);
  // Without DS_ABSALIGN, a top-level dialog's position is relative to the owner's client origin
  // and is moved into screen coordinates here.
  if (!child && owner != nullptr && !(style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&client, origin.x, origin.y);
  }
  HMENU menu = !child && dialogTemplate.hasMenu
                   ? LoadMenu(instance, dialogTemplate.menu.ToString().c_str())
                   : nullptr;
  const char* className =
      dialogTemplate.className.empty() ? kDialogClassName : dialogTemplate.className.c_str();
  HWND dialog = CreateWindowEx((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0, className,
                               dialogTemplate.caption.c_str(), style, client.left, client.top,
                               client.right - client.left, client.bottom - client.top, owner, menu,
                               instance, nullptr);
  // No state holds the menu or the owned font yet, so both are released here.
  if (dialog == nullptr) {
    if (menu != nullptr) {
      DestroyMenu(menu);
    }
    if (font.owned) {
      DeleteObject(font.font);
    }
    return nullptr;
  }
  // The state must exist before the controls are made, because CreateControls records the default
  // id in it; ownedFont lets WM_NCDESTROY delete the font, which also covers the DestroyWindow on
  // the failure path below.
  DialogState& state = AddDialog(dialog);
  state.proc = proc;
  state.font = font.font;
  state.ownedFont = font.owned ? font.font : nullptr;
  state.baseUnits = font.baseUnits;
  state.modal = modal;
  PlaceClientArea(dialog, client, child);
  if (dialogTemplate.hasFont) {
    SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);
  }
  if (!CreateControls(dialog, dialogTemplate, instance, font)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  UpdateDefaultButton(dialog);
  if (modal) {
    // The owner is disabled before the dialog procedure runs, so that the dialog is the only
    // window to activate.
    HWND top = TopLevelOf(owner);
    // An owner that is already disabled is left alone and not recorded, so this dialog never
    // enables a window it did not disable.
    if (top != nullptr && IsWindowEnabled(top)) {
      EnableWindow(top, FALSE);
      FindDialog(dialog)->disabledOwner = top;
    }
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // The first tab stop goes in wParam; a nonzero answer asks for the focus to be set on it.
  LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  // The dialog procedure may have destroyed the dialog while handling WM_INITDIALOG.
  if (!IsWindow(dialog)) {
    return nullptr;
  }
  if (setFocus && first != nullptr && IsWindow(first)) {
    SetDialogFocus(dialog, first);
  }
  return dialog;
}

}  // namespace user::dlg

// Returns -1 when the template is unknown or the dialog cannot be made; otherwise returns the
// value passed to EndDialog.
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
  const DialogTemplate* dialogTemplate = FindDialogResource(templateName);
  if (dialogTemplate == nullptr) {
    return -1;
  }
  HWND dialog =
      user::dlg::CreateFromTemplate(*dialogTemplate, instance, owner, proc, initParam, true);
  return dialog != nullptr ? user::dlg::RunModal(dialog) : -1;
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
  const DialogTemplate* dialogTemplate = FindDialogResource(templateName);
  if (dialogTemplate == nullptr) {
    return nullptr;
  }
  HWND dialog =
      user::dlg::CreateFromTemplate(*dialogTemplate, instance, owner, proc, initParam, false);
  // The template's own style is tested because CreateFromTemplate removed WS_VISIBLE.
  if (dialog != nullptr && (dialogTemplate->style & WS_VISIBLE)) {
    ShowWindow(dialog, SW_SHOWNORMAL);
  }
  return dialog;
}

HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, owner, proc, 0);
}

// Only marks the dialog as ended and hides it; RunModal notices the mark and destroys the window.
// A modeless dialog is merely hidden. Returns FALSE for windows without dialog state.
BOOL EndDialog(HWND dialog, int result) {
  user::dlg::DialogState* state = user::dlg::FindDialog(dialog);
  if (state == nullptr) {
    return FALSE;
  }
  state->ended = true;
  state->result = result;
  if (state->disabledOwner != nullptr) {
    HWND owner = state->disabledOwner;
    // The field is cleared before the owner is enabled, so the owner is given back only once.
    state->disabledOwner = nullptr;
    EnableWindow(owner, TRUE);
  }
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}
