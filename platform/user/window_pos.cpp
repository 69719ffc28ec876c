// Moving and sizing windows, and frame changes that move the client area.
#include <algorithm>

#include "platform/user/window_internal.h"

namespace user {

namespace {

// Compares widths and heights only, so a pure move keeps the surface and sends no WM_SIZE.
bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// WS_MINIMIZE is checked first, so a style with both bits reports SIZE_MINIMIZED.
WPARAM SizeKind(const Window& w) {
  if (w.style & WS_MINIMIZE) {
    return SIZE_MINIMIZED;
  }
  return (w.style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// WM_MOVE carries the client origin: on the screen for a top-level window, in the parent's client
// coordinates for a child. Each coordinate is cut to 16 bits, so -4 travels as 0xFFFC.
void SendMoved(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) {
    return;
  }
  POINT origin = ClientOriginOnScreen(*w);
  if (!IsTopLevel(*w)) {
    ScreenToClient(w->parent, &origin);
  }
  SendMessage(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
}

// Looks the window up again by handle, since an earlier message may have destroyed it. WM_SIZE
// goes out only when the client size really changed, e.g. not when a frame change keeps it.
void SendSized(HWND h, SIZE before) {
  Window* w = Find(h);
  if (w == nullptr) {
    return;
  }
  SIZE now = ClientSize(*w);
  if (now.cx != before.cx || now.cy != before.cy) {
    SendMessage(h, WM_SIZE, SizeKind(*w), MAKELPARAM(now.cx, now.cy));
  }
}

}  // namespace

void ApplyWindowRect(HWND handle, RECT rect, bool repaint) {
  Window* w = Find(handle);
  if (w == nullptr) {
    return;
  }
  // The old rect and client size must be read before the store below, because ClientSize and
  // SendSized compare against them.
  RECT old = w->rect;
  SIZE oldClient = ClientSize(*w);
  bool sized = !SameSize(old, rect);
  bool moved = old.left != rect.left || old.top != rect.top;
  if (!sized && !moved) {
    return;
  }
  w->rect = rect;
  if (IsTopLevel(*w)) {
    // A resized top-level window repaints its whole subtree whatever repaint says; repaint only
    // matters for a showing child.
    if (sized) {
      SIZE s = SurfaceSizeOf(*w);
      gdi::ResizeSurface(w->surface, s.cx, s.cy);
      // A resized surface keeps nothing, so everything on it is drawn again.
      for (HWND h : SubtreeOf(handle)) {
        InvalidateWhole(*Find(h), true);
      }
    }
    Host().MoveHostWindow(handle, HostScreenRect(*w));
  } else if (repaint && IsShowing(*w)) {
    // old is in the parent's client coordinates, like the child's rect, so this invalidates
    // exactly the area the child leaves.
    InvalidateRect(w->parent, &old, TRUE);
    InvalidateWhole(*w, true);
  }
  // WM_SIZE is sent before WM_MOVE. SendMoved finds the window again, since the size handler may
  // destroy it.
  if (sized) {
    SendSized(handle, oldClient);
  }
  if (moved) {
    SendMoved(handle);
  }
}

void FrameChanged(HWND handle, SIZE clientBefore) {
  Window* w = Find(handle);
  if (w == nullptr) {
    return;
  }
  InvalidateWhole(*w, true);
  SendSized(handle, clientBefore);
}

}  // namespace user

using user::Find;

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  if (Find(window) == nullptr) {
    return FALSE;
  }
  // Negative sizes become zero. TRUE is returned for any live window, even when nothing moved.
  user::ApplyWindowRect(window, RECT{x, y, x + std::max(0, width), y + std::max(0, height)},
                        repaint != FALSE);
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  user::Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  RECT r = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    // Moves the top-left corner to (x, y) and keeps the size.
    OffsetRect(&r, x - r.left, y - r.top);
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(0, width);
    r.bottom = r.top + std::max(0, height);
  }
  user::ApplyWindowRect(window, r, !(flags & SWP_NOREDRAW));
  // w is looked up again after each step, because the previous one can run window procedures that
  // destroy the window.
  if ((flags & SWP_FRAMECHANGED) && (w = Find(window)) != nullptr) {
    user::FrameChanged(window, user::ClientSize(*w));
  }
  if (!(flags & SWP_NOZORDER) && (w = Find(window)) != nullptr) {
    bool top = user::IsTopLevel(*w);
    std::vector<HWND>& siblings = top ? user::TopLevelOrder() : Find(w->parent)->children;
    // HWND_TOP raises a top-level window together with its group; a child just moves to the front,
    // which is the top of its parent's list.
    if (insertAfter == HWND_TOP) {
      if (top) {
        user::RaiseTopLevelGroup(window);
      } else {
        std::erase(siblings, window);
        siblings.insert(siblings.begin(), window);
      }
    } else {
      // The window is removed first so the search can't find itself. Example: [A, B, C], with C
      // after A, becomes [A, B], then [A, C, B]. HWND_BOTTOM or an unknown handle puts it last.
      std::erase(siblings, window);
      auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
      siblings.insert(
          insertAfter == HWND_BOTTOM || after == siblings.end() ? siblings.end() : after + 1,
          window);
    }
    // Only children are repainted, since top-level windows each draw on their own surface.
    if (!top) {
      user::InvalidateWhole(*w, true);
    }
  }
  // SWP_SHOWWINDOW is checked first, so it wins when both show and hide flags are given.
  if (flags & SWP_SHOWWINDOW) {
    ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  } else if (flags & SWP_HIDEWINDOW) {
    ShowWindow(window, SW_HIDE);
  }
  return TRUE;
}
