/*
 * Implements the layer's calls on nodes by mapping each node to its key, then querying or driving
 * the window behind it with window messages. Known guards most calls against a node the registry
 * no longer holds or whose window has gone. Roles come from Describe, so what a node can do
 * follows its description. Text and key bindings handed out live in gText until the next call that
 * returns one. LayerCalls gathers the functions in the order of RydaAccessLayer's fields.
 */
#include "platform/access/node_calls.h"

#include <algorithm>
#include <string>

#include "platform/access/nodes.h"
#include "platform/user/access_query.h"
#include "platform/user/control_styles.h"
#include "platform/user/controls.h"
#include "platform/user/menu_model.h"
#include "platform/user/window_internal.h"

namespace a11y {
namespace {

// Shared by ActionKeys and Text: each call overwrites what the previous one returned.
std::string gText;  // the last text handed out

bool Known(std::uint64_t node, Key* key) {
  // Node 0 is always known; any other node must be in the registry with a live window.
  return KeyOf(node, key) && (key->kind == Kind::Application || IsWindow(key->window));
}

int RoleOf(std::uint64_t node) {
  RydaAccessInfo info{};
  // -1 when the node cannot be described, which matches no role.
  return Describe(node, &info) ? info.role : -1;
}

bool IsButton(std::uint64_t node) {
  int role = RoleOf(node);
  return role == kRolePushButton || role == kRoleCheckBox || role == kRoleRadioButton;
}

int ActionCount(std::uint64_t node) {
  Key key;
  if (!Known(node, &key)) {
    return 0;
  }
  if (key.kind == Kind::MenuItem) {
    const menus::Item* item = MenuItemOf(key);
    return item != nullptr && !item->IsSeparator() ? 1 : 0;
  }
  // Only plain windows with a button role act; tables, lists, labels and the like have no action.
  return key.kind == Kind::Window && IsButton(node) ? 1 : 0;
}

const char* ActionName(std::uint64_t node, int action) {
  return action == 0 && ActionCount(node) > 0 ? "click" : nullptr;
}

// "access key;;accelerator", as assistive technology reads key bindings.
const char* ActionKeys(std::uint64_t node, int action) {
  Key key;
  if (action != 0 || !Known(node, &key)) {
    return nullptr;
  }
  std::string text;
  if (key.kind == Kind::MenuItem) {
    if (const menus::Item* item = MenuItemOf(key)) {
      text = item->text;
    }
  } else if (key.kind == Kind::Window) {
    text.resize(256);
    text.resize(static_cast<size_t>(GetWindowText(key.window, text.data(), 256)));
  }
  // Before the tab is the label with its & marks, after it the accelerator: "&Open\tCtrl+O" gives
  // "o;;Ctrl+O", and a label without a mark gives ";;Ctrl+O".
  const size_t tab = text.find('\t');
  char access = 0;
  WithoutMarks(text.substr(0, tab), &access);
  gText.clear();
  if (access != 0) {
    gText = user::HostTextFromAnsi(std::string(1, access));
  }
  gText += ";;";
  if (tab != std::string::npos) {
    gText += user::HostTextFromAnsi(text.substr(tab + 1));
  }
  return gText.c_str();
}

bool DoAction(std::uint64_t node, int action) {
  Key key;
  if (action != 0 || !Known(node, &key)) {
    return false;
  }
  if (key.kind == Kind::MenuItem) {
    const menus::Item* item = MenuItemOf(key);
    if (item == nullptr || item->IsSeparator() || !item->IsEnabled() ||
        !IsWindowEnabled(key.window)) {
      return false;
    }
    if (item->IsPopup()) {
      // Opening a menu is the user's F10 and arrows; the items act on their own.
      return false;
    }
    // The item's id goes to the owner window as WM_COMMAND, the message a menu choice sends.
    return PostMessage(key.window, WM_COMMAND, item->id, 0) != FALSE;
  }
  if (key.kind == Kind::Window && IsButton(node) && IsWindowEnabled(key.window)) {
    return PostMessage(key.window, BM_CLICK, 0, 0) != FALSE;
  }
  return false;
}

bool IsEdit(std::uint64_t node, Key* key) {
  return Known(node, key) && key->kind == Kind::Window && RoleOf(node) == kRoleText;
}

const char* Text(std::uint64_t node) {
  Key key;
  if (!IsEdit(node, &key)) {
    return nullptr;
  }
  // One byte is added for the terminator, then the string is trimmed to the length GetWindowText
  // reports.
  std::string ansi(static_cast<size_t>(std::max(GetWindowTextLength(key.window), 0)) + 1, '\0');
  ansi.resize(
      static_cast<size_t>(GetWindowText(key.window, ansi.data(), static_cast<int>(ansi.size()))));
  if (GetWindowLong(key.window, GWL_STYLE) & ES_PASSWORD) {
    // A password field hands out one asterisk per character, so its length shows but not its
    // content.
    ansi.assign(ansi.size(), '*');
  }
  gText = user::HostTextFromAnsi(ansi);
  return gText.c_str();
}

// Windows-1252 has a byte for each character, so character offsets are the edit control's own.
void SelectionOf(HWND edit, int* start, int* end) {
  // EM_GETSEL packs the start in the low word and the end in the high word.
  LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
  *start = static_cast<int>(sel & 0xFFFF);
  *end = static_cast<int>((sel >> 16) & 0xFFFF);
}

// end -1 is the end of the text.
void Select(HWND edit, int start, int end) {
  // Offsets become 16-bit words, and any negative offset becomes 0xFFFF: Select(edit, 3, -1) sends
  // low word 3 and high word 0xFFFF.
  const auto word = [](int offset) { return static_cast<WORD>(offset < 0 ? 0xFFFF : offset); };
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(word(start), word(end)));
}

int Caret(std::uint64_t node) {
  Key key;
  if (!IsEdit(node, &key)) {
    return -1;
  }
  int start = 0;
  int end = 0;
  SelectionOf(key.window, &start, &end);
  // The caret is taken as the selection's end.
  return end;
}

bool Selection(std::uint64_t node, int* start, int* end) {
  Key key;
  if (!IsEdit(node, &key)) {
    return false;
  }
  SelectionOf(key.window, start, end);
  // The offsets are filled in even when the selection is empty.
  return *start != *end;
}

bool SetSelection(std::uint64_t node, int start, int end) {
  Key key;
  if (!IsEdit(node, &key)) {
    return false;
  }
  Select(key.window, start, end);
  return true;
}

// Replaces the characters from start to end (-1: the end of the text) as typing over a selection
// would: the control's limit applies and its parent hears of the change.
bool Replace(std::uint64_t node, int start, int end, const char* text) {
  Key key;
  if (!IsEdit(node, &key) || (GetWindowLong(key.window, GWL_STYLE) & ES_READONLY) ||
      !IsWindowEnabled(key.window)) {
    return false;
  }
  int refused = 0;
  // refused counts characters the conversion rejected; the converted text is still put in, but the
  // call then reports false.
  std::string ansi = user::AnsiFromHostText(text != nullptr ? text : "", &refused);
  Select(key.window, start, end);
  SendMessage(key.window, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
  return refused == 0;
}

bool TableOf(std::uint64_t node, Key* key, AccessTable* table) {
  // A table is a window that answers WM_GETACCTABLE with a filled AccessTable; a zero reply means
  // it is not one now.
  return Known(node, key) && key->kind == Kind::Table &&
         SendMessage(key->window, WM_GETACCTABLE, 0, reinterpret_cast<LPARAM>(table)) != 0;
}

int Rows(std::uint64_t node) {
  Key key;
  AccessTable table;
  return TableOf(node, &key, &table) ? table.rowCount : 0;
}

int Columns(std::uint64_t node) {
  Key key;
  AccessTable table;
  return TableOf(node, &key, &table) ? static_cast<int>(table.headings.size()) : 0;
}

std::uint64_t Cell(std::uint64_t node, int row, int column) {
  Key key;
  return KeyOf(node, &key) && key.kind == Kind::Table ? CellNode(key.window, row, column) : 0;
}

std::uint64_t ColumnHeader(std::uint64_t node, int column) {
  Key key;
  if (!KeyOf(node, &key) || key.kind != Kind::Table || column < 0 ||
      column >= TableColumns(key.window)) {
    return 0;
  }
  return NodeOf({Kind::Header, key.window, nullptr, column});
}

bool CellPosition(std::uint64_t cell, int* row, int* column) {
  Key key;
  // Cells are numbered row by row: with 4 columns, index 9 is row 2, column 1. A table without
  // columns gives false.
  const int columns = KeyOf(cell, &key) && key.kind == Kind::Cell ? TableColumns(key.window) : 0;
  if (columns == 0) {
    return false;
  }
  *row = key.index / columns;
  *column = key.index % columns;
  return true;
}

int SelectedRow(std::uint64_t node) {
  Key key;
  AccessTable table;
  return TableOf(node, &key, &table) ? table.selectedRow : -1;
}

int SelectedChild(std::uint64_t node) {
  Key key;
  if (!Known(node, &key) || key.kind == Kind::Application) {
    return -1;
  }
  if (key.kind == Kind::Table) {
    // A table's children are its cells row by row, so the selected row is reported as its first
    // cell: row 2 of a 4-column table is child 8.
    const int row = SelectedRow(node);
    return row >= 0 ? row * TableColumns(key.window) : -1;
  }
  const int role = RoleOf(node);
  if (role != kRoleList && role != kRoleComboBox) {
    return -1;
  }
  LRESULT item = SendMessage(key.window, role == kRoleList ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
  if (item < 0) {
    return -1;
  }
  // Items follow the control's child windows among its children.
  const int count = ChildCount(node);
  const int items = static_cast<int>(std::max<LRESULT>(
      SendMessage(key.window, role == kRoleList ? LB_GETCOUNT : CB_GETCOUNT, 0, 0), 0));
  // The items are the last children: with 7 children of which 5 are items, selected item 3 is
  // child 7 - 5 + 3 = 5.
  return count - items + static_cast<int>(item);
}

// Selecting an item as a click would: the control changes and its parent hears of it.
bool SelectChild(std::uint64_t node, int index) {
  Key key;
  if (!Known(node, &key) || key.kind != Kind::Window || !IsWindowEnabled(key.window)) {
    return false;
  }
  const int role = RoleOf(node);
  if (role != kRoleList && role != kRoleComboBox) {
    return false;
  }
  const bool list = role == kRoleList;
  const int items = static_cast<int>(
      std::max<LRESULT>(SendMessage(key.window, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0), 0));
  // The inverse of SelectedChild maps a child index back to an item number and refuses indices
  // that fall on the control's other children.
  const int item = index - (ChildCount(node) - items);
  if (item < 0 || item >= items) {
    return false;
  }
  SendMessage(key.window, list ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  // Besides the selection event, the parent is posted the notification a click would bring, which
  // LB_SETCURSEL and CB_SETCURSEL do not send themselves.
  NotifyWinEvent(EVENT_OBJECT_SELECTION, key.window, item);
  const UINT code = list ? LBN_SELCHANGE : CBN_SELCHANGE;
  return PostMessage(GetParent(key.window), WM_COMMAND,
                     MakeCommandWParam(GetDlgCtrlID(key.window), code),
                     reinterpret_cast<LPARAM>(key.window)) != FALSE;
}

std::uint64_t Focused() {
  HWND focus = GetFocus();
  if (focus == nullptr) {
    // With no focused window the active one stands for the focus, and WindowNode gives a table's
    // node when the window is one.
    focus = GetActiveWindow();
  }
  return focus != nullptr ? WindowNode(focus) : 0;
}

bool GrabFocus(std::uint64_t node) {
  Key key;
  if (!Known(node, &key) || (key.kind != Kind::Window && key.kind != Kind::Table)) {
    return false;
  }
  SetFocus(key.window);
  // Success is judged by where the focus ended, since SetFocus may not move it.
  return GetFocus() == key.window;
}

}  // namespace

const RydaAccessLayer& LayerCalls() {
  // The initializers are positional, so their order must match RydaAccessLayer's fields or the
  // bridge would call the wrong functions.
  static const RydaAccessLayer calls = {
      Describe,  ParentOf,     ChildCount,   ChildAt,     IndexInParent, Focused,
      GrabFocus, ActionCount,  ActionName,   ActionKeys,  DoAction,      Text,
      Caret,     Selection,    SetSelection, Replace,     Rows,          Columns,
      Cell,      ColumnHeader, CellPosition, SelectedRow, SelectedChild, SelectChild,
  };
  return calls;
}

}  // namespace a11y
