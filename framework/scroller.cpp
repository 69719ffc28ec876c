/*
 * Keeps scroll positions within 0 to the range, in units. Every position change, from HScroll,
 * VScroll or SetRange, goes through ScrollTo, which moves the bars and repaints the whole window.
 * Bars and page are touched only while the window exists, so WindowCreated must bring them in line
 * afterwards. BeginView moves the drawing origin back by unit times position.
 */
#include "framework/scroller.h"

#include <algorithm>

#include "framework/window.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace {

int ClampToRange(int value, int range) {
  return std::clamp(value, 0, range);
}

}  // namespace

Scroller::Scroller(Window* window, int unitX, int unitY, int rangeX, int rangeY)
    : window_(window), unitX_(std::max(unitX, 1)), unitY_(std::max(unitY, 1)) {
  rangeX_ = std::max(rangeX, 0);
  rangeY_ = std::max(rangeY, 0);
}

void Scroller::SetRange(int rangeX, int rangeY) {
  rangeX_ = std::max(rangeX, 0);
  rangeY_ = std::max(rangeY, 0);
  UpdateBars(true);
  // The bars get the new ranges first, then ScrollTo pulls a position beyond them back to the end.
  ScrollTo(posX_, posY_);
}

void Scroller::ScrollTo(int x, int y) {
  x = ClampToRange(x, rangeX_);
  y = ClampToRange(y, rangeY_);
  // An unchanged position costs no repaint. Without a window the position is still stored.
  if (x == posX_ && y == posY_) {
    return;
  }
  posX_ = x;
  posY_ = y;
  HWND hwnd = Handle();
  if (hwnd == nullptr) {
    return;
  }
  UpdateBars(false);
  // The whole content moves, so all of it is painted again, at once: a dragged thumb moves it.
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

void Scroller::HScroll(UINT code, int thumbPosition) {
  // For example, pageX 10 with SB_PAGEDOWN at position 95 gives 105, which is clamped to a range
  // of 100.
  ScrollTo(NextPosition(code, thumbPosition, posX_, pageX_, rangeX_), posY_);
}

void Scroller::VScroll(UINT code, int thumbPosition) {
  ScrollTo(posX_, NextPosition(code, thumbPosition, posY_, pageY_, rangeY_));
}

bool Scroller::IsVisibleRect(int x, int y, int w, int h) const {
  return x + w >= posX_ && y + h >= posY_ && posX_ + pageX_ > x && posY_ + pageY_ > y;
}

void Scroller::BeginView(HDC dc) const {
  // For example, unit 8 and position 3 put the origin at -24, so content x 24 is drawn at the
  // client's left edge.
  SetViewportOrgEx(dc, -unitX_ * posX_, -unitY_ * posY_, nullptr);
}

void Scroller::UpdatePage() {
  HWND hwnd = Handle();
  if (hwnd == nullptr) {
    return;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  // For example, a client 640 pixels wide with unit 8 gives 641 / 8 - 1 = 79.
  pageX_ = std::max((client.right - client.left + 1) / unitX_ - 1, 0);
  pageY_ = std::max((client.bottom - client.top + 1) / unitY_ - 1, 0);
}

void Scroller::WindowCreated() {
  UpdateBars(true);
  UpdatePage();
}

int Scroller::NextPosition(UINT code, int thumbPosition, int position, int page, int range) {
  // A page of 0 still moves page up and page down by one unit.
  int step = std::max(page, 1);
  switch (code) {
    case SB_LINEUP:
      return position - 1;
    case SB_LINEDOWN:
      return position + 1;
    case SB_PAGEUP:
      return position - step;
    case SB_PAGEDOWN:
      return position + step;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return thumbPosition;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return range;
    default:
      return position;
  }
}

void Scroller::UpdateBars(bool ranges) {
  HWND hwnd = Handle();
  if (hwnd == nullptr) {
    return;
  }
  // The bars the window was made with: a bar hidden by an empty range comes back with a range.
  DWORD style = window_->Attributes().style;
  if ((style & WS_HSCROLL) != 0) {
    if (ranges) {
      // The range is set without a redraw; the position call that follows redraws the bar once.
      SetScrollRange(hwnd, SB_HORZ, 0, rangeX_, FALSE);
    }
    SetScrollPos(hwnd, SB_HORZ, posX_, TRUE);
  }
  if ((style & WS_VSCROLL) != 0) {
    if (ranges) {
      SetScrollRange(hwnd, SB_VERT, 0, rangeY_, FALSE);
    }
    SetScrollPos(hwnd, SB_VERT, posY_, TRUE);
  }
}

HWND Scroller::Handle() const {
  return window_->Handle();
}
