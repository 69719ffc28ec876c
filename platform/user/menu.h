// Menus and accelerator tables as programs call them, spelled as the Windows 3.x window manager
// spells them. A menu is a list of items (text, command id, state flags, or a popup that is itself
// a menu); a window's menu is shown in its menu bar (SetMenu in user.h), and the layer opens the
// popups, tracks the mouse and the keyboard, and posts WM_COMMAND for the item chosen.
//
// WM_COMMAND layout: the command id in the low word of wParam, the source in the high word (0 for
// a menu, 1 for an accelerator), lParam 0.
//
// Menu loop: while a popup is open (or the bar is selected from the keyboard) the layer runs its
// own message loop, which takes all mouse and keyboard input and dispatches everything else. It
// sends WM_INITMENU to the window once, and WM_INITMENUPOPUP (wParam the popup, lParam
// MAKELPARAM(position, 0)) before each popup opens. The loop ends on a choice, Escape at the bar,
// Alt or F10, a click outside the menus, WM_QUIT (which it leaves in the queue) or EndMenu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

struct MSG;

using UINT_PTR = std::uintptr_t;

// ---- Menu flags --------------------------------------------------------------------------------

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_POPUP = 0x0010;

constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
// Column and line breaks are kept as item state; the layer lays every menu out in one column
// (popups) or one line (the bar).
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;

// ---- Menus -------------------------------------------------------------------------------------

// A menu for a menu bar, and one for a popup. Both start empty.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and every popup in it; a popup still held by an item leaves with that item.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Loads a menu resource by name (compared without letter case), "#n" or MAKEINTRESOURCE(n). The
// resources are compiled into the program, so the instance is not consulted. Null when missing.
HMENU LoadMenu(HINSTANCE instance, const char* name);

// Items are addressed by position (MF_BYPOSITION) or by command id (MF_BYCOMMAND, the default),
// which also searches the popups of the menu, depth first.
//
// idOrPopup is the command id, or with MF_POPUP the popup's HMENU (reinterpret_cast to UINT_PTR);
// the popup then belongs to the item. text is ignored for MF_SEPARATOR. A popup may be in one
// place only, and never inside itself.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text);
// Inserts before the item given by position; a position past the end (or -1) appends. With
// MF_BYCOMMAND the new item goes before that command, in the menu that holds it.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
// Replaces the item; a popup it held and no longer holds is destroyed.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
// Both take the item out; DeleteMenu also destroys its popup, RemoveMenu leaves it to the caller.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

HMENU GetSubMenu(HMENU menu, int position);  // null when that item is not a popup
int GetMenuItemCount(HMENU menu);            // -1 for an invalid menu
// The command id; UINT(-1) for a popup or a position past the end, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
// Copies at most size - 1 characters of the item's text (with its '&' marks) and a terminator;
// returns the characters copied. With no buffer returns the text's length. 0 when not found.
int GetMenuString(HMENU menu, UINT item, char* out, int size, UINT flags);
// The item's MF_ flags; for a popup, its item count in bits 8 to 15 as well. UINT(-1) when not
// found.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// flags: MF_CHECKED or MF_UNCHECKED with MF_BYCOMMAND or MF_BYPOSITION. Returns the previous state
// (MF_CHECKED or MF_UNCHECKED), or -1 when there is no such item.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
// flags: MF_ENABLED, MF_GRAYED or MF_DISABLED with MF_BYCOMMAND or MF_BYPOSITION. Returns the
// previous MF_GRAYED | MF_DISABLED bits, or -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);

// The system menu of a top-level window with WS_SYSMENU, made on first use from its styles
// (Restore, Move, Size, Minimize, Maximize as the styles allow, and Close). A command whose item is
// grayed there is refused from every source. revert drops the window's copy and gives null.
HMENU GetSystemMenu(HWND window, BOOL revert);

// Ends the menu loop that is running, as if Escape had closed every level.
void EndMenu();

// The item's rectangle in screen coordinates: an item of the window's menu bar, or an item of a
// popup that is open now. FALSE otherwise.
BOOL GetMenuItemRect(HWND window, HMENU menu, UINT position, RECT* out);

// A menu as it stands, for tests and diagnostics: texts (with their '&' marks), ids and flags
// (MF_POPUP items carry their items).
struct MenuItemRecord {
  std::string text;
  UINT id = 0;
  UINT flags = 0;
  std::vector<MenuItemRecord> items;
};
std::vector<MenuItemRecord> ReadMenu(HMENU menu);

// ---- Accelerators ------------------------------------------------------------------------------

// Loads an accelerator table resource by name, "#n" or MAKEINTRESOURCE(n); the same table gives
// the same handle. Null when missing. Tables live as long as the program.
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);

// Turns a key message that matches an entry of the table into WM_COMMAND (high word 1), sent to
// window at once. Virtual-key entries match WM_KEYDOWN and WM_SYSKEYDOWN with the Shift, Control
// and Alt states of GetKeyState; character entries match WM_CHAR and WM_SYSCHAR, with Alt as
// their ALT flag says. A command that is grayed or disabled in the window's menu is not sent, but
// the key still counts as translated. Returns nonzero when the message was translated.
int TranslateAccelerator(HWND window, HACCEL table, MSG* msg);
