/*
 * Keeps every menu in one process-wide table keyed by its handle value, and issues handles from a
 * counter that only grows. Destroy takes the menu out of its holder's items, then EraseTree
 * removes it and every popup reachable from it. Find resolves an item either by position in one
 * menu or by command id, searching depth first into popups. MnemonicOf reads the accelerator
 * letter out of item text.
 */
#include "platform/user/menu_model.h"

#include <map>
#include <memory>

namespace menus {
namespace {

struct MenuTable {
  // Owns each Menu, so erasing an entry frees that menu.
  std::map<UINT_PTR, std::unique_ptr<Menu>> menus;
  // Far above the 16-bit ids that GetMenu gives for child windows.
  UINT_PTR lastHandle = 0x4D000000;
};

// Function-local static, built on first use and shared by every lookup.
MenuTable& Menus() {
  static MenuTable table;
  return table;
}

std::map<UINT_PTR, std::unique_ptr<Menu>>& Table() {
  return Menus().menus;
}

UINT_PTR Key(HMENU menu) {
  return reinterpret_cast<UINT_PTR>(menu);
}

void EraseTree(HMENU menu) {
  auto it = Table().find(Key(menu));
  if (it == Table().end()) {
    return;
  }
  // The menu is moved out before the erase so its items stay alive while the loop recurses. A
  // popup already erased is not found and is skipped, so a handle reached twice is freed once.
  std::unique_ptr<Menu> owned = std::move(it->second);
  Table().erase(it);
  for (const Item& item : owned->items) {
    if (item.popup != nullptr) {
      EraseTree(item.popup);
    }
  }
}

// Searches in order and descends into a popup before looking at the later items. With duplicate
// ids, the first item met in that order wins. An item that opens a popup is never matched by its
// own id.
bool FindCommand(HMENU menu, UINT id, ItemRef* out) {
  Menu* m = Lookup(menu);
  if (m == nullptr) {
    return false;
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    if (item.popup != nullptr) {
      if (FindCommand(item.popup, id, out)) {
        return true;
      }
    } else if (!item.IsSeparator() && item.id == id) {
      *out = ItemRef{menu, static_cast<int>(i)};
      return true;
    }
  }
  return false;
}

}  // namespace

HMENU NewMenu() {
  // Pre-increment, so the first handle is 0x4D000001.
  const UINT_PTR key = ++Menus().lastHandle;
  Table().emplace(key, std::make_unique<Menu>());
  return reinterpret_cast<HMENU>(key);
}

Menu* Lookup(HMENU menu) {
  auto it = Table().find(Key(menu));
  return it == Table().end() ? nullptr : it->second.get();
}

bool Destroy(HMENU menu) {
  Menu* m = Lookup(menu);
  if (m == nullptr) {
    return false;
  }
  if (Menu* holder = Lookup(m->holder)) {
    // Removes every item of the holder whose popup is this menu, not just the first.
    std::erase_if(holder->items, [menu](const Item& item) { return item.popup == menu; });
  }
  EraseTree(menu);
  return true;
}

bool Find(HMENU menu, UINT item, UINT flags, ItemRef* out) {
  Menu* m = Lookup(menu);
  if (m == nullptr) {
    return false;
  }
  // By position only the range is checked, so separators count as positions.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) {
      return false;
    }
    *out = ItemRef{menu, static_cast<int>(item)};
    return true;
  }
  return FindCommand(menu, item, out);
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char MnemonicOf(const std::string& text) {
  // Stops before the last character, so a trailing '&' gives 0. A "&&" pair is skipped as one
  // literal: for "Save && &Exit" the pair at 5 moves i to 6, then '&' at 8 yields 'e'.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&') {
      if (text[i + 1] != '&') {
        return LowerAscii(text[i + 1]);
      }
      ++i;
    }
  }
  return 0;
}

}  // namespace menus
