// How input moves through an open menu.
//
//   state                  input                         result
//   ---------------------  ----------------------------  ------------------------------------------
//   armed (Alt or F10      release of that key           select the first bar item
//     pressed)             other key, button press       the menu ends; the input goes to the
//                                                          window (the menu loop re-posts it)
//   bar item selected,     Down on a bar item            select it, open its popup
//   no popup open          Left / Right                  select the bar item beside it
//                          Up / Down / Enter             open the popup, select its first item
//                          Enter on a command item       choose it
//                          letter                        the bar item with that mnemonic, opened
//                          Escape, Alt, F10, Down        the menu ends
//                            outside
//   popup open             Move / Down on a bar item     switch to that item's popup
//                          Down on the open bar item     the menu ends
//                          Move / Down on a popup item   select it; a submenu item opens its popup
//                          Up on an enabled command      choose it
//                          Up / Down outside             the menu ends (Up only after a press)
//                          Up / Down                     previous / next enabled item, wrapping
//                          Right                         open the selected submenu, else next bar
//                                                          item with its popup
//                          Left                          close a submenu, else previous bar item
//                          Enter                         choose the command / open the submenu
//                          letter                        the item with that mnemonic: chosen, or
//                                                          opened; with several, the next selected
//                          Escape                        close the deepest popup
//                          Alt, F10                      the menu ends
//
// Grayed and disabled items are never chosen; the arrow keys skip them and separators.
#include "platform/user/menu_tracker.h"

#include <algorithm>

#include "platform/user/menu_loop.h"
#include "platform/user/user.h"

namespace menus {
namespace {

bool Selectable(const Item* item) {
  return item != nullptr && !item->IsSeparator() && item->IsEnabled();
}

}  // namespace

Tracker::Tracker(HWND owner, HMENU bar, WPARAM armedKey)
    : owner_(owner), armedKey_(armedKey), altHeld_(GetKeyState(VK_MENU) < 0) {
  Level level;
  level.menu = bar;
  ClientToScreen(owner, &level.origin);
  level.origin.y -= GetSystemMetrics(SM_CYMENU);
  if (const Menu* menu = Lookup(bar)) {
    level.layout.items = LayOutBar(*menu);
  }
  levels_.push_back(level);
}

Tracker::~Tracker() {
  CloseDeeperThan(0);
}

bool Tracker::Choice(UINT* id) const {
  if (chosen_) {
    *id = chosenId_;
  }
  return chosen_;
}

const Level* Tracker::LevelOf(HWND popupWindow) const {
  for (const Level& level : levels_) {
    if (level.window != nullptr && level.window == popupWindow) {
      return &level;
    }
  }
  return nullptr;
}

const Level* Tracker::LevelOf(HMENU menu) const {
  for (const Level& level : levels_) {
    if (level.menu == menu) {
      return &level;
    }
  }
  return nullptr;
}

const Item* Tracker::ItemOf(size_t level, int index) const {
  const Menu* menu = level < levels_.size() ? Lookup(levels_[level].menu) : nullptr;
  if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size())) {
    return nullptr;
  }
  return &menu->items[static_cast<size_t>(index)];
}

Tracker::Hit Tracker::HitTest(POINT screen) const {
  for (size_t k = levels_.size(); k-- > 0;) {
    const Level& level = levels_[k];
    const POINT p{screen.x - level.origin.x, screen.y - level.origin.y};
    if (k > 0) {
      if (p.x >= 0 && p.y >= 0 && p.x < level.layout.size.cx && p.y < level.layout.size.cy) {
        return Hit{static_cast<int>(k), ItemAt(level.layout.items, p)};
      }
    } else if (const int item = ItemAt(level.layout.items, p); item >= 0) {
      return Hit{0, item};
    }
  }
  return Hit{};
}

void Tracker::Redraw(size_t level) {
  if (level == 0) {
    DrawMenuBar(owner_);
  } else {
    InvalidateRect(levels_[level].window, nullptr, FALSE);
    UpdateWindow(levels_[level].window);
  }
}

void Tracker::CloseDeeperThan(size_t level) {
  while (levels_.size() > level + 1) {
    HWND window = levels_.back().window;
    levels_.pop_back();
    DestroyWindow(window);
  }
}

void Tracker::Disarm() {
  armedKey_ = 0;
  altHeld_ = false;
  const Menu* bar = Lookup(levels_[0].menu);
  for (size_t i = 0; bar != nullptr && i < bar->items.size(); ++i) {
    if (!bar->items[i].IsSeparator()) {
      SelectBarItem(static_cast<int>(i), false, false);
      return;
    }
  }
  End();
}

void Tracker::SelectBarItem(int index, bool open, bool selectFirst) {
  if (!initSent_) {
    initSent_ = true;
    SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(levels_[0].menu), 0);
  }
  if (ended_ || !IsWindow(owner_)) {
    return;
  }
  if (index != levels_[0].selected || levels_.size() == 1) {
    CloseDeeperThan(0);
    levels_[0].selected = index;
    Redraw(0);
  }
  const Item* item = ItemOf(0, index);
  if (open && levels_.size() == 1 && item != nullptr && item->IsPopup() && item->IsEnabled()) {
    OpenPopup(0, selectFirst);
  }
}

void Tracker::Select(size_t level, int index) {
  if (levels_[level].selected == index) {
    return;
  }
  CloseDeeperThan(level);
  levels_[level].selected = index;
  Redraw(level);
}

void Tracker::Hover(size_t level, int index) {
  const Item* item = ItemOf(level, index);
  if (item == nullptr || item->IsSeparator()) {
    Select(level, -1);
    return;
  }
  Select(level, index);
  item = ItemOf(level, index);  // closing a deeper popup may have run window procedures
  if (Selectable(item) && item->IsPopup() && levels_.size() == level + 1) {
    OpenPopup(level, false);
  }
}

void Tracker::Activate(size_t level, int index) {
  const Item* item = ItemOf(level, index);
  if (!Selectable(item)) {
    return;
  }
  if (!item->IsPopup()) {
    Choose(item->id);
  } else if (levels_.size() > level + 1) {
    if (levels_[level + 1].selected < 0) {
      MoveSelection(level + 1, 1);
    }
  } else {
    OpenPopup(level, true);
  }
}

void Tracker::OpenPopup(size_t level, bool selectFirst) {
  const int index = levels_[level].selected;
  const Item* item = ItemOf(level, index);
  if (item == nullptr || !item->IsPopup()) {
    return;
  }
  HMENU popup = item->popup;
  SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
              MAKELPARAM(static_cast<WORD>(index), 0));
  // The window procedure may have ended the menu or changed it meanwhile.
  item = ItemOf(level, index);
  const Menu* menu = Lookup(popup);
  if (ended_ || !IsWindow(owner_) || levels_.size() != level + 1 ||
      levels_[level].selected != index || item == nullptr || item->popup != popup ||
      menu == nullptr) {
    return;
  }
  Level opened;
  opened.menu = popup;
  opened.layout = LayOutPopup(*menu);
  opened.origin = PlacePopup(level, index, opened.layout.size);
  opened.window = CreatePopupWindow(owner_, opened.origin, opened.layout.size);
  levels_.push_back(opened);
  if (selectFirst) {
    MoveSelection(level + 1, 1);
  }
  ShowWindow(opened.window, SW_SHOWNOACTIVATE);
  UpdateWindow(opened.window);
}

// Under a bar item, or beside a popup item; moved back onto the screen where it would leave it.
POINT Tracker::PlacePopup(size_t parent, int index, SIZE size) const {
  const Level& from = levels_[parent];
  const RECT& item = from.layout.items[static_cast<size_t>(index)];
  POINT at;
  if (parent == 0) {
    at = POINT{from.origin.x + item.left, from.origin.y + GetSystemMetrics(SM_CYMENU)};
  } else {
    at = POINT{from.origin.x + item.right, from.origin.y + item.top - kPopupBorder};
  }
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (at.x + size.cx > screenWidth) {
    at.x = parent == 0 ? screenWidth - size.cx : from.origin.x - size.cx;
  }
  at.y = std::min(at.y, screenHeight - size.cy);
  return POINT{std::max(at.x, 0), std::max(at.y, 0)};
}

void Tracker::MoveBar(int direction) {
  const Menu* bar = Lookup(levels_[0].menu);
  const int count = bar != nullptr ? static_cast<int>(bar->items.size()) : 0;
  int index = levels_[0].selected;
  for (int step = 0; step < count; ++step) {
    index = (index + direction + count) % count;
    if (!bar->items[static_cast<size_t>(index)].IsSeparator()) {
      SelectBarItem(index, levels_.size() > 1, true);
      return;
    }
  }
}

void Tracker::MoveSelection(size_t level, int direction) {
  const Menu* menu = Lookup(levels_[level].menu);
  const int count = menu != nullptr ? static_cast<int>(menu->items.size()) : 0;
  int index = levels_[level].selected;
  if (index < 0) {
    index = direction > 0 ? -1 : count;
  }
  for (int step = 0; step < count; ++step) {
    index = (index + direction + count) % count;
    if (Selectable(ItemOf(level, index))) {
      Select(level, index);
      return;
    }
  }
}

void Tracker::Choose(UINT id) {
  chosen_ = true;
  chosenId_ = id;
  End();
}

void Tracker::End() {
  if (ended_) {
    return;
  }
  ended_ = true;
  CloseDeeperThan(0);
  levels_[0].selected = -1;
  if (IsWindow(owner_)) {
    Redraw(0);
  }
}

void Tracker::Mouse(MouseAction action, POINT screen) {
  const bool wasDown = buttonDown_;
  buttonDown_ = action == MouseAction::Down || (action == MouseAction::Move && buttonDown_);
  const Hit hit = HitTest(screen);
  const bool popupOpen = levels_.size() > 1;
  if (hit.level < 0) {
    if (action == MouseAction::Down || (action == MouseAction::Up && wasDown)) {
      End();
    } else if (action == MouseAction::Move && popupOpen) {
      Select(levels_.size() - 1, -1);
    }
    return;
  }
  if (hit.level == 0) {
    const bool sameItem = hit.item == levels_[0].selected;
    if (action == MouseAction::Down && sameItem && popupOpen) {
      End();
    } else if (action == MouseAction::Down ||
               (action == MouseAction::Move && !sameItem && (popupOpen || buttonDown_))) {
      SelectBarItem(hit.item, true, false);
    } else if (action == MouseAction::Up && sameItem) {
      const Item* item = ItemOf(0, hit.item);
      if (Selectable(item) && !item->IsPopup()) {
        Choose(item->id);
      }
    }
    return;
  }
  if (hit.item < 0) {
    return;  // the popup's frame
  }
  const auto level = static_cast<size_t>(hit.level);
  if (action != MouseAction::Up) {
    Hover(level, hit.item);
    return;
  }
  const Item* item = ItemOf(level, hit.item);
  if (Selectable(item) && !item->IsPopup()) {
    Choose(item->id);
  }
}

void Tracker::Key(WPARAM key) {
  const size_t deepest = levels_.size() - 1;
  switch (key) {
    case VK_MENU:
      if (!altHeld_) {
        End();
      }
      return;
    case VK_F10:
      End();
      return;
    case VK_ESCAPE:
      if (deepest > 0) {
        CloseDeeperThan(deepest - 1);
      } else {
        End();
      }
      return;
    case VK_LEFT:
      if (deepest > 1) {
        CloseDeeperThan(deepest - 1);
      } else {
        MoveBar(-1);
      }
      return;
    case VK_RIGHT: {
      const Item* item = deepest > 0 ? ItemOf(deepest, levels_[deepest].selected) : nullptr;
      if (Selectable(item) && item->IsPopup()) {
        OpenPopup(deepest, true);
      } else {
        MoveBar(1);
      }
      return;
    }
    case VK_UP:
    case VK_DOWN:
      if (deepest == 0) {
        SelectBarItem(levels_[0].selected, true, true);
      } else {
        MoveSelection(deepest, key == static_cast<WPARAM>(VK_DOWN) ? 1 : -1);
      }
      return;
    case VK_RETURN:
      Activate(deepest, levels_[deepest].selected);
      return;
    default:
      break;
  }
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    Mnemonic(LowerAscii(static_cast<char>(key)));
  }
}

void Tracker::KeyUp(WPARAM key) {
  if (key == static_cast<WPARAM>(VK_MENU)) {
    altHeld_ = false;
  }
}

void Tracker::Mnemonic(char c) {
  c = LowerAscii(c);
  const size_t deepest = levels_.size() - 1;
  const Menu* menu = Lookup(levels_[deepest].menu);
  std::vector<int> matches;
  for (size_t i = 0; menu != nullptr && i < menu->items.size(); ++i) {
    const Item& item = menu->items[i];
    if (!item.IsSeparator() && MnemonicOf(item.text) == c) {
      matches.push_back(static_cast<int>(i));
    }
  }
  if (matches.empty()) {
    MessageBeep(0);
    return;
  }
  if (matches.size() > 1) {
    // Several items share the letter: each press selects the next of them, choosing none.
    const int current = levels_[deepest].selected;
    auto next = std::find_if(matches.begin(), matches.end(), [&](int i) { return i > current; });
    const int index = next != matches.end() ? *next : matches.front();
    if (deepest == 0) {
      SelectBarItem(index, levels_.size() > 1, true);
    } else {
      Select(deepest, index);
    }
    return;
  }
  const int index = matches.front();
  if (deepest == 0) {
    SelectBarItem(index, true, true);
  } else {
    Select(deepest, index);
  }
  if (!Selectable(ItemOf(deepest, index))) {
    MessageBeep(0);
    return;
  }
  Activate(deepest, index);
}

}  // namespace menus
