// Invalidation, WM_PAINT, paint and window DCs, and handing drawn parts to the host.
//
// Each window keeps one update rectangle (the union of what was invalidated). A window is painted
// before its children; whatever part of a child its parent paints over is invalidated in the
// child, so the child paints again on top.
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

// Each DC handed out is remembered with the window it draws for and its clip, so closing it can
// queue exactly that surface area for presenting; the window is null for the measuring DC of
// GetDC(null).
struct OpenDC {
  HWND window;
  RECT clip;  // surface coordinates
};

// A function-local static, built on first use. An HDC missing from it is not one of ours, which is
// how EndPaint and ReleaseDC refuse foreign or already closed DCs.
std::map<HDC, OpenDC>& OpenDCs() {
  static std::map<HDC, OpenDC> dcs;
  return dcs;
}

// Clips r to the client area first, so a rectangle wholly outside it, or an empty one, changes
// nothing, not even the erase flag. The union can grow past both parts: {0,0,10,10} joined by
// {20,20,30,30} gives {0,0,30,30}. erase only turns on here; BeginPaint and ValidateRect clear it.
void AddUpdate(Window& w, RECT r, bool erase) {
  SIZE size = ClientSize(w);
  RECT client{0, 0, size.cx, size.cy};
  if (!IntersectRect(&r, &r, &client)) {
    return;
  }
  UnionRect(&w.update, &w.update, &r);
  w.invalid = true;
  w.erase = w.erase || erase;
}

// Client coordinates to the top-level surface's: with the client origin at (5,30), {0,0,10,10}
// becomes {5,30,15,40}.
RECT ToSurface(const Window& w, RECT clientRect) {
  POINT origin = ClientOriginInSurface(w);
  OffsetRect(&clientRect, origin.x, origin.y);
  return clientRect;
}

// The children of w under part (w's client coordinates) are painted over and must paint again.
void InvalidateChildrenUnder(Window& w, const RECT& part) {
  for (HWND h : w.children) {
    Window* c = Find(h);
    RECT covered;
    if (c == nullptr || !(c->style & WS_VISIBLE) || !IntersectRect(&covered, &part, &c->rect)) {
      continue;
    }
    RECT client = ClientRectInWindow(*c);
    // covered is in w's client coordinates, like c->rect; taking off c's position and the client
    // area's offset inside c gives c's own client coordinates. With c->rect.left 40, client.left 2
    // and covered.left 50, the child gets 8.
    OffsetRect(&covered, -(c->rect.left + client.left), -(c->rect.top + client.top));
    AddUpdate(*c, covered, true);
    // The frame lies under the parent's paint too, so it is drawn again as well.
    c->ncDirty = true;
  }
}

// The clip is the requested client area moved to the surface and cut down by the parents, so
// drawing cannot spill outside them. A DC is registered only when one was made; without a surface
// the result is null.
HDC OpenDCFor(Window& w, RECT clientClip) {
  RECT clip = ClipToParents(w, ToSurface(w, clientClip));
  HDC dc = MakeSurfaceDC(w, ClientOriginInSurface(w), clip);
  if (dc != nullptr) {
    OpenDCs()[dc] = OpenDC{w.handle, clip};
  }
  return dc;
}

// Closes a DC of ours and passes what it may have drawn on to the host.
void CloseDC(HDC dc) {
  auto it = OpenDCs().find(dc);
  if (it == OpenDCs().end()) {
    return;
  }
  // Nothing is shown here; the clip is only added to the top-level window's pending area, which
  // Present sends later.
  if (Window* top = TopLevelOf(Find(it->second.window))) {
    MarkPresent(*top, it->second.clip);
  }
  OpenDCs().erase(it);
  gdi::DeleteSurfaceDC(dc);
}

// A DC for windowless measuring (GetDC(null)): a tiny surface nothing is shown from.
gdi::Surface* ScratchSurface() {
  // Made once on first use and never freed here; every windowless DC draws into this same surface.
  static gdi::Surface* surface = gdi::CreateImageSurface(1, 1);
  return surface;
}

// A background that is a system colour index + 1 instead of a brush.
HBRUSH SystemColourBrushIndex(HBRUSH brush, int* index) {
  // Values 1 through COLOR_BTNHIGHLIGHT + 1 are read as an index + 1, so 6 yields index 5 and a
  // null brush telling the caller to make one; any other value is a real brush and comes back
  // unchanged.
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value >= 1 && value <= COLOR_BTNHIGHLIGHT + 1) {
    *index = static_cast<int>(value) - 1;
    return nullptr;
  }
  return brush;
}

}  // namespace

void InvalidateWhole(Window& w, bool erase) {
  SIZE size = ClientSize(w);
  AddUpdate(w, RECT{0, 0, size.cx, size.cy}, erase);
  // Unlike InvalidateRect, the whole-window form also marks the frame for WM_NCPAINT.
  w.ncDirty = true;
}

void MarkPresent(Window& w, RECT surfaceRect) {
  UnionRect(&w.presentPending, &w.presentPending, &surfaceRect);
}

void Present(Window& top, bool now) {
  // A frame of a 60 Hz display.
  constexpr std::uint32_t kFrameMs = 16;
  if (top.surface == nullptr || IsRectEmpty(&top.presentPending)) {
    return;
  }
  const std::uint32_t time = Host().NowMs();
  // Without now, a present within one frame of the previous one is skipped and the pending area
  // waits for a later call. The unsigned subtraction stays right when the millisecond clock wraps:
  // presentedAt 0xFFFFFFF8 and time 4 give 12, still under 16.
  if (!now && top.presented && time - top.presentedAt < kFrameMs) {
    return;
  }
  Host().Present(top.handle, top.presentPending);
  top.presentPending = RECT{};
  top.presentedAt = time;
  top.presented = true;
}

void PresentAll(bool now) {
  for (HWND h : TopLevelOrder()) {
    if (Window* w = Find(h)) {
      Present(*w, now);
    }
  }
}

// Walks the top-level windows in TopLevelOrder and each one's subtree in SubtreeOf order,
// returning the first showing window with an invalid area; with a filter, only it and its
// descendants count. Dirty frames met before that window get WM_NCPAINT right away. Null means
// nothing is left to paint.
HWND NextWindowToPaint(HWND filter) {
  std::vector<HWND> tops = TopLevelOrder();
  for (HWND top : tops) {
    for (HWND h : SubtreeOf(top)) {
      Window* w = Find(h);
      if (w == nullptr || !IsShowing(*w)) {
        continue;
      }
      if (filter != nullptr && h != filter && !IsChild(filter, h)) {
        continue;
      }
      if (w->invalid) {
        return h;
      }
      if (w->ncDirty) {
        w->ncDirty = false;
        SendMessage(h, WM_NCPAINT, 0, 0);
      }
    }
  }
  return nullptr;
}

HDC MakeSurfaceDC(Window& w, POINT originInSurface, RECT clipInSurface) {
  Window* top = TopLevelOf(&w);
  if (top == nullptr || top->surface == nullptr) {
    return nullptr;
  }
  return gdi::CreateSurfaceDC(top->surface, originInSurface, clipInSurface);
}

// DCs still open for the window are dropped without queuing any present. Handles are collected
// first because erasing from the map inside the range loop would break its iteration.
void ForgetWindowPaint(HWND handle) {
  std::vector<HDC> stale;
  for (const auto& [dc, open] : OpenDCs()) {
    if (open.window == handle) {
      stale.push_back(dc);
    }
  }
  for (HDC dc : stale) {
    OpenDCs().erase(dc);
    gdi::DeleteSurfaceDC(dc);
  }
}

}  // namespace user

using user::Find;
using user::Window;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (window == nullptr) {
    // A null window invalidates the whole client area of every top-level window; their children
    // are left alone.
    for (HWND h : user::TopLevelOrder()) {
      InvalidateRect(h, nullptr, erase);
    }
    return TRUE;
  }
  Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  SIZE size = user::ClientSize(*w);
  // rect is in client coordinates; AddUpdate clips it, so a rect outside the client area returns
  // TRUE yet invalidates nothing.
  user::AddUpdate(*w, rect != nullptr ? *rect : RECT{0, 0, size.cx, size.cy}, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  RECT& u = w->update;
  // The update area is one rectangle, so only what keeps it a rectangle is taken away: a covering
  // rect clears it, a band across the full width or height trims one side, and any other overlap
  // leaves it whole. With u {0,0,100,100}, rect {0,0,100,30} leaves {0,30,100,100}.
  if (rect == nullptr || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right &&
                          rect->bottom >= u.bottom)) {
    u = RECT{};
  } else if (rect->left <= u.left && rect->right >= u.right) {
    // A band across the whole width takes off the top or the bottom.
    if (rect->top <= u.top && rect->bottom > u.top) {
      u.top = rect->bottom;
    } else if (rect->bottom >= u.bottom && rect->top < u.bottom) {
      u.bottom = rect->top;
    }
  } else if (rect->top <= u.top && rect->bottom >= u.bottom) {
    if (rect->left <= u.left && rect->right > u.left) {
      u.left = rect->right;
    } else if (rect->right >= u.right && rect->left < u.right) {
      u.right = rect->left;
    }
  }
  // An empty result is reset to the zero rectangle and drops the pending erase, so the window
  // reads as fully valid.
  w->invalid = !IsRectEmpty(&u);
  if (!w->invalid) {
    u = RECT{};
    w->erase = false;
  }
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  if (!user::IsShowing(*w)) {
    return TRUE;
  }
  // WM_PAINT is sent directly; a dirty frame alone gets WM_NCPAINT here, since BeginPaint handles
  // the frame when there is a client paint.
  if (w->invalid) {
    SendMessage(window, WM_PAINT, 0, 0);
  } else if (w->ncDirty) {
    w->ncDirty = false;
    SendMessage(window, WM_NCPAINT, 0, 0);
  }
  // The window is looked up again because its paint handler may have destroyed it; the present is
  // throttled like any other.
  if (Window* top = user::TopLevelOf(Find(window))) {
    user::Present(*top, false);
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* out, BOOL) {
  Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  // The erase argument is ignored; a valid window reports an empty rectangle and FALSE.
  if (out != nullptr) {
    *out = w->invalid ? w->update : RECT{};
  }
  return w->invalid ? TRUE : FALSE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* ps) {
  Window* w = Find(window);
  if (w == nullptr || ps == nullptr) {
    return nullptr;
  }
  // The frame is painted first, and the window is found again in case WM_NCPAINT destroyed it.
  if (w->ncDirty) {
    w->ncDirty = false;
    SendMessage(window, WM_NCPAINT, 0, 0);
    if ((w = Find(window)) == nullptr) {
      return nullptr;
    }
  }
  RECT paint = w->invalid ? w->update : RECT{};
  bool erase = w->erase;
  // The state is cleared before any message goes out, so an invalidation made while erasing or
  // painting is kept for the next paint instead of being wiped.
  w->invalid = false;
  w->erase = false;
  w->update = RECT{};
  // Children are invalidated before the parent draws, so they repaint over it afterwards.
  user::InvalidateChildrenUnder(*w, paint);
  HDC dc = user::OpenDCFor(*w, paint);
  ps->hdc = dc;
  ps->rcPaint = paint;
  ps->fErase = FALSE;
  if (dc != nullptr && erase) {
    // fErase is TRUE only when an erase was due and WM_ERASEBKGND returned zero, telling the paint
    // code the background is still undrawn.
    ps->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  // What the window's own paint code draws starts here.
  if (dc != nullptr && Find(window) != nullptr) {
    // Taking and dropping what was recorded so far, the erase included, makes EndPaint's take hold
    // only the window's own drawing.
    gdi::TakeRecordedCalls(dc);
  }
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* ps) {
  if (ps == nullptr || ps->hdc == nullptr) {
    return FALSE;
  }
  // Only a DC that is still open passes; a second EndPaint on the same DC fails.
  if (user::OpenDCs().count(ps->hdc) == 0) {
    return FALSE;
  }
  if (Window* w = Find(window)) {
    // The calls recorded since BeginPaint become the window's last paint; closing then queues the
    // clip for presenting.
    w->lastPaint = gdi::TakeRecordedCalls(ps->hdc);
  }
  user::CloseDC(ps->hdc);
  return TRUE;
}

HDC GetDC(HWND window) {
  if (window == nullptr) {
    HDC dc = gdi::CreateSurfaceDC(user::ScratchSurface(), POINT{}, RECT{});
    if (dc != nullptr) {
      // Registered with a null window and an empty clip so that ReleaseDC accepts it.
      user::OpenDCs()[dc] = user::OpenDC{nullptr, RECT{}};
    }
    return dc;
  }
  Window* w = Find(window);
  if (w == nullptr) {
    return nullptr;
  }
  SIZE size = user::ClientSize(*w);
  // A window DC covers the whole client area, unlike a paint DC, which is limited to the update
  // rectangle.
  return user::OpenDCFor(*w, RECT{0, 0, size.cx, size.cy});
}

int ReleaseDC(HWND, HDC dc) {
  // The window argument is not checked; any open DC of ours is released, and 1 or 0 says whether
  // it was.
  if (user::OpenDCs().count(dc) == 0) {
    return 0;
  }
  user::CloseDC(dc);
  return 1;
}

std::vector<gdi::DrawCall> UserLastPaintCalls(HWND window) {
  Window* w = Find(window);
  // Returned by value, so callers get their own vector; an unknown window yields an empty list.
  return w != nullptr ? w->lastPaint : std::vector<gdi::DrawCall>{};
}

namespace user {

// The class background fills the part being painted.
LRESULT EraseBackground(HWND window, HDC dc) {
  Window* w = Find(window);
  if (w == nullptr || w->cls->background == nullptr) {
    // Returning 0 when the class has no background makes BeginPaint report fErase TRUE.
    return 0;
  }
  int colourIndex = -1;
  HBRUSH brush = SystemColourBrushIndex(w->cls->background, &colourIndex);
  bool own = brush == nullptr;
  if (own) {
    // A brush made here for a system colour is deleted after the fill; a class brush is not
    // deleted here.
    brush = CreateSolidBrush(GetSysColor(colourIndex));
  }
  SIZE size = ClientSize(*w);
  RECT client{0, 0, size.cx, size.cy};
  // The whole client area is filled; the DC's clip keeps the fill to the part being painted.
  FillRect(dc, &client, brush);
  if (own) {
    DeleteObject(brush);
  }
  return 1;
}

}  // namespace user
