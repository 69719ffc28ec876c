// The scroll bars of a window: their state, their look, and the mouse on them. A press on an arrow
// sends SB_LINEUP/SB_LINEDOWN, in the trough SB_PAGEUP/SB_PAGEDOWN; dragging the thumb sends
// SB_THUMBTRACK whenever its position changes and SB_THUMBPOSITION at the release; every press
// ends with SB_ENDSCROLL at the release. The layer never moves the position itself: the window
// answers with SetScrollPos.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/user/look.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// The one press in progress across all windows and bars; a null window means none. Layout and
// painting read it, so a dragged thumb is drawn where the mouse put it, not where the position
// says.
struct Tracking {
  HWND window = nullptr;
  int bar = SB_VERT;
  Part part = Part::None;
  int grab = 0;        // where in the thumb it was taken
  int thumbStart = 0;  // where the dragged thumb is, along the bar from its start
  int position = 0;    // the position the dragged thumb stands for
};

Tracking& Track() {
  static Tracking tracking;
  return tracking;
}

// A bar laid out along its length: the arrows at both ends, the trough between them and the thumb
// travelling in the trough. Offsets count from the start of the bar.
struct Layout {
  RECT bar;  // window coordinates
  bool vertical = true;
  int length = 0;
  int arrow = 0;
  int troughStart = 0;
  int travel = -1;  // how far the thumb can move; negative: no thumb
  int thumbStart = 0;
  int thumb = 0;
};

ScrollBarState& StateOf(Window& w, int bar) {
  return bar == SB_VERT ? w.vbar : w.hbar;
}

// Maps the position to a pixel offset in the travel, rounding to nearest: range 0..100, position
// 50, travel 40 gives (50*40+50)/100 = 20. An empty or reversed range, or no travel, puts the
// thumb at the start.
int ThumbOffset(const ScrollBarState& s, int travel) {
  std::int64_t span = static_cast<std::int64_t>(s.maximum) - s.minimum;
  if (span <= 0 || travel <= 0) {
    return 0;
  }
  return static_cast<int>(
      ((static_cast<std::int64_t>(s.position) - s.minimum) * travel + span / 2) / span);
}

// The inverse of ThumbOffset, rounding to nearest: offset 20 of travel 40 over range 0..100 gives
// (20*100+20)/40 = 50. The product is taken in 64 bits because span is 64-bit.
int PositionAt(const ScrollBarState& s, int offset, int travel) {
  std::int64_t span = static_cast<std::int64_t>(s.maximum) - s.minimum;
  if (travel <= 0) {
    return s.minimum;
  }
  return static_cast<int>(s.minimum + (offset * span + travel / 2) / travel);
}

// Arrows are as long as the bar is thick but shrink to half the length on a short bar. A thumb
// exists only for a non-empty range while IsEnabledChain holds; while it is dragged, its place
// comes from the tracking record.
Layout LayoutOf(Window& w, int bar) {
  Layout l;
  l.bar = ScrollBarRectInWindow(w, bar);
  l.vertical = bar == SB_VERT;
  l.length = l.vertical ? l.bar.bottom - l.bar.top : l.bar.right - l.bar.left;
  int thickness = l.vertical ? l.bar.right - l.bar.left : l.bar.bottom - l.bar.top;
  l.arrow = std::min(thickness, l.length / 2);
  l.troughStart = l.arrow;
  l.thumb = l.vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB);
  const ScrollBarState& s = StateOf(w, bar);
  if (s.maximum > s.minimum && IsEnabledChain(w)) {
    // A bar 100 long with 16-pixel arrows and a 16-pixel thumb gives travel 100 - 32 - 16 = 52.
    l.travel = l.length - 2 * l.arrow - l.thumb;
  }
  Tracking& t = Track();
  if (t.window == w.handle && t.bar == bar && t.part == Part::Thumb) {
    l.thumbStart = t.thumbStart;
  } else {
    l.thumbStart = l.troughStart + ThumbOffset(s, l.travel);
  }
  return l;
}

// A stretch along the bar as a rectangle in window coordinates.
RECT Along(const Layout& l, int from, int to) {
  if (l.vertical) {
    return RECT{l.bar.left, l.bar.top + from, l.bar.right, l.bar.top + to};
  }
  return RECT{l.bar.left + from, l.bar.top, l.bar.left + to, l.bar.bottom};
}

// Arrows are tested first, so they respond even when there is no thumb; without a thumb the trough
// does nothing.
Part PartAt(const Layout& l, int offset) {
  if (offset < l.arrow) {
    return Part::LineUp;
  }
  if (offset >= l.length - l.arrow) {
    return Part::LineDown;
  }
  if (l.travel < 0) {
    return Part::None;
  }
  if (offset < l.thumbStart) {
    return Part::PageUp;
  }
  return offset < l.thumbStart + l.thumb ? Part::Thumb : Part::PageDown;
}

// The offset along the bar of a screen point.
int OffsetAlong(const Window& w, const Layout& l, POINT screen) {
  POINT origin = WindowOriginOnScreen(w);
  return l.vertical ? screen.y - origin.y - l.bar.top : screen.x - origin.x - l.bar.left;
}

void SendScroll(HWND h, int bar, UINT code, int position) {
  SendMessage(h, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeScrollWParam(code, position), 0);
}

// Paints only the bar straight onto the surface, clipped to the parents, then marks that area of
// the top-level window for presenting. Hidden windows and empty bar rects are skipped.
void RepaintBar(HWND h, int bar) {
  Window* w = Find(h);
  if (w == nullptr || !IsShowing(*w)) {
    return;
  }
  RECT r = ScrollBarRectInWindow(*w, bar);
  if (IsRectEmpty(&r)) {
    return;
  }
  POINT origin = WindowOriginInSurface(*w);
  RECT inSurface = r;
  OffsetRect(&inSurface, origin.x, origin.y);
  RECT clip = ClipToParents(*w, inSurface);
  HDC dc = MakeSurfaceDC(*w, origin, clip);
  if (dc == nullptr) {
    return;
  }
  PaintScrollBar(*w, dc, bar);
  gdi::DeleteSurfaceDC(dc);
  MarkPresent(*TopLevelOf(w), clip);
}

DWORD StyleBit(int bar) {
  return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Shows or hides a bar; the client area changes with it.
void SetBarShown(HWND h, int bar, bool show) {
  // Returns early when the bar is already in the wanted state, so no frame change happens. The
  // client size is taken before the style changes and handed to FrameChanged.
  Window* w = Find(h);
  if (w == nullptr || ((w->style & StyleBit(bar)) != 0) == show) {
    return;
  }
  SIZE before = ClientSize(*w);
  if (show) {
    w->style |= StyleBit(bar);
  } else {
    w->style &= ~StyleBit(bar);
    // Hiding a bar that is being pressed drops the press, so a later release sends nothing for a
    // bar that is gone.
    if (Track().window == h && Track().bar == bar) {
      Track() = Tracking{};
    }
  }
  FrameChanged(h, before);
}

}  // namespace

void PaintScrollBar(Window& w, HDC dc, int bar) {
  Layout l = LayoutOf(w, bar);
  if (IsRectEmpty(&l.bar)) {
    return;
  }
  // Black underneath; the trough is inset one pixel across the bar, which leaves black edges along
  // its sides.
  FillWithStock(dc, l.bar, BLACK_BRUSH);
  RECT trough = Along(l, l.arrow, l.length - l.arrow);
  if (l.vertical) {
    InflateRect(&trough, -1, 0);
  } else {
    InflateRect(&trough, 0, -1);
  }
  FillWithStock(dc, trough, LTGRAY_BRUSH);
  RECT first = Along(l, 0, l.arrow);
  RECT last = Along(l, l.length - l.arrow, l.length);
  Tracking& t = Track();
  bool tracked = t.window == w.handle && t.bar == bar;
  DrawButtonFace(dc, first, tracked && t.part == Part::LineUp, false);
  DrawButtonFace(dc, last, tracked && t.part == Part::LineDown, false);
  DrawArrow(dc, first, l.vertical ? 0 : 2);
  DrawArrow(dc, last, l.vertical ? 1 : 3);
  if (l.travel >= 0) {
    DrawButtonFace(dc, Along(l, l.thumbStart, l.thumbStart + l.thumb), false, false);
  }
}

// Records the part that was hit, where inside the thumb it was grabbed and the current position.
// For arrows and trough it sends the line or page message at once, then repaints so a pressed
// arrow shows. Nothing starts on a disabled window or a dead trough.
void StartScrollTracking(HWND handle, int bar, POINT screen) {
  Window* w = Find(handle);
  if (w == nullptr || !IsEnabledChain(*w)) {
    return;
  }
  Layout l = LayoutOf(*w, bar);
  int offset = OffsetAlong(*w, l, screen);
  Part part = PartAt(l, offset);
  if (part == Part::None) {
    return;
  }
  Tracking& t = Track();
  t = Tracking{handle, bar, part, offset - l.thumbStart, l.thumbStart, StateOf(*w, bar).position};
  int position = t.position;
  switch (part) {
    case Part::LineUp:
      SendScroll(handle, bar, SB_LINEUP, position);
      break;
    case Part::LineDown:
      SendScroll(handle, bar, SB_LINEDOWN, position);
      break;
    case Part::PageUp:
      SendScroll(handle, bar, SB_PAGEUP, position);
      break;
    case Part::PageDown:
      SendScroll(handle, bar, SB_PAGEDOWN, position);
      break;
    default:
      break;
  }
  RepaintBar(handle, bar);
}

bool ScrollTrackingActive() {
  return Track().window != nullptr;
}

// A thumb drag sends SB_THUMBTRACK only when the derived position changes. At the release it sends
// SB_THUMBPOSITION with the last tracked position, then SB_ENDSCROLL with the window's actual
// position. Returns false when the window is gone.
bool TrackScrollMouse(POINT screen, bool buttonUp) {
  Tracking& t = Track();
  HWND h = t.window;
  int bar = t.bar;
  Window* w = Find(h);
  if (w == nullptr) {
    t = Tracking{};
    return false;
  }
  if (t.part == Part::Thumb) {
    Layout l = LayoutOf(*w, bar);
    // With troughStart 16, travel 52, grab 5 and the pointer at 90: 85 clamps to 68. The max(0,
    // ...) keeps the range valid when there is no travel.
    int start = std::clamp(OffsetAlong(*w, l, screen) - t.grab, l.troughStart,
                           l.troughStart + std::max(0, l.travel));
    int position = PositionAt(StateOf(*w, bar), start - l.troughStart, l.travel);
    t.thumbStart = start;
    if (position != t.position) {
      t.position = position;
      SendScroll(h, bar, SB_THUMBTRACK, position);
    }
    RepaintBar(h, bar);
  }
  // The record is read again because the SB_THUMBTRACK handler, sent synchronously, may have
  // stopped or replaced the press.
  if (buttonUp && Track().window == h) {
    Part part = Track().part;
    int position = Track().position;
    // Cleared before the messages go out, so handlers see no press and the repaint draws the
    // arrows raised.
    Track() = Tracking{};
    if (part == Part::Thumb) {
      SendScroll(h, bar, SB_THUMBPOSITION, position);
    }
    SendScroll(h, bar, SB_ENDSCROLL, GetScrollPos(h, bar));
    RepaintBar(h, bar);
  }
  return true;
}

void StopScrollTracking(HWND handle) {
  if (Track().window == handle) {
    Track() = Tracking{};
  }
}

}  // namespace user

using user::Find;

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  user::Window* w = Find(window);
  if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT)) {
    return 0;
  }
  user::ScrollBarState& s = user::StateOf(*w, bar);
  int previous = s.position;
  // Clamps into the range whichever way round it was given, so 10..0 allows 0..10. Repaints only
  // on a change when redraw is set, and returns the previous position.
  s.position = std::clamp(position, std::min(s.minimum, s.maximum), std::max(s.minimum, s.maximum));
  if (redraw && s.position != previous) {
    user::RepaintBar(window, bar);
  }
  return previous;
}

int GetScrollPos(HWND window, int bar) {
  user::Window* w = Find(window);
  if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT)) {
    return 0;
  }
  return user::StateOf(*w, bar).position;
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  user::Window* w = Find(window);
  if (w == nullptr || (bar != SB_HORZ && bar != SB_VERT)) {
    return;
  }
  user::ScrollBarState& s = user::StateOf(*w, bar);
  s.minimum = minimum;
  s.maximum = maximum;
  s.position = std::clamp(s.position, std::min(minimum, maximum), std::max(minimum, maximum));
  bool shown = (w->style & user::StyleBit(bar)) != 0;
  // An empty range hides the bar and any other range shows it; redraw applies only when visibility
  // stays the same.
  bool show = minimum != maximum;
  if (shown != show) {
    user::SetBarShown(window, bar, show);
  } else if (redraw) {
    user::RepaintBar(window, bar);
  }
}

void GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  user::Window* w = Find(window);
  int lo = 0;
  int hi = 0;
  if (w != nullptr && (bar == SB_HORZ || bar == SB_VERT)) {
    lo = user::StateOf(*w, bar).minimum;
    hi = user::StateOf(*w, bar).maximum;
  }
  if (minimum != nullptr) {
    *minimum = lo;
  }
  if (maximum != nullptr) {
    *maximum = hi;
  }
}

void ShowScrollBar(HWND window, int bar, BOOL show) {
  if (bar == SB_HORZ || bar == SB_BOTH) {
    user::SetBarShown(window, SB_HORZ, show != FALSE);
  }
  if (bar == SB_VERT || bar == SB_BOTH) {
    user::SetBarShown(window, SB_VERT, show != FALSE);
  }
}
