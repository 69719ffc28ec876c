// The menu objects behind HMENU handles: a table of menus, each a list of items, and the lookups
// the public functions, the menu bar and the menu loop share.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/menu.h"

namespace menus {

struct Item {
  std::string text;
  UINT id = 0;
  UINT flags = 0;  // MF_ state and kind bits; MF_BYPOSITION never stored
  HMENU popup = nullptr;

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsPopup() const { return (flags & MF_POPUP) != 0; }
  bool IsEnabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};

struct Menu {
  std::vector<Item> items;
  HMENU holder = nullptr;  // the menu whose item holds this one as its popup
};

// Handles are numbers that are never reused, so a destroyed menu's handle stays invalid.
HMENU NewMenu();
Menu* Lookup(HMENU menu);
// Destroys the menu and its popups; the item that held it, if any, is taken out of its menu.
bool Destroy(HMENU menu);

// An item found by position or by command (the search goes into popups, depth first).
struct ItemRef {
  HMENU menu = nullptr;
  int index = -1;

  Item& item() const { return Lookup(menu)->items[static_cast<size_t>(index)]; }
};
bool Find(HMENU menu, UINT item, UINT flags, ItemRef* out);

// The letter after a single '&', lower-cased; 0 when the text has none.
char MnemonicOf(const std::string& text);
char LowerAscii(char c);

}  // namespace menus
