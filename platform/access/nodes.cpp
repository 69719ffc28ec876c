/*
 * Describes the program's windows, menus, list items and tables as a tree of accessibility nodes,
 * each named by a Key and numbered through the registry. Children builds a node's child list
 * afresh from the live windows and menus on every call, and ChildAt and IndexInParent read those
 * lists, so positions follow the current state. Describe fills a RydaAccessInfo from the window
 * behind the key, choosing role, states, name and screen rectangle; its strings live in gName and
 * gDescription until the next description. Table parts come from the AccessTable a window returns
 * for WM_GETACCTABLE.
 */
#include "platform/access/nodes.h"

#include <strings.h>

#include <algorithm>

#include "platform/user/access_query.h"
#include "platform/user/control_classes.h"
#include "platform/user/control_styles.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/menu_model.h"
#include "platform/user/window_internal.h"

namespace a11y {
namespace {

constexpr const char* kMessageBoxClass = "RydaMessageBox";
constexpr const char* kMenuPopupClass = "#MenuPopup";
// The bits of a button's style that select its kind, compared with the BS_ constants below.
constexpr DWORD kButtonKindMask = 0x0F;

enum class Control { None, Button, Static, Edit, ListBox, ComboBox };

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return name;
}

// Class names compare without regard to case.
bool IsClass(HWND window, const char* name) {
  return strcasecmp(ClassOf(window).c_str(), name) == 0;
}

Control ControlOf(HWND window) {
  static const std::pair<const char*, Control> classes[] = {
      {"BUTTON", Control::Button},   {"STATIC", Control::Static},     {"EDIT", Control::Edit},
      {"LISTBOX", Control::ListBox}, {"COMBOBOX", Control::ComboBox},
  };
  for (const auto& [name, control] : classes) {
    if (IsClass(window, name)) {
      return control;
    }
  }
  return Control::None;
}

std::string TextOf(HWND window) {
  // One byte more is added for the terminator, and the result is trimmed to the length actually
  // copied; a negative length counts as 0.
  std::string text(static_cast<size_t>(std::max(GetWindowTextLength(window), 0)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

DWORD StyleOf(HWND window) {
  return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  // Siblings come in the parent's child order, which is the order in which labels and controls
  // pair up.
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    children.push_back(c);
  }
  return children;
}

bool IsLabel(HWND window) {
  // Statics whose kind bits are at most SS_RIGHT carry text and count as labels; other statics
  // become images in RoleOfWindow.
  return ControlOf(window) == Control::Static && (StyleOf(window) & 0x1F) <= SS_RIGHT;
}

bool CanBeLabelled(HWND window) {
  Control c = ControlOf(window);
  // Anything but a static or a group box can take a label.
  return c != Control::Static &&
         !(c == Control::Button && (StyleOf(window) & kButtonKindMask) == BS_GROUPBOX);
}

// A label names the control that follows it in its dialog's order.
HWND LabelledBy(HWND label) {
  if (!IsLabel(label)) {
    return nullptr;
  }
  // The search stops at the next label, so a label names only the first labellable control before
  // the next label.
  for (HWND c = GetWindow(label, GW_HWNDNEXT); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsLabel(c)) {
      return nullptr;
    }
    if (CanBeLabelled(c)) {
      return c;
    }
  }
  return nullptr;
}

HWND LabelOf(HWND control) {
  if (!CanBeLabelled(control) || GetParent(control) == nullptr ||
      (StyleOf(control) & WS_CHILD) == 0) {
    return nullptr;
  }
  // The nearest earlier label is taken only if it names this control in turn: for label A, edit 1,
  // edit 2, edit 1 gets A and edit 2 gets none.
  for (HWND c = GetWindow(control, GW_HWNDPREV); c != nullptr; c = GetWindow(c, GW_HWNDPREV)) {
    if (IsLabel(c)) {
      return LabelledBy(c) == control ? c : nullptr;
    }
  }
  return nullptr;
}

bool IsTopLevelWindow(HWND window) {
  return (StyleOf(window) & WS_CHILD) == 0;
}

bool QueryTable(HWND window, AccessTable* table) {
  return SendMessage(window, WM_GETACCTABLE, 0, reinterpret_cast<LPARAM>(table)) != 0;
}

bool QueryDescription(HWND window, std::string* text) {
  return SendMessage(window, WM_GETACCDESCRIPTION, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int ItemCount(HWND window) {
  switch (ControlOf(window)) {
    case Control::ListBox:
      // A failing, negative count becomes 0.
      return static_cast<int>(std::max<LRESULT>(SendMessage(window, LB_GETCOUNT, 0, 0), 0));
    case Control::ComboBox:
      return static_cast<int>(std::max<LRESULT>(SendMessage(window, CB_GETCOUNT, 0, 0), 0));
    default:
      return 0;
  }
}

std::string ItemText(HWND window, int index) {
  const bool list = ControlOf(window) == Control::ListBox;
  // A negative length means there is no such item, and an empty string is returned.
  LRESULT length = SendMessage(window, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, index, 0);
  if (length < 0) {
    return {};
  }
  // The buffer holds the terminator too and is cut back to the reported length after copying.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(window, list ? LB_GETTEXT : CB_GETLBTEXT, index,
              reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND w, LPARAM data) {
        if (ListedTopLevel(w)) {
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(w);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  // The oldest window, the program's main one, first.
  std::reverse(windows.begin(), windows.end());
  return windows;
}

bool BarShown(HWND window, int bar) {
  if ((StyleOf(window) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0) {
    return false;
  }
  int minimum = 0;
  int maximum = 0;
  GetScrollRange(window, bar, &minimum, &maximum);
  // A bar whose range is empty has nothing to scroll and is left out even when its style shows it.
  return minimum != maximum;
}

std::vector<std::uint64_t> WindowChildren(HWND window) {
  // The order is menu bar, table, picture, child windows, scroll bars, then list or combo items.
  // SelectedChild and SelectChild count on the items coming last, and every call registers the
  // nodes it lists.
  std::vector<std::uint64_t> children;
  if (IsTopLevelWindow(window) && GetMenu(window) != nullptr) {
    children.push_back(NodeOf({Kind::MenuBar, window}));
  }
  AccessTable table;
  if (QueryTable(window, &table)) {
    children.push_back(NodeOf({Kind::Table, window}));
  }
  std::string description;
  if (QueryDescription(window, &description)) {
    children.push_back(NodeOf({Kind::Picture, window}));
  }
  for (HWND child : ChildWindows(window)) {
    children.push_back(NodeOf({Kind::Window, child}));
  }
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (BarShown(window, bar)) {
      children.push_back(NodeOf({Kind::ScrollBar, window, nullptr, bar}));
    }
  }
  const int items = ItemCount(window);
  for (int i = 0; i < items; ++i) {
    children.push_back(NodeOf({Kind::ListItem, window, nullptr, i}));
  }
  return children;
}

std::vector<std::uint64_t> MenuChildren(HWND owner, HMENU menu) {
  std::vector<std::uint64_t> children;
  if (menus::Menu* m = menus::Lookup(menu)) {
    for (size_t i = 0; i < m->items.size(); ++i) {
      children.push_back(NodeOf({Kind::MenuItem, owner, menu, static_cast<int>(i)}));
    }
  }
  return children;
}

std::vector<std::uint64_t> Children(const Key& key) {
  switch (key.kind) {
    case Kind::Application: {
      std::vector<std::uint64_t> children;
      for (HWND w : TopLevelWindows()) {
        children.push_back(NodeOf({Kind::Window, w}));
      }
      return children;
    }
    case Kind::Window:
      return WindowChildren(key.window);
    case Kind::MenuBar:
      return MenuChildren(key.window, GetMenu(key.window));
    case Kind::MenuItem: {
      const menus::Item* item = MenuItemOf(key);
      return item != nullptr && item->IsPopup() ? MenuChildren(key.window, item->popup)
                                                : std::vector<std::uint64_t>{};
    }
    // Tables get no list here, because ChildCount and ChildAt count and reach their cells
    // directly; cells, headers, list items, scroll bars and pictures have no children.
    default:
      return {};
  }
}

// The menu item whose popup is menu, or the menu bar when menu is the window's own.
std::uint64_t MenuParent(HWND owner, HMENU menu) {
  if (GetMenu(owner) == menu) {
    return NodeOf({Kind::MenuBar, owner});
  }
  menus::Menu* m = menus::Lookup(menu);
  menus::Menu* holder = m != nullptr ? menus::Lookup(m->holder) : nullptr;
  // A menu that cannot be traced to its holder hangs from the owner window.
  if (holder == nullptr) {
    return NodeOf({Kind::Window, owner});
  }
  for (size_t i = 0; i < holder->items.size(); ++i) {
    if (holder->items[i].popup == menu) {
      return NodeOf({Kind::MenuItem, owner, m->holder, static_cast<int>(i)});
    }
  }
  return NodeOf({Kind::Window, owner});
}

int RoleOfWindow(HWND window) {
  if (IsTopLevelWindow(window)) {
    // Message boxes and dialogs are told apart by class before the caption decides between frame
    // and panel.
    if (IsClass(window, kMessageBoxClass)) {
      return kRoleAlert;
    }
    if (IsClass(window, kDialogClassName)) {
      return kRoleDialog;
    }
    return (StyleOf(window) & WS_CAPTION) == WS_CAPTION ? kRoleFrame : kRolePanel;
  }
  switch (ControlOf(window)) {
    case Control::Button:
      switch (StyleOf(window) & kButtonKindMask) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
          return kRoleCheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
          return kRoleRadioButton;
        case BS_GROUPBOX:
          return kRoleGroup;
        default:
          return kRolePushButton;
      }
    case Control::Static:
      return IsLabel(window) ? kRoleLabel : kRoleImage;
    case Control::Edit:
      return kRoleText;
    case Control::ListBox:
      return kRoleList;
    case Control::ComboBox:
      return kRoleComboBox;
    default:
      // Child windows of any other class are panels.
      return kRolePanel;
  }
}

std::uint32_t WindowStates(HWND window, int role) {
  std::uint32_t states = 0;
  if (IsWindowEnabled(window)) {
    states |= kStateEnabled;
  }
  if (StyleOf(window) & WS_VISIBLE) {
    states |= kStateVisible;
  }
  // Showing needs the window visible and its top-level window not minimized.
  if (IsWindowVisible(window) && !IsIconic(user::TopLevelOf(window))) {
    states |= kStateShowing;
  }
  if (GetFocus() == window) {
    states |= kStateFocused;
  }
  if (IsTopLevelWindow(window)) {
    if (GetActiveWindow() == window) {
      states |= kStateActive;
    }
    HWND owner = GetParent(window);
    // A dialog or alert counts as modal while its owner is disabled.
    if ((role == kRoleDialog || role == kRoleAlert) && owner != nullptr &&
        !IsWindowEnabled(owner)) {
      states |= kStateModal;
    }
    // Top-level windows get none of the control states below.
    return states;
  }
  switch (role) {
    case kRolePushButton:
      states |= kStateFocusable;
      if ((StyleOf(window) & kButtonKindMask) == BS_DEFPUSHBUTTON) {
        states |= kStateDefault;
      }
      break;
    case kRoleCheckBox:
    case kRoleRadioButton:
      states |= kStateFocusable | kStateCheckable;
      if (SendMessage(window, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        states |= kStateChecked;
      }
      break;
    case kRoleText: {
      states |= kStateFocusable;
      const DWORD style = StyleOf(window);
      states |= (style & ES_READONLY) ? kStateReadOnly : kStateEditable;
      states |= (style & ES_MULTILINE) ? kStateMultiLine : kStateSingleLine;
      break;
    }
    case kRoleList:
      states |= kStateFocusable;
      break;
    case kRoleComboBox:
      states |= kStateFocusable | kStateHasPopup;
      break;
    default:
      // Other controls are focusable when they are tab stops.
      if (StyleOf(window) & WS_TABSTOP) {
        states |= kStateFocusable;
      }
      break;
  }
  return states;
}

RECT ScreenRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

void PutRect(const RECT& r, RydaAccessInfo* out) {
  out->x = r.left;
  out->y = r.top;
  out->width = r.right - r.left;
  out->height = r.bottom - r.top;
}

std::string Host(const std::string& ansi) {
  return user::HostTextFromAnsi(ansi);
}

// Strings handed out stay until the next description.
std::string gName;
std::string gDescription;

bool DescribeWindow(HWND window, RydaAccessInfo* out) {
  const int role = RoleOfWindow(window);
  out->role = role;
  out->states = WindowStates(window, role);
  HWND label = LabelOf(window);
  char key = 0;
  // Text, list and combo box controls hold content rather than a name, so they are named by their
  // label alone, or not at all.
  switch (role) {
    case kRoleText:
    case kRoleList:
    case kRoleComboBox:
      gName = label != nullptr ? Host(WithoutMarks(TextOf(label), &key)) : "";
      break;
    default:
      gName = Host(WithoutMarks(TextOf(window), &key));
      break;
  }
  if (role == kRoleText) {
    out->interfaces |= kInterfaceText | kInterfaceEditableText;
  } else if (role == kRolePushButton || role == kRoleCheckBox || role == kRoleRadioButton) {
    out->interfaces |= kInterfaceAction;
  } else if (role == kRoleList || role == kRoleComboBox) {
    out->interfaces |= kInterfaceSelection;
  }
  std::string description;
  gDescription = QueryDescription(window, &description) ? Host(description) : "";
  // The label relation runs both ways: labelledBy comes from the label before this control, and
  // labelFor is set when this window is itself a label naming a control.
  out->labelledBy = label != nullptr ? NodeOf({Kind::Window, label}) : 0;
  HWND named = LabelledBy(window);
  out->labelFor = named != nullptr ? NodeOf({Kind::Window, named}) : 0;
  PutRect(ScreenRectOf(window), out);
  return true;
}

bool DescribeMenuItem(const Key& key, RydaAccessInfo* out) {
  const menus::Item* item = MenuItemOf(key);
  if (item == nullptr) {
    return false;
  }
  char access = 0;
  // Items line their hints up with spaces ("Enter Ride Data...     (F2)"); one is read.
  std::string name = WithoutMarks(item->text.substr(0, item->text.find('\t')), &access);
  name.erase(
      std::unique(name.begin(), name.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
      name.end());
  gName = Host(name);
  out->role = item->IsSeparator() ? kRoleSeparator : item->IsPopup() ? kRoleMenu : kRoleMenuItem;
  out->states = kStateVisible | kStateSelectable;
  if (item->IsEnabled()) {
    out->states |= kStateEnabled;
  }
  if (item->flags & MF_CHECKED) {
    out->states |= kStateCheckable | kStateChecked;
  }
  if (item->IsPopup()) {
    out->states |= kStateHasPopup;
  }
  if (IsWindowVisible(key.window)) {
    out->states |= kStateShowing;
  }
  if (!item->IsSeparator()) {
    out->interfaces |= kInterfaceAction;
  }
  RECT r{};
  // Only items of the window's menu bar have their own rectangle; items in popups, and failed
  // lookups, use the owner window's.
  if (GetMenu(key.window) != key.menu ||
      !GetMenuItemRect(key.window, key.menu, static_cast<UINT>(key.index), &r)) {
    r = ScreenRectOf(key.window);
  }
  PutRect(r, out);
  return true;
}

bool DescribeTablePart(const Key& key, RydaAccessInfo* out) {
  AccessTable table;
  if (!QueryTable(key.window, &table)) {
    return false;
  }
  const int columns = static_cast<int>(table.headings.size());
  out->states = kStateEnabled | kStateVisible | kStateShowing;
  PutRect(ScreenRectOf(key.window), out);
  if (key.kind == Kind::Table) {
    out->role = kRoleTable;
    // Assigned rather than or-ed, so a table offers exactly the table and selection interfaces.
    out->interfaces = kInterfaceTable | kInterfaceSelection;
    out->states |= kStateFocusable;
    if (GetFocus() == key.window) {
      out->states |= kStateFocused;
    }
    gName = Host(TextOf(key.window));
    return true;
  }
  if (key.kind == Kind::Header) {
    if (key.index >= columns) {
      return false;
    }
    out->role = kRoleColumnHeader;
    gName = Host(table.headings[static_cast<size_t>(key.index)]);
    return true;
  }
  // Cells are numbered row by row: with 3 columns, index 10 is row 3, column 1. A row past
  // rowCount means the cell has gone.
  if (columns == 0 || key.index / columns >= table.rowCount) {
    return false;
  }
  const int row = key.index / columns;
  const size_t column = static_cast<size_t>(key.index % columns);
  out->role = kRoleTableCell;
  out->states = kStateEnabled | kStateVisible | kStateSelectable;
  // Only rows from firstRow on that the table supplied in cells have text; with firstRow 2, row 3
  // is cells[1]. Outside them only the selected row is named, from selectedCells.
  const int shown = row - table.firstRow;
  gName.clear();
  if (shown >= 0 && shown < static_cast<int>(table.cells.size())) {
    out->states |= kStateShowing;
    const auto& cells = table.cells[static_cast<size_t>(shown)];
    gName = column < cells.size() ? Host(cells[column]) : "";
  } else if (row == table.selectedRow && column < table.selectedCells.size()) {
    gName = Host(table.selectedCells[column]);
  }
  if (row == table.selectedRow) {
    out->states |= kStateSelected;
    if (GetFocus() == key.window) {
      out->states |= kStateFocused;
    }
  }
  // A cell's description is its column's heading.
  gDescription = Host(table.headings[column]);
  return true;
}

}  // namespace

const menus::Item* MenuItemOf(const Key& key) {
  menus::Menu* menu = menus::Lookup(key.menu);
  // Null for an unknown menu or an index out of its range.
  if (menu == nullptr || key.index < 0 || key.index >= static_cast<int>(menu->items.size())) {
    return nullptr;
  }
  return &menu->items[static_cast<size_t>(key.index)];
}

std::string WithoutMarks(const std::string& ansi, char* accessKey) {
  std::string plain;
  for (size_t i = 0; i < ansi.size(); ++i) {
    // A double && gives one &. The first single mark makes the next character the access key,
    // lowered, unless accessKey already holds one, and the marks themselves are dropped. "Save &&
    // &Quit" gives "Save & Quit" with key 'q', and a lone & at the end is kept.
    if (ansi[i] == '&' && i + 1 < ansi.size()) {
      ++i;
      if (ansi[i] != '&' && *accessKey == 0) {
        *accessKey = menus::LowerAscii(ansi[i]);
      }
    }
    plain += ansi[i];
  }
  return plain;
}

bool ListedTopLevel(HWND window) {
  // Menu popups and drop-down lists are left out of the application's windows.
  return IsWindowVisible(window) && !IsClass(window, kMenuPopupClass) &&
         !IsClass(window, user::ctl::kDropDownListClass);
}

std::uint64_t WindowNode(HWND window) {
  AccessTable table;
  // A window that answers WM_GETACCTABLE is numbered as a table, so the same window gives a
  // different node once it stops being one.
  return NodeOf({QueryTable(window, &table) ? Kind::Table : Kind::Window, window});
}

int TableColumns(HWND window) {
  AccessTable table;
  return QueryTable(window, &table) ? static_cast<int>(table.headings.size()) : 0;
}

std::uint64_t CellNode(HWND window, int row, int column) {
  AccessTable table;
  if (!QueryTable(window, &table) || row < 0 || row >= table.rowCount || column < 0 ||
      column >= static_cast<int>(table.headings.size())) {
    return 0;
  }
  // Numbered row by row, as CellPosition and DescribeTablePart decode it.
  return NodeOf(
      {Kind::Cell, window, nullptr, row * static_cast<int>(table.headings.size()) + column});
}

bool Describe(std::uint64_t node, RydaAccessInfo* out) {
  Key key;
  if (!KeyOf(node, &key)) {
    return false;
  }
  *out = RydaAccessInfo{};
  gName.clear();
  gDescription.clear();
  // The pointers are set before the check below, so a node whose window has gone still gives empty
  // strings.
  out->name = gName.c_str();
  out->description = gDescription.c_str();
  if (key.kind != Kind::Application && !IsWindow(key.window)) {
    return false;
  }
  bool known = true;
  switch (key.kind) {
    case Kind::Application:
      out->role = kRoleApplication;
      // The application is named after the running program's short name as glibc records it.
      gName = program_invocation_short_name;
      out->states = kStateEnabled | kStateVisible | kStateShowing;
      break;
    case Kind::Window:
      known = DescribeWindow(key.window, out);
      break;
    case Kind::MenuBar:
      out->role = kRoleMenuBar;
      out->states = kStateEnabled | kStateVisible | kStateShowing;
      PutRect(ScreenRectOf(key.window), out);
      known = GetMenu(key.window) != nullptr;
      break;
    case Kind::MenuItem:
      known = DescribeMenuItem(key, out);
      break;
    case Kind::ListItem:
      // A list item survives only while its index is below the control's current item count.
      known = key.index < ItemCount(key.window);
      if (known) {
        out->role = kRoleListItem;
        gName = Host(ItemText(key.window, key.index));
        out->states = kStateEnabled | kStateVisible | kStateShowing | kStateSelectable;
        const bool list = ControlOf(key.window) == Control::ListBox;
        if (SendMessage(key.window, list ? LB_GETCURSEL : CB_GETCURSEL, 0, 0) == key.index) {
          out->states |= kStateSelected;
        }
        PutRect(ScreenRectOf(key.window), out);
      }
      break;
    case Kind::Table:
    case Kind::Cell:
    case Kind::Header:
      known = DescribeTablePart(key, out);
      break;
    case Kind::ScrollBar:
      out->role = kRoleScrollBar;
      out->states = kStateEnabled | kStateVisible | kStateShowing |
                    (key.index == SB_VERT ? kStateVertical : kStateHorizontal);
      PutRect(ScreenRectOf(key.window), out);
      known = BarShown(key.window, key.index);
      break;
    case Kind::Picture: {
      std::string text;
      known = QueryDescription(key.window, &text);
      // In an alert the queried text is the message and becomes a label's name; elsewhere it
      // describes an image named by the window's text.
      out->role = RoleOfWindow(key.window) == kRoleAlert ? kRoleLabel : kRoleImage;
      out->states = kStateEnabled | kStateVisible | kStateShowing;
      if (out->role == kRoleLabel) {
        gName = Host(text);
      } else {
        gName = Host(TextOf(key.window));
        gDescription = Host(text);
      }
      PutRect(ScreenRectOf(key.window), out);
      break;
    }
  }
  out->name = gName.c_str();
  out->description = gDescription.c_str();
  // known is false when the part no longer exists, even though out has been filled as far as it
  // went.
  return known;
}

std::uint64_t ParentOf(std::uint64_t node) {
  Key key;
  if (node == 0 || !KeyOf(node, &key)) {
    return 0;
  }
  switch (key.kind) {
    case Kind::Window:
      // Top-level windows hang from the application, node 0; child windows hang from their parent
      // window.
      return IsTopLevelWindow(key.window) ? 0 : NodeOf({Kind::Window, GetParent(key.window)});
    case Kind::MenuItem:
      return MenuParent(key.window, key.menu);
    case Kind::Cell:
    case Kind::Header:
      return NodeOf({Kind::Table, key.window});
    // Menu bars, list items, scroll bars, pictures and tables hang from the window they belong to.
    default:
      return NodeOf({Kind::Window, key.window});
  }
}

int ChildCount(std::uint64_t node) {
  Key key;
  if (!KeyOf(node, &key)) {
    return 0;
  }
  if (key.kind == Kind::Table) {
    AccessTable table;
    // A table's children are its cells: rowCount times the number of headings.
    return QueryTable(key.window, &table) ? table.rowCount * static_cast<int>(table.headings.size())
                                          : 0;
  }
  return static_cast<int>(Children(key).size());
}

std::uint64_t ChildAt(std::uint64_t node, int index) {
  Key key;
  if (!KeyOf(node, &key) || index < 0) {
    return 0;
  }
  if (key.kind == Kind::Table) {
    const int columns = TableColumns(key.window);
    // The index is split row by row: with 4 columns, child 9 is the cell in row 2, column 1.
    return columns > 0 ? CellNode(key.window, index / columns, index % columns) : 0;
  }
  std::vector<std::uint64_t> children = Children(key);
  return index < static_cast<int>(children.size()) ? children[static_cast<size_t>(index)] : 0;
}

int IndexInParent(std::uint64_t node) {
  Key key;
  if (node == 0 || !KeyOf(node, &key)) {
    return -1;
  }
  if (key.kind == Kind::Cell) {
    // A cell's index is its place among the table's cells, as ChildAt counts them.
    return key.index;
  }
  if (key.kind == Kind::Header) {
    // Headers are not among the table's children.
    return -1;
  }
  Key parent;
  if (!KeyOf(ParentOf(node), &parent)) {
    return -1;
  }
  std::vector<std::uint64_t> siblings = Children(parent);
  // Otherwise the node's place is found by rebuilding its parent's child list and searching it.
  auto found = std::find(siblings.begin(), siblings.end(), node);
  return found != siblings.end() ? static_cast<int>(found - siblings.begin()) : -1;
}

}  // namespace a11y
