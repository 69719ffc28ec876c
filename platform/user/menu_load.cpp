// Menus from the compiled-in resources, and the read-out of a menu tree.
#include "platform/user/menu.h"
#include "platform/user/menu_model.h"
#include "platform/user/resource_registry.h"

namespace {

// Turns the resource item's flags into MF_ state bits by OR-ing them together. For example, a
// grayed, checked item gives MF_GRAYED | MF_CHECKED, and an item with none set gives 0.
UINT ResourceFlags(const MenuItemResource& item) {
  UINT flags = 0;
  if (item.grayed) {
    flags |= MF_GRAYED;
  }
  if (item.inactive) {
    flags |= MF_DISABLED;
  }
  if (item.checked) {
    flags |= MF_CHECKED;
  }
  if (item.menuBreak) {
    flags |= MF_MENUBREAK;
  }
  if (item.menuBarBreak) {
    flags |= MF_MENUBARBREAK;
  }
  return flags;
}

// Appends items in resource order. A popup's submenu is filled completely, recursively, before the
// item that holds it is appended, and its handle is passed in the id slot. Separators get neither
// text nor state flags.
void Fill(HMENU menu, const std::vector<MenuItemResource>& items) {
  for (const MenuItemResource& item : items) {
    if (item.separator) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else if (item.popup) {
      HMENU popup = CreatePopupMenu();
      Fill(popup, item.items);
      AppendMenu(menu, MF_POPUP | ResourceFlags(item), reinterpret_cast<UINT_PTR>(popup),
                 item.text.c_str());
    } else {
      AppendMenu(menu, MF_STRING | ResourceFlags(item), static_cast<UINT_PTR>(item.id),
                 item.text.c_str());
    }
  }
}

}  // namespace

// Returns null when no menu resource has this name; the instance argument is not used. Each call
// builds a new menu tree.
HMENU LoadMenu(HINSTANCE, const char* name) {
  const MenuResource* resource = FindMenuResource(name);
  if (resource == nullptr) {
    return nullptr;
  }
  HMENU menu = CreateMenu();
  Fill(menu, resource->items);
  return menu;
}

// Copies the tree into records depth first. An unknown handle gives an empty vector, so a popup
// whose handle no longer resolves gets no children.
std::vector<MenuItemRecord> ReadMenu(HMENU menu) {
  std::vector<MenuItemRecord> records;
  const menus::Menu* m = menus::Lookup(menu);
  if (m == nullptr) {
    return records;
  }
  for (const menus::Item& item : m->items) {
    MenuItemRecord record;
    record.text = item.text;
    record.id = item.id;
    record.flags = item.flags;
    if (item.popup != nullptr) {
      record.items = ReadMenu(item.popup);
    }
    records.push_back(std::move(record));
  }
  return records;
}
