// The scroller of a window with scroll bars: it keeps the scroll position in units of a fixed
// number of pixels, answers the scroll bar messages, and shifts the drawing origin before each
// paint so the window draws in the coordinates of its whole content. All values are plain int.
#pragma once

#include "platform/types.h"

class Window;

class Scroller {
 public:
  // Units are pixels per step (at least 1); the range is the largest position, in units.
  Scroller(Window* window, int unitX, int unitY, int rangeX, int rangeY);

  SIZE Units() const { return {unitX_, unitY_}; }
  SIZE Range() const { return {rangeX_, rangeY_}; }
  POINT Position() const { return {posX_, posY_}; }
  // The units of a page: (client size + 1) div unit - 1, never below 0.
  SIZE Page() const { return {pageX_, pageY_}; }

  // Negative ranges count as 0. A position beyond the new range moves back to its end.
  void SetRange(int rangeX, int rangeY);
  // Positions are kept within 0 .. range. A change moves the bars and repaints the window at once.
  void ScrollTo(int x, int y);

  // The scroll bar codes of WM_HSCROLL and WM_VSCROLL: a line is one unit, a page is the page
  // size (at least one unit), thumb tracking and the thumb's final position scroll to the thumb.
  void HScroll(UINT code, int thumbPosition);
  void VScroll(UINT code, int thumbPosition);

  // Whether a rectangle of the content, in units, reaches into the view:
  // x + w >= posX, y + h >= posY, posX + pageX > x and posY + pageY > y.
  bool IsVisibleRect(int x, int y, int w, int h) const;

  // Moves the device context's origin to -unit * position.
  void BeginView(HDC dc) const;

  // Recomputes the page from the window's client area.
  void UpdatePage();
  // Brings the bars and the page in line once the window exists.
  void WindowCreated();

 private:
  static int NextPosition(UINT code, int thumbPosition, int position, int page, int range);
  void UpdateBars(bool ranges);
  HWND Handle() const;

  Window* window_;
  int unitX_;
  int unitY_;
  int rangeX_ = 0;
  int rangeY_ = 0;
  int posX_ = 0;
  int posY_ = 0;
  int pageX_ = 0;
  int pageY_ = 0;
};
