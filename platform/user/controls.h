// The predefined controls as programs call them: the window classes "BUTTON", "STATIC", "EDIT",
// "LISTBOX" and "COMBOBOX", their messages, notifications and answers, with the numbers the
// Windows 3.x window manager gives them. The styles are in control_styles.h.
//
// Notifications reach the parent as WM_COMMAND: the control's id in the low word of wParam, the
// notification code in the high word, the control's window in lParam. A value set by a program
// (BM_SETCHECK, LB_SETCURSEL, CB_SETCURSEL, EM_SETSEL, ...) never sends the notification that the
// same change made by the user sends. The exception is the edit's text: WM_SETTEXT, EM_REPLACESEL,
// WM_CUT, WM_PASTE and WM_CLEAR send EN_CHANGE as the platform does, so that a dialog that watches
// EN_CHANGE sees every change of the text.
#pragma once

#include "platform/types.h"
#include "platform/user/control_styles.h"
#include "platform/user/window_messages.h"

// Registers the control classes and the dialog class; later calls do nothing. The dialog functions
// call it themselves; a program that creates controls with CreateWindow before any dialog calls it
// first.
void RegisterControlClasses();

constexpr WPARAM MakeCommandWParam(int id, UINT code) {
  return static_cast<WPARAM>(static_cast<WORD>(id)) |
         (static_cast<WPARAM>(static_cast<WORD>(code)) << 16);
}
constexpr UINT CommandNotification(WPARAM wParam) {
  return HIWORD(static_cast<DWORD>(wParam));
}

// Mouse messages carry client coordinates as signed 16-bit halves of lParam.
constexpr int MouseX(LPARAM lParam) {
  return static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
}
constexpr int MouseY(LPARAM lParam) {
  return static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
}

// ---- Buttons -----------------------------------------------------------------------------------

constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;  // the check state, BST_PUSHED, BST_FOCUS
constexpr UINT BM_SETSTATE = WM_USER + 3;  // wParam TRUE shows the button pushed
constexpr UINT BM_SETSTYLE = WM_USER + 4;  // wParam the BS_ type, lParam TRUE to repaint
constexpr UINT BM_CLICK = WM_USER + 5;     // clicks an enabled button as the mouse would

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;

constexpr UINT BN_CLICKED = 0;

// ---- Edit controls -----------------------------------------------------------------------------
// Positions count bytes of the text; a multi-line edit keeps its line breaks as CR LF, which count
// two. EM_GETSEL answers MAKELPARAM(start, end); EM_SETSEL takes lParam MAKELPARAM(start, end),
// where end 0xFFFF is the end of the text and start 0xFFFF removes the selection. The caret stands
// at the end position.

constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_GETMODIFY = WM_USER + 8;  // TRUE after a change by the user
constexpr UINT EM_SETMODIFY = WM_USER + 9;
constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
constexpr UINT EM_LINEINDEX = WM_USER + 11;  // wParam line, -1 the caret's line
constexpr UINT EM_LINELENGTH = WM_USER + 17;
constexpr UINT EM_REPLACESEL = WM_USER + 18;  // lParam the text; the limit applies
constexpr UINT EM_LIMITTEXT = WM_USER + 21;   // wParam the most bytes the user may enter; 0 resets
constexpr UINT EM_LINEFROMCHAR = WM_USER + 25;
// The first line shown; in a single-line edit, the first character shown.
constexpr UINT EM_GETFIRSTVISIBLELINE = WM_USER + 30;

// The limit of an edit that was never given one.
constexpr int kEditDefaultLimit = 30000;

constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_MAXTEXT = 0x0501;  // typed or inserted text did not fit the limit or the box

// ---- List boxes --------------------------------------------------------------------------------
// Single selection. LBS_SORT keeps the items in case-insensitive order for LB_ADDSTRING;
// LB_INSERTSTRING puts an item where it is told. wParam -1 means "none" or "the end" where an
// index is expected.

constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_DIR = WM_USER + 14;  // wParam DDL_ attributes, lParam the pattern
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_FINDSTRING = WM_USER + 16;
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;

// Attributes of LB_DIR and DlgDirList: which entries of a directory to list.
constexpr UINT DDL_READWRITE = 0x0000;  // plain files (read-only ones included, as DOS finds them)
constexpr UINT DDL_HIDDEN = 0x0002;
constexpr UINT DDL_SYSTEM = 0x0004;
constexpr UINT DDL_DIRECTORY = 0x0010;  // subdirectories as "[name]", the parent as "[..]"
constexpr UINT DDL_DRIVES = 0x4000;     // drives as "[-c-]"
constexpr UINT DDL_EXCLUSIVE = 0x8000;  // only the kinds asked for, no plain files

constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;

// LBN_SELCHANGE and LBN_DBLCLK need LBS_NOTIFY; the focus notifications come always.
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;

// ---- Combo boxes -------------------------------------------------------------------------------
// Every combo box is of the drop-down list kind: a field that shows the selected item and a list
// that drops down below it. CB_SELECTSTRING and CB_FINDSTRING match a prefix without letter case,
// from the top (wParam -1) or from the item after wParam, wrapping round.

constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;  // wParam TRUE opens the list, FALSE closes it
constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;

constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;

// While the list is open the arrows move its highlight only; Enter, F4, Alt+Up/Down or a click on
// an item choose it (CBN_CLOSEUP, then CBN_SELCHANGE when the choice differs); Escape, a click
// elsewhere or the loss of the focus close it without a choice.
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
