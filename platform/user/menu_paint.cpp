/*
 * Paints a menu bar or a popup with GDI, using a Menu and the rectangles already laid out for its
 * items. Each paint wraps its work in a SavedDC, so the system font and transparent background
 * mode it selects are undone on return. The bar draws a flat fill plus the selected item's
 * highlight. The popup adds a frame, check ticks, separators, right-aligned shortcut text and
 * submenu arrows. Every brush and pen is created per call and deleted before its helper returns.
 */
#include "platform/user/menu_paint.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace menus {
namespace {

// The DC state of one paint, restored when the paint ends.
class SavedDC {
 public:
  // saved_ is taken before the font and mode are set, so RestoreDC undoes both; members initialize
  // in declaration order, so dc_ is ready first.
  explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc_, TRANSPARENT);
  }
  ~SavedDC() { RestoreDC(dc_, saved_); }
  // A copy would restore the same saved state twice.
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// A fresh brush per fill, deleted right after use.
void Fill(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

struct ItemColors {
  COLORREF background;
  COLORREF text;
};

// A disabled item keeps the highlight background when selected, but its text is always the gray
// color.
ItemColors ColorsOf(const Item& item, bool selected) {
  ItemColors colors{GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU),
                    GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)};
  if (!item.IsEnabled()) {
    colors.text = GetSysColor(COLOR_GRAYTEXT);
  }
  return colors;
}

// Empty text draws nothing. Text is single-line and vertically centred, and align picks the
// horizontal placement.
void DrawLabel(HDC dc, const std::string& text, RECT rect, UINT align) {
  if (!text.empty()) {
    DrawText(dc, text.data(), static_cast<int>(text.size()), &rect,
             DT_SINGLELINE | DT_VCENTER | align);
  }
}

// A tick in the check-mark column, two pixels thick.
void DrawCheck(HDC dc, const RECT& item, COLORREF color) {
  // Two polylines one pixel apart give the thickness. For an item spanning rows 0 to 20, mid is 10
  // and the points are (x,10), (x+3,13), (x+10,6), then each is repeated one row lower.
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  const int x = item.left + 3;
  const int mid = (item.top + item.bottom) / 2;
  for (int dy = 0; dy < 2; ++dy) {
    const POINT tick[] = {{x, mid + dy}, {x + 3, mid + 3 + dy}, {x + 10, mid - 4 + dy}};
    Polyline(dc, tick, 3);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The arrow of an item that opens a submenu: a small triangle pointing right.
void DrawArrow(HDC dc, const RECT& item, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // The tip sits 6 pixels in from the right edge; the triangle is 4 wide and 8 tall, outlined with
  // the pen and filled with the brush.
  const int tip = item.right - 6;
  const int mid = (item.top + item.bottom) / 2;
  const POINT arrow[] = {{tip - 4, mid - 4}, {tip, mid}, {tip - 4, mid + 4}};
  Polygon(dc, arrow, 3);
  // The old objects are selected back first, so neither new object is still in the DC when it is
  // deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// A one-pixel line across the item at its vertical middle.
void DrawSeparator(HDC dc, const RECT& item) {
  const int mid = (item.top + item.bottom) / 2;
  Fill(dc, RECT{item.left, mid, item.right, mid + 1}, GetSysColor(COLOR_MENUTEXT));
}

}  // namespace

void PaintBar(HDC dc, const Menu& menu, const RECT& bar, const std::vector<RECT>& items,
              int selected) {
  SavedDC saved(dc);
  // Clipping keeps item text from spilling outside the bar.
  IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
  // The bottom row is left for the frame-coloured line drawn next.
  Fill(dc, RECT{bar.left, bar.top, bar.right, bar.bottom - 1}, GetSysColor(COLOR_MENU));
  Fill(dc, RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, GetSysColor(COLOR_WINDOWFRAME));
  // Stops at the shorter of items and rects, so a layout out of step with the menu paints only the
  // common part.
  for (size_t i = 0; i < menu.items.size() && i < items.size(); ++i) {
    const Item& item = menu.items[i];
    if (item.IsSeparator()) {
      continue;
    }
    // Bar rectangles are relative to the bar's top-left and are offset here; a selected value of
    // -1 matches no index.
    const RECT rect{bar.left + items[i].left, bar.top + items[i].top, bar.left + items[i].right,
                    bar.top + items[i].bottom};
    const ItemColors colors = ColorsOf(item, static_cast<int>(i) == selected);
    if (static_cast<int>(i) == selected) {
      Fill(dc, rect, colors.background);
    }
    SetTextColor(dc, colors.text);
    DrawLabel(dc, item.text, rect, DT_CENTER);
  }
}

void PaintPopup(HDC dc, const Menu& menu, const PopupLayout& layout, int selected) {
  SavedDC saved(dc);
  // A popup paints at its window's origin. The whole window is filled with the frame colour, then
  // inset by kPopupBorder with the menu colour, which leaves the border.
  const RECT whole{0, 0, layout.size.cx, layout.size.cy};
  Fill(dc, whole, GetSysColor(COLOR_WINDOWFRAME));
  Fill(dc,
       RECT{kPopupBorder, kPopupBorder, whole.right - kPopupBorder, whole.bottom - kPopupBorder},
       GetSysColor(COLOR_MENU));
  // Unlike the bar, popup rectangles are used as given, with no offset.
  for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
    const Item& item = menu.items[i];
    const RECT& rect = layout.items[i];
    if (item.IsSeparator()) {
      DrawSeparator(dc, rect);
      continue;
    }
    const bool isSelected = static_cast<int>(i) == selected;
    const ItemColors colors = ColorsOf(item, isSelected);
    if (isSelected) {
      Fill(dc, rect, colors.background);
    }
    if (item.flags & MF_CHECKED) {
      DrawCheck(dc, rect, colors.text);
    }
    std::string label;
    std::string shortcut;
    // The label is drawn left-aligned and the shortcut right-aligned in the same text rectangle.
    SplitAtTab(item.text, &label, &shortcut);
    SetTextColor(dc, colors.text);
    // The text rectangle starts after the check column and ends before the arrow column, so
    // neither the tick nor the arrow overlaps text.
    const RECT textRect{rect.left + kCheckColumn, rect.top, rect.right - kArrowColumn, rect.bottom};
    DrawLabel(dc, label, textRect, DT_LEFT);
    DrawLabel(dc, shortcut, textRect, DT_RIGHT);
    if (item.IsPopup()) {
      DrawArrow(dc, rect, colors.text);
    }
  }
}

}  // namespace menus
