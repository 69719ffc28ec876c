// Dialog boxes as programs call them, spelled as the Windows 3.x window manager spells them: modal
// and modeless dialogs built from the dialog templates of the resource script, the dialog manager
// (keyboard navigation among the controls), access to the controls by id, and the directory-list
// services.
//
// Layout: a template gives positions and sizes in dialog units, a quarter of the dialog font's
// average character width across and an eighth of its height down (x * baseX / 4, y * baseY / 8).
// A template without a font statement uses the system font, whose base units are 8 x 16; one with
// "FONT 8, "Helv"" uses a bold sans font of 8 points (11 pixels high at 96 dots per inch) and the
// average width and cell height it measures. The template's position and size are those of the
// client area: the frame and caption lie outside them. The position counts from the owner's client
// origin, or from the screen's origin with DS_ABSALIGN or without an owner; a dialog that would
// leave the screen is moved back onto it.
//
// Look: the dialog is white (COLOR_WINDOW) with the controls of the Windows 3.1 look; DS_MODALFRAME
// gives the dialog frame.
#pragma once

#include "platform/types.h"
#include "platform/user/controls.h"
#include "platform/user/user.h"
#include "platform/user/window_messages.h"

using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// The class of dialogs made from templates without a CLASS statement.
inline constexpr const char* kDialogClassName = "#32770";

// ---- Dialog manager messages and codes ---------------------------------------------------------

constexpr UINT DM_GETDEFID = WM_USER + 0;  // MAKELPARAM(id, DC_HASDEFID), or 0 when there is none
constexpr UINT DM_SETDEFID = WM_USER + 1;  // wParam the id of the new default push button
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers: wParam is the virtual key, lParam the MSG being looked at (or 0).
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// WM_ENTERIDLE's wParam while a modal dialog waits for input; lParam is the dialog.
constexpr WPARAM MSGF_DIALOGBOX = 0;

// ---- Dialogs -----------------------------------------------------------------------------------

// Modal: the owner's top-level window is disabled while the dialog runs its own message loop with
// the dialog manager; returns the value given to EndDialog, or -1 when the template is missing or
// the dialog cannot be made. A WM_QUIT that arrives meanwhile ends the dialog with IDCANCEL and is
// posted again for the loop outside. templateName: a name compared without letter case, "#n" or
// MAKEINTRESOURCE(n).
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam);
// Modeless: shown at once when the template has WS_VISIBLE. The program passes its messages
// through IsDialogMessage and ends it with DestroyWindow. Null when it cannot be made.
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam);
// Ends a modal dialog with this result once its procedure returns: the owner is enabled again, then
// the dialog is hidden and destroyed. On a modeless dialog it only hides it.
BOOL EndDialog(HWND dialog, int result);

// The window procedure of the dialog class: calls the dialog procedure and does the default
// processing for what it leaves (WM_CLOSE sends IDCANCEL, DM_GETDEFID/DM_SETDEFID, the focus kept
// across activation, WM_NEXTDLGCTL). A dialog class of the program's own calls it for every
// message it does not handle.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Takes a message meant for the dialog or one of its controls, does the dialog manager's part
// (Tab and Shift+Tab through the WS_TABSTOP controls in creation order, arrows within a WS_GROUP
// group, Enter for the focused or default push button or IDOK, Escape for IDCANCEL, mnemonics with
// Alt or, when the focused control does not want characters, without it) and dispatches the rest.
// TRUE when the message was the dialog's (and so is dealt with); FALSE for other windows' messages.
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// The next (or previous) visible, enabled WS_TABSTOP control after control in creation order,
// wrapping round; with a null control the first (or last) one. Null when there is none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of control's group (from a WS_GROUP control to
// the one before the next WS_GROUP control), wrapping round within the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---- Controls by id ----------------------------------------------------------------------------
// GetDlgItem and GetDlgCtrlID are in user.h.

int GetDlgItemText(HWND dialog, int id, char* out, int size);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
// Reads a whole number: blanks first, a "-" when isSigned, then digits and nothing else.
// *translated (when given) tells whether it succeeded; 0 is returned when it did not.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks checkId and unchecks the other buttons with ids from firstId to lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// ---- Dialog units ------------------------------------------------------------------------------

// Converts a rectangle in the dialog's units to pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);
// The base units of dialogs without a font statement: MAKELPARAM(8, 16).
LONG GetDialogBaseUnits();

// ---- Directory lists ---------------------------------------------------------------------------

// pathSpec: an optional drive and directory, then a file pattern ("C:\DATA\*.RYD", "*.*", "..\").
// Makes that drive and directory current (they stay so), fills list listId (when not 0) with the
// entries attrs asks for (DDL_ in controls.h) and puts the current directory into static staticId
// (when not 0) in lower case, as "c:\data". Leaves only the pattern in pathSpec ("*.*" when it
// named none). FALSE, with nothing changed, when the drive or directory does not exist.
BOOL DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT attrs);
// The selected entry of list listId: a file name as it is, a directory "[name]" as "name\", a
// drive "[-c-]" as "c:". TRUE for a directory or a drive, FALSE for a file or no selection (out
// then empty). out must hold 128 bytes.
BOOL DlgDirSelect(HWND dialog, char* out, int listId);
