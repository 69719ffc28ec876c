// Where the items of a menu bar and of a popup menu lie, in the Windows 3.1 look: the system
// font, items of 18 pixels, a check-mark column on the left of a popup and an arrow column on its
// right, the text after a tab right-aligned.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/menu_model.h"

namespace menus {

constexpr int kBarItemPad = 8;       // blank on each side of a bar item's text
constexpr int kPopupBorder = 1;      // the black frame of a popup
constexpr int kItemHeight = 18;      // a text item of a popup
constexpr int kSeparatorHeight = 8;  // a separator, its line in the middle
constexpr int kCheckColumn = 16;     // left of a popup item's text
constexpr int kArrowColumn = 16;     // right of the text, where a submenu's arrow goes
constexpr int kTabGap = 16;          // at least this much between the text and the part after a tab

// Bar items left to right from (0, 0); each as high as the bar without its bottom line.
std::vector<RECT> LayOutBar(const Menu& menu);

struct PopupLayout {
  SIZE size;                // the whole popup with its frame
  std::vector<RECT> items;  // one per item, popup coordinates
};
PopupLayout LayOutPopup(const Menu& menu);

// "Open\tCtrl+O" into "Open" and "Ctrl+O"; the second part is empty without a tab.
void SplitAtTab(const std::string& text, std::string* label, std::string* shortcut);

// -1 when no rectangle holds the point.
int ItemAt(const std::vector<RECT>& rects, POINT point);

}  // namespace menus
