// The state of an open menu: the bar of the window and the chain of popups opened from it, what
// is selected in each, and how mouse and keyboard input move through them. The menu loop feeds
// it input until it has ended; it opens and closes the popup windows itself.
#pragma once

#include <vector>

#include "platform/types.h"
#include "platform/user/menu_layout.h"

namespace menus {

enum class MouseAction { Move, Down, Up };

// Level 0 is the bar; level k + 1 is the popup of the selected item of level k.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;  // the popup window; null for the bar
  POINT origin;           // the screen position of the level's (0, 0)
  PopupLayout layout;     // for the bar only the item rectangles
  int selected = -1;
};

class Tracker {
 public:
  // armedKey: VK_MENU or VK_F10 when that key's press started the menu, which then shows
  // nothing until the key is released; 0 otherwise.
  Tracker(HWND owner, HMENU bar, WPARAM armedKey);
  ~Tracker();
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  HWND owner() const { return owner_; }
  bool ended() const { return ended_; }
  WPARAM armedKey() const { return armedKey_; }
  // The armed key was released: the first item of the bar is selected.
  void Disarm();
  // The command chosen, if the menu ended with a choice.
  bool Choice(UINT* id) const;
  int BarSelection() const { return levels_[0].selected; }
  const Level* LevelOf(HWND popupWindow) const;
  const Level* LevelOf(HMENU menu) const;

  // open: also open the item's popup; selectFirst: and select its first selectable item.
  void SelectBarItem(int index, bool open, bool selectFirst);
  void Mouse(MouseAction action, POINT screen);
  void Key(WPARAM key);
  void KeyUp(WPARAM key);
  // A mnemonic letter typed at the deepest level.
  void Mnemonic(char c);
  void End();

 private:
  struct Hit {
    int level = -1;
    int item = -1;
  };

  const Item* ItemOf(size_t level, int index) const;
  Hit HitTest(POINT screen) const;
  void Select(size_t level, int index);
  void Hover(size_t level, int index);
  void Activate(size_t level, int index);
  void OpenPopup(size_t level, bool selectFirst);
  POINT PlacePopup(size_t parent, int index, SIZE size) const;
  void CloseDeeperThan(size_t level);
  void MoveBar(int direction);
  void MoveSelection(size_t level, int direction);
  void Choose(UINT id);
  void Redraw(size_t level);

  HWND owner_;
  std::vector<Level> levels_;
  WPARAM armedKey_;
  bool altHeld_;  // Alt is down since before the menu started; its repeats are not presses
  bool initSent_ = false;
  bool buttonDown_ = false;
  bool ended_ = false;
  bool chosen_ = false;
  UINT chosenId_ = 0;
};

}  // namespace menus
