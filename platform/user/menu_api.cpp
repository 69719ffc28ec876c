// The public menu functions over the menu table.
#include <algorithm>
#include <cstring>

#include "platform/user/menu.h"
#include "platform/user/menu_loop.h"
#include "platform/user/menu_model.h"

using menus::Item;
using menus::ItemRef;
using menus::Lookup;
using menus::Menu;

namespace {

// Any flag bit outside this set makes MakeItem refuse the item. MF_BYCOMMAND, MF_STRING,
// MF_ENABLED and MF_UNCHECKED are zero, so they always pass.
constexpr UINT kKnownFlags = MF_BYPOSITION | MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED |
                             MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK;
// MF_BYPOSITION says how the call addresses an item, not a state of the item, so it is dropped
// before storing.
constexpr UINT kStoredFlags = kKnownFlags & ~MF_BYPOSITION;

// True when `menu` is `candidate` or lies inside it.
bool IsWithin(HMENU menu, HMENU candidate) {
  // Walks up the holder links from menu. Called as IsWithin(target, popup), it is true when the
  // target is the popup or nested in it, where inserting the popup would make a cycle.
  for (HMENU m = menu; m != nullptr;) {
    if (m == candidate) {
      return true;
    }
    const Menu* found = Lookup(m);
    m = found != nullptr ? found->holder : nullptr;
  }
  return false;
}

// Builds the item that flags, idOrPopup and text describe, for a place in `target`. `replacing`
// is the popup the item there holds now, which the new item may keep.
bool MakeItem(HMENU target, UINT flags, UINT_PTR idOrPopup, const char* text, HMENU replacing,
              Item* out) {
  if ((flags & ~kKnownFlags) != 0) {
    return false;
  }
  Item item;
  item.flags = flags & kStoredFlags;
  if (flags & MF_SEPARATOR) {
    // A separator keeps only its separator and break bits; its text, id and popup are left at
    // their defaults.
    item.flags &= MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK;
    *out = item;
    return true;
  }
  item.text = text != nullptr ? text : "";
  if (flags & MF_POPUP) {
    HMENU popup = reinterpret_cast<HMENU>(idOrPopup);
    const Menu* m = Lookup(popup);
    // Refuses an unknown popup, one that would contain the target, or one already held elsewhere.
    // The one exception is the popup the replaced item holds now, which lets ModifyMenu keep it.
    if (m == nullptr || IsWithin(target, popup) || (m->holder != nullptr && popup != replacing)) {
      return false;
    }
    item.popup = popup;
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  *out = item;
  return true;
}

// Records the new holder so that IsWithin and TakeOut can follow it. MakeItem has already checked
// that the popup exists.
void Adopt(HMENU holder, const Item& item) {
  if (item.popup != nullptr) {
    Lookup(item.popup)->holder = holder;
  }
}

BOOL Insert(HMENU menu, size_t index, UINT flags, UINT_PTR idOrPopup, const char* text) {
  Item item;
  if (!MakeItem(menu, flags, idOrPopup, text, nullptr, &item)) {
    return FALSE;
  }
  std::vector<Item>& items = Lookup(menu)->items;
  // The index is clamped, so any position past the end appends; with MF_BYPOSITION that includes
  // UINT(-1).
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())), item);
  Adopt(menu, item);
  return TRUE;
}

// Takes the item out of its menu and hands back the popup it held, now free.
bool TakeOut(HMENU menu, UINT position, UINT flags, HMENU* popup) {
  ItemRef ref;
  // By command id, Find may land in a nested popup, so the item is erased from ref.menu rather
  // than from menu.
  if (!menus::Find(menu, position, flags, &ref)) {
    return false;
  }
  std::vector<Item>& items = Lookup(ref.menu)->items;
  *popup = items[static_cast<size_t>(ref.index)].popup;
  items.erase(items.begin() + ref.index);
  // The popup's holder is cleared so that the caller, or DeleteMenu, gets it back as a free menu.
  if (Menu* freed = Lookup(*popup)) {
    freed->holder = nullptr;
  }
  return true;
}

}  // namespace

HMENU CreateMenu() {
  // Both creators make the same kind of menu; nothing here marks a menu as a bar or a popup.
  menus::InstallMenuBar();
  return menus::NewMenu();
}

HMENU CreatePopupMenu() {
  menus::InstallMenuBar();
  return menus::NewMenu();
}

BOOL DestroyMenu(HMENU menu) {
  return menus::Destroy(menu) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu) {
  return Lookup(menu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text) {
  const Menu* m = Lookup(menu);
  return m != nullptr ? Insert(menu, m->items.size(), flags, idOrPopup, text) : FALSE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  if (Lookup(menu) == nullptr) {
    return FALSE;
  }
  // By position, the index goes straight into menu. By command, the new item goes before the found
  // item, in whichever menu holds it.
  if (flags & MF_BYPOSITION) {
    return Insert(menu, position, flags, idOrPopup, text);
  }
  ItemRef ref;
  if (!menus::Find(menu, position, MF_BYCOMMAND, &ref)) {
    return FALSE;
  }
  return Insert(ref.menu, static_cast<size_t>(ref.index), flags, idOrPopup, text);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  ItemRef ref;
  if (!menus::Find(menu, position, flags, &ref)) {
    return FALSE;
  }
  // The old popup is kept before the item is overwritten, so it can be released once the
  // replacement is in place.
  const HMENU old = ref.item().popup;
  Item item;
  if (!MakeItem(ref.menu, flags, idOrPopup, text, old, &item)) {
    return FALSE;
  }
  ref.item() = item;
  Adopt(ref.menu, item);
  // When the new item keeps the same popup, Adopt has just set it back to this menu and nothing is
  // destroyed. Otherwise the old popup is freed first and then destroyed.
  if (old != nullptr && old != item.popup) {
    Lookup(old)->holder = nullptr;
    menus::Destroy(old);
  }
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU popup = nullptr;
  if (!TakeOut(menu, position, flags, &popup)) {
    return FALSE;
  }
  menus::Destroy(popup);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  HMENU popup = nullptr;
  return TakeOut(menu, position, flags, &popup) ? TRUE : FALSE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  ItemRef ref;
  // A negative position is rejected before the cast, where -1 would otherwise become the largest
  // UINT.
  if (position < 0 || !menus::Find(menu, static_cast<UINT>(position), MF_BYPOSITION, &ref)) {
    return nullptr;
  }
  return ref.item().popup;
}

int GetMenuItemCount(HMENU menu) {
  const Menu* m = Lookup(menu);
  return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  ItemRef ref;
  if (position < 0 || !menus::Find(menu, static_cast<UINT>(position), MF_BYPOSITION, &ref) ||
      ref.item().IsPopup()) {
    return static_cast<UINT>(-1);
  }
  return ref.item().id;
}

int GetMenuString(HMENU menu, UINT item, char* out, int size, UINT flags) {
  ItemRef ref;
  if (!menus::Find(menu, item, flags, &ref)) {
    return 0;
  }
  const std::string& text = ref.item().text;
  // With no buffer or a size of zero or less, this gives the full length, for example 5 for
  // "&Open".
  if (out == nullptr || size <= 0) {
    return static_cast<int>(text.size());
  }
  // For example, "&Open" with size 4 copies "&Op" and a terminator and returns 3.
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemRef ref;
  if (!menus::Find(menu, item, flags, &ref)) {
    return static_cast<UINT>(-1);
  }
  const Item& found = ref.item();
  if (found.IsPopup()) {
    // For example, a popup item with flags MF_POPUP (0x10) and three items gives (3 << 8) | 0x10 =
    // 0x310.
    return (static_cast<UINT>(Lookup(found.popup)->items.size()) << 8) | (found.flags & 0xFF);
  }
  return found.flags;
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  ItemRef ref;
  if (!menus::Find(menu, item, flags, &ref)) {
    return -1;
  }
  UINT& state = ref.item().flags;
  const int previous = static_cast<int>(state & MF_CHECKED);
  // Only the MF_CHECKED bit of flags is used, so the result is 8 or 0 and the other state bits are
  // untouched.
  state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  ItemRef ref;
  if (!menus::Find(menu, item, flags, &ref)) {
    return -1;
  }
  constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;
  UINT& state = ref.item().flags;
  const int previous = static_cast<int>(state & kEnableBits);
  // For example, with a state of MF_GRAYED and flags of MF_ENABLED, both enable bits are cleared
  // and 1 is returned.
  state = (state & ~kEnableBits) | (flags & kEnableBits);
  return previous;
}
