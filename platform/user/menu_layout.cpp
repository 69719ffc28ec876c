/*
 * Lays out menu bars and popups by measuring item text in the system font on a temporary memory
 * DC. Bar items run left to right, each as wide as its text plus padding. Popup items stack
 * downward, all sharing one width made from the widest label, the widest tab part and the fixed
 * columns. ItemAt hit-tests a point against either list of rectangles. Nothing is cached, so each
 * layout call measures again.
 */
#include "platform/user/menu_layout.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace menus {
namespace {

// A memory DC with the system font, for measuring where no paint DC is at hand.
class MeasuringDC {
 public:
  // Copying is deleted so that the single DC is deleted only once, by the destructor.
  MeasuringDC() : dc_(CreateCompatibleDC(nullptr)) {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  }
  ~MeasuringDC() { DeleteDC(dc_); }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;

  // The width of text as a menu shows it: "&&" as one '&', other '&' marks take no room.
  int Width(const std::string& text) const {
    if (text.empty()) {
      return 0;
    }
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only measures, growing r from the origin; nothing is drawn.
    DrawText(dc_, text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right - r.left;
  }

 private:
  HDC dc_;
};

}  // namespace

std::vector<RECT> LayOutBar(const Menu& menu) {
  MeasuringDC measure;
  // One pixel less than SM_CYMENU leaves room for the bar's bottom line.
  const int height = GetSystemMetrics(SM_CYMENU) - 1;
  std::vector<RECT> rects;
  int x = 0;
  for (const Item& item : menu.items) {
    // A bar separator is only a gap. Text 40 pixels wide gives an item 56 wide.
    const int width = item.IsSeparator() ? kBarItemPad : measure.Width(item.text) + 2 * kBarItemPad;
    rects.push_back(RECT{x, 0, x + width, height});
    x += width;
  }
  return rects;
}

PopupLayout LayOutPopup(const Menu& menu) {
  MeasuringDC measure;
  int labelWidth = 0;
  int shortcutWidth = 0;
  for (const Item& item : menu.items) {
    if (item.IsSeparator()) {
      continue;
    }
    std::string label;
    std::string shortcut;
    SplitAtTab(item.text, &label, &shortcut);
    labelWidth = std::max(labelWidth, measure.Width(label));
    shortcutWidth = std::max(shortcutWidth, measure.Width(shortcut));
  }
  // For example, a label of 60 and a shortcut of 40 give 16 + 60 + 16 + 40 + 16 = 148, so size.cx
  // is 150.
  const int inner =
      kCheckColumn + labelWidth + (shortcutWidth > 0 ? kTabGap + shortcutWidth : 0) + kArrowColumn;
  PopupLayout layout;
  layout.size.cx = inner + 2 * kPopupBorder;
  int y = kPopupBorder;
  for (const Item& item : menu.items) {
    // For example, item, separator, item gives y = 1 + 18 + 8 + 18 = 45 and size.cy = 46.
    const int height = item.IsSeparator() ? kSeparatorHeight : kItemHeight;
    layout.items.push_back(RECT{kPopupBorder, y, kPopupBorder + inner, y + height});
    y += height;
  }
  layout.size.cy = y + kPopupBorder;
  return layout;
}

void SplitAtTab(const std::string& text, std::string* label, std::string* shortcut) {
  // Without a tab, substr(0, npos) gives the whole text as the label.
  const size_t tab = text.find('\t');
  *label = text.substr(0, tab);
  *shortcut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

int ItemAt(const std::vector<RECT>& rects, POINT point) {
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT& r = rects[i];
    // Right and bottom edges are exclusive, and the first rectangle that matches wins.
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace menus
