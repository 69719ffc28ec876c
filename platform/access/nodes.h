// The accessible nodes of the window tree: windows, and the parts of them that are not windows
// (menu bars and items, list items, a table's cells and headings, scroll bars, the picture of a
// window that describes itself). Each gets a number that stays its own while it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/access/bridge_abi.h"
#include "platform/types.h"

namespace menus {
struct Item;
}

namespace a11y {

enum class Kind {
  Application,
  Window,
  MenuBar,
  MenuItem,
  ListItem,
  Table,
  Cell,
  Header,
  ScrollBar,
  Picture
};

struct Key {
  Kind kind = Kind::Application;
  HWND window = nullptr;  // the window it belongs to (a menu's owner)
  HMENU menu = nullptr;   // a menu item's menu
  int index = 0;          // item, cell (row * columns + column), heading or bar

  auto operator<=>(const Key&) const = default;
};

std::uint64_t NodeOf(const Key& key);
// False for a number never handed out or since forgotten.
bool KeyOf(std::uint64_t node, Key* key);
// The nodes that belong to the window, the window's own among them, are forgotten; returns them.
std::vector<std::uint64_t> ForgetWindow(HWND window);

// ---- The tree (nodes.cpp) ----
bool Describe(std::uint64_t node, RydaAccessInfo* out);
std::uint64_t ParentOf(std::uint64_t node);
int ChildCount(std::uint64_t node);
std::uint64_t ChildAt(std::uint64_t node, int index);
int IndexInParent(std::uint64_t node);
// The node that stands for a window: a window that answers the table query is its table.
std::uint64_t WindowNode(HWND window);
// Whether a top-level window is one of the application's children (menus and drop-down lists
// are not: their items are reached through their owners).
bool ListedTopLevel(HWND window);
// The node of a table's cell, or 0.
std::uint64_t CellNode(HWND window, int row, int column);
int TableColumns(HWND window);

// The menu item of a MenuItem key, or null when it is gone.
const menus::Item* MenuItemOf(const Key& key);

// Text without its '&' marks; the letter after one, lower-cased, goes to *accessKey.
std::string WithoutMarks(const std::string& ansi, char* accessKey);

}  // namespace a11y
