/*
 * Derives where the frame, caption, menu bar, scroll bars and client area lie inside a window's
 * outer rectangle from its style bits, its menu and system metrics. It then turns these into
 * origins on the top-level window's surface and on the screen. The *InWindow results are relative
 * to the outer top-left corner. A child's rect is in its parent's client coordinates, so the
 * origin functions climb the parent chain through Find, with window and client origins calling
 * each other until a top-level window ends the recursion.
 */
#include <algorithm>

#include "platform/user/window_internal.h"

namespace user {

namespace {

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

// True when any of the given bits is set; used here for WS_VSCROLL and WS_HSCROLL.
bool HasBar(const Window& w, DWORD bit) {
  return (w.style & bit) != 0;
}

}  // namespace

int BorderWidth(const Window& w) {
  // Thick or modal frames are tested first, so they win over a dialog frame. The next case holds
  // only when the style's WS_CAPTION bits are exactly WS_DLGFRAME.
  if ((w.exStyle & WS_EX_DLGMODALFRAME) || (w.style & WS_THICKFRAME)) {
    return GetSystemMetrics(SM_CXFRAME);
  }
  if ((w.style & WS_CAPTION) == WS_DLGFRAME) {
    return GetSystemMetrics(SM_CXDLGFRAME);
  }
  // Overlapped windows always have at least a thin border.
  if ((w.style & WS_BORDER) || (IsTopLevel(w) && !(w.style & WS_POPUP))) {
    return GetSystemMetrics(SM_CXBORDER);
  }
  return 0;
}

int CaptionHeight(const Window& w) {
  if (!IsTopLevel(w)) {
    return 0;
  }
  // Child windows never get a caption height. A top-level window without WS_POPUP always does, and
  // a popup does only with all WS_CAPTION bits. The ?: binds loosest, so the whole || is its
  // condition.
  bool overlapped = !(w.style & WS_POPUP);
  return overlapped || (w.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

int MenuBarHeight(const Window& w) {
  // Menu bars exist only on top-level windows with a menu.
  return IsTopLevel(w) && w.menu != nullptr ? GetSystemMetrics(SM_CYMENU) : 0;
}

RECT ClientRectInWindow(const Window& w) {
  int b = BorderWidth(w);
  // Example: outer 200x150, border 4, caption 20 and menu 18 give {4, 42, 196, 146}; a vertical
  // bar 16 wide then makes right 180.
  RECT r{b, b + CaptionHeight(w) + MenuBarHeight(w), Width(w.rect) - b, Height(w.rect) - b};
  if (HasBar(w, WS_VSCROLL)) {
    r.right -= GetSystemMetrics(SM_CXVSCROLL);
  }
  if (HasBar(w, WS_HSCROLL)) {
    r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  }
  // A window too small for its frame gets an empty client rectangle at its left/top edge rather
  // than an inverted one.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

RECT MenuBarRectInWindow(const Window& w) {
  int b = BorderWidth(w);
  int top = b + CaptionHeight(w);
  // The max keeps right from falling below left when the window is narrower than two borders.
  return RECT{b, top, std::max(b, Width(w.rect) - b), top + MenuBarHeight(w)};
}

RECT ScrollBarRectInWindow(const Window& w, int bar) {
  RECT client = ClientRectInWindow(w);
  // Bars sit just outside the client area, in the strip ClientRectInWindow took off. The
  // horizontal bar spans only the client width, which leaves the corner to the size box.
  if (bar == SB_VERT && HasBar(w, WS_VSCROLL)) {
    return RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL),
                client.bottom};
  }
  if (bar == SB_HORZ && HasBar(w, WS_HSCROLL)) {
    return RECT{client.left, client.bottom, client.right,
                client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  }
  return RECT{};
}

RECT SizeBoxRectInWindow(const Window& w) {
  if (!HasBar(w, WS_VSCROLL) || !HasBar(w, WS_HSCROLL)) {
    return RECT{};
  }
  RECT client = ClientRectInWindow(w);
  return RECT{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
              client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

SIZE ClientSize(const Window& w) {
  RECT r = ClientRectInWindow(w);
  return SIZE{Width(r), Height(r)};
}

POINT WindowOriginInSurface(const Window& w) {
  // A top-level surface begins inside the frame, below the caption, so the outer corner lies above
  // and left of it: border 4 and caption 20 give (-4, -24).
  if (IsTopLevel(w)) {
    int b = BorderWidth(w);
    return POINT{-b, -(b + CaptionHeight(w))};
  }
  const Window* parent = Find(w.parent);
  POINT origin = parent != nullptr ? ClientOriginInSurface(*parent) : POINT{};
  return POINT{origin.x + w.rect.left, origin.y + w.rect.top};
}

POINT ClientOriginInSurface(const Window& w) {
  POINT origin = WindowOriginInSurface(w);
  RECT client = ClientRectInWindow(w);
  return POINT{origin.x + client.left, origin.y + client.top};
}

POINT WindowOriginOnScreen(const Window& w) {
  if (IsTopLevel(w)) {
    return POINT{w.rect.left, w.rect.top};
  }
  const Window* parent = Find(w.parent);
  POINT origin = parent != nullptr ? ClientOriginOnScreen(*parent) : POINT{};
  return POINT{origin.x + w.rect.left, origin.y + w.rect.top};
}

POINT ClientOriginOnScreen(const Window& w) {
  POINT origin = WindowOriginOnScreen(w);
  RECT client = ClientRectInWindow(w);
  return POINT{origin.x + client.left, origin.y + client.top};
}

SIZE SurfaceSizeOf(const Window& topLevel) {
  int b = BorderWidth(topLevel);
  // Example: outer 200x150, border 4 and caption 20 give 192x122. Each side is kept at least 1.
  return SIZE{std::max(1, Width(topLevel.rect) - 2 * b),
              std::max(1, Height(topLevel.rect) - 2 * b - CaptionHeight(topLevel))};
}

RECT HostScreenRect(const Window& topLevel) {
  int b = BorderWidth(topLevel);
  SIZE size = SurfaceSizeOf(topLevel);
  int left = topLevel.rect.left + b;
  int top = topLevel.rect.top + b + CaptionHeight(topLevel);
  return RECT{left, top, left + size.cx, top + size.cy};
}

RECT ClipToParents(const Window& w, RECT rect) {
  const Window* top = TopLevelOf(const_cast<Window*>(&w));
  if (top == nullptr || top->surface == nullptr) {
    return RECT{};
  }
  RECT bounds{0, 0, gdi::SurfaceWidth(top->surface), gdi::SurfaceHeight(top->surface)};
  IntersectRect(&rect, &rect, &bounds);
  // Each parent's client area, in surface coordinates, trims the rect, and the loop stops once it
  // is empty. The client area of w itself is not applied.
  for (const Window* p = Find(w.parent); p != nullptr && !IsRectEmpty(&rect); p = Find(p->parent)) {
    POINT origin = ClientOriginInSurface(*p);
    SIZE size = ClientSize(*p);
    RECT client{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    IntersectRect(&rect, &rect, &client);
  }
  return rect;
}

}  // namespace user
