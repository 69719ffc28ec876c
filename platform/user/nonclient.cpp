// The non-client area the layer draws: borders of child windows, the menu bar, scroll bars and the
// corner between them; hit-testing of those parts; the menu of a window.
#include "platform/gdi/gdi.h"
#include "platform/user/look.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

// One handler for all windows, null until SetMenuBarHandler; without it bars are filled light gray
// and presses on them are ignored.
MenuBarHandler*& MenuBarSlot() {
  static MenuBarHandler* handler = nullptr;
  return handler;
}

// The window rectangle moved to (0, 0), in window coordinates.
RECT OuterInWindow(const Window& w) {
  return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

// A width of 1 draws four black one-pixel lines; a wider border is drawn as a button face over the
// whole window rectangle; 0 draws nothing.
void PaintBorder(const Window& w, HDC dc) {
  int b = BorderWidth(w);
  RECT outer = OuterInWindow(w);
  if (b == 1) {
    FillWithStock(dc, RECT{0, 0, outer.right, 1}, BLACK_BRUSH);
    FillWithStock(dc, RECT{0, outer.bottom - 1, outer.right, outer.bottom}, BLACK_BRUSH);
    FillWithStock(dc, RECT{0, 0, 1, outer.bottom}, BLACK_BRUSH);
    FillWithStock(dc, RECT{outer.right - 1, 0, outer.right, outer.bottom}, BLACK_BRUSH);
  } else if (b > 1) {
    DrawButtonFace(dc, outer, false, false);
  }
}

// The DC has its origin at the bar's corner and is clipped by the parents, so the handler draws in
// bar coordinates.
void PaintMenuBar(Window& w, POINT windowOrigin) {
  RECT bar = MenuBarRectInWindow(w);
  if (IsRectEmpty(&bar)) {
    return;
  }
  RECT inSurface = bar;
  OffsetRect(&inSurface, windowOrigin.x, windowOrigin.y);
  RECT clip = ClipToParents(w, inSurface);
  HDC dc = MakeSurfaceDC(w, POINT{inSurface.left, inSurface.top}, clip);
  if (dc == nullptr) {
    return;
  }
  RECT local{0, 0, bar.right - bar.left, bar.bottom - bar.top};
  if (MenuBarHandler* handler = MenuBarSlot()) {
    handler->PaintMenuBar(w.handle, w.menu, dc, local);
  } else {
    FillWithStock(dc, local, LTGRAY_BRUSH);
  }
  gdi::DeleteSurfaceDC(dc);
}

}  // namespace

MenuBarHandler* MenuBar() {
  return MenuBarSlot();
}

// Paints border, scroll bars and corner, marks the clipped area of the top-level window for
// presentation, then paints the menu bar last. Top-level windows get no border here.
void PaintNonClient(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr || !IsShowing(*w)) {
    return;
  }
  POINT origin = WindowOriginInSurface(*w);
  RECT outer = OuterInWindow(*w);
  OffsetRect(&outer, origin.x, origin.y);
  RECT clip = ClipToParents(*w, outer);
  if (IsRectEmpty(&clip)) {
    return;
  }
  HDC dc = MakeSurfaceDC(*w, origin, clip);
  if (dc == nullptr) {
    return;
  }
  if (!IsTopLevel(*w)) {
    PaintBorder(*w, dc);
  }
  PaintScrollBar(*w, dc, SB_VERT);
  PaintScrollBar(*w, dc, SB_HORZ);
  RECT corner = SizeBoxRectInWindow(*w);
  if (!IsRectEmpty(&corner)) {
    FillWithStock(dc, corner, LTGRAY_BRUSH);
  }
  gdi::DeleteSurfaceDC(dc);
  // The menu handler may call back into the layer; nothing of w is used after it.
  Window* top = TopLevelOf(w);
  MarkPresent(*top, clip);
  PaintMenuBar(*w, origin);
}

// The client area is tested first, then scroll bars, menu bar and the caption band below the
// border; any other point inside the window is HTBORDER.
LRESULT NonClientHitTest(const Window& w, POINT screen) {
  POINT origin = WindowOriginOnScreen(w);
  POINT p{screen.x - origin.x, screen.y - origin.y};
  RECT outer = OuterInWindow(w);
  if (!PtInRect(&outer, p)) {
    return HTNOWHERE;
  }
  RECT client = ClientRectInWindow(w);
  RECT vbar = ScrollBarRectInWindow(w, SB_VERT);
  RECT hbar = ScrollBarRectInWindow(w, SB_HORZ);
  RECT menu = MenuBarRectInWindow(w);
  if (PtInRect(&client, p)) {
    return HTCLIENT;
  }
  if (PtInRect(&vbar, p)) {
    return HTVSCROLL;
  }
  if (PtInRect(&hbar, p)) {
    return HTHSCROLL;
  }
  if (PtInRect(&menu, p)) {
    return HTMENU;
  }
  int b = BorderWidth(w);
  if (CaptionHeight(w) > 0 && p.y >= b && p.y < b + CaptionHeight(w)) {
    return HTCAPTION;
  }
  return HTBORDER;
}

// A press on the menu bar goes to the menu module with the point in bar coordinates.
void MenuBarPressed(HWND handle, POINT screen) {
  Window* w = Find(handle);
  MenuBarHandler* handler = MenuBarSlot();
  if (w == nullptr || handler == nullptr || w->menu == nullptr) {
    return;
  }
  POINT origin = WindowOriginOnScreen(*w);
  RECT bar = MenuBarRectInWindow(*w);
  // The point relative to the bar's top-left corner: screen minus window origin minus the bar's
  // offset in the window.
  handler->MenuBarMouseDown(handle, w->menu,
                            POINT{screen.x - origin.x - bar.left, screen.y - origin.y - bar.top});
}

}  // namespace user

void SetMenuBarHandler(MenuBarHandler* handler) {
  user::MenuBarSlot() = handler;
}

// Only top-level windows have a menu; a child window gives null.
HMENU GetMenu(HWND window) {
  user::Window* w = user::Find(window);
  return w != nullptr && user::IsTopLevel(*w) ? w->menu : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu) {
  user::Window* w = user::Find(window);
  if (w == nullptr || !user::IsTopLevel(*w)) {
    return FALSE;
  }
  // Only adding or removing a bar changes the client size, so only then is FrameChanged called
  // with the old size; swapping one menu for another just marks the non-client area for
  // repainting.
  bool frameChanges = (w->menu == nullptr) != (menu == nullptr);
  SIZE before = user::ClientSize(*w);
  w->menu = menu;
  if (frameChanges) {
    user::FrameChanged(window, before);
  } else {
    w->ncDirty = true;
  }
  return TRUE;
}

// Only marks the non-client area for repainting, and succeeds for any existing window.
BOOL DrawMenuBar(HWND window) {
  user::Window* w = user::Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  w->ncDirty = true;
  return TRUE;
}
