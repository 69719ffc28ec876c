// The window service's own view of windows and classes, shared by its source files.
//
// Never keep a Window* across a call into a window procedure: the procedure may destroy the window.
// Look the handle up again with Find afterwards.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/user.h"

namespace user {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  HINSTANCE instance = nullptr;
  int liveWindows = 0;
};

struct ScrollBarState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // of a WS_CHILD window
  HWND owner = nullptr;   // of a top-level window
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;        // of a top-level window
  HMENU systemMenu = nullptr;  // made by the first GetSystemMenu
  int id = 0;                  // of a child window
  LONG_PTR userData = 0;
  RECT rect;        // outer; the parent's client coordinates for a child, else the screen's
  RECT normalRect;  // the outer rectangle to go back to from maximized
  std::vector<HWND> children;  // the top of the z-order first

  // Painting: the update rectangle in client coordinates.
  bool invalid = false;
  bool erase = false;
  bool ncDirty = false;
  RECT update;
  std::vector<gdi::DrawCall> lastPaint;

  ScrollBarState hbar;
  ScrollBarState vbar;

  bool destroying = false;
  bool hiddenWithOwner = false;  // hidden because its owner was minimized

  // Top-level windows only: the surface under the caption and frame, and the part drawn since
  // the host last showed it.
  gdi::Surface* surface = nullptr;
  RECT presentPending;
  // When the host was last brought up to date (the backend's clock), if ever.
  std::uint32_t presentedAt = 0;
  bool presented = false;
};

// ---- Registry (window.cpp) ----
Window* Find(HWND handle);
bool IsTopLevel(const Window& w);
Window* TopLevelOf(Window* w);
HWND TopLevelOf(HWND handle);
// Top-level windows, the top of the z-order first.
std::vector<HWND>& TopLevelOrder();
// True when w and its parents have WS_VISIBLE and its top-level window is not minimized.
bool IsShowing(const Window& w);
bool IsEnabledChain(const Window& w);
// handle itself, then its descendants, parents before children.
std::vector<HWND> SubtreeOf(HWND handle);
std::vector<HWND> OwnedWindows(HWND owner);  // directly owned, in z-order
WindowClass* FindClass(const char* name);

// ---- Geometry (window_geometry.cpp); rectangles in window coordinates: (0, 0) is the top-left
// corner of the outer rectangle. ----
int BorderWidth(const Window& w);
int CaptionHeight(const Window& w);  // drawn by the host, top-level windows only
int MenuBarHeight(const Window& w);
RECT ClientRectInWindow(const Window& w);
RECT MenuBarRectInWindow(const Window& w);
RECT ScrollBarRectInWindow(const Window& w, int bar);  // empty when the bar is not shown
RECT SizeBoxRectInWindow(const Window& w);             // the corner between two bars
SIZE ClientSize(const Window& w);
POINT WindowOriginInSurface(const Window& w);
POINT ClientOriginInSurface(const Window& w);
POINT WindowOriginOnScreen(const Window& w);
POINT ClientOriginOnScreen(const Window& w);
SIZE SurfaceSizeOf(const Window& topLevel);
RECT HostScreenRect(const Window& topLevel);
// rect (surface coordinates) narrowed to the surface and the client areas of w's parents.
RECT ClipToParents(const Window& w, RECT rect);

// ---- Backend (user_backend.cpp) ----
backend::Backend& Host();
backend::EventSink& InputSink();  // input.cpp

// ---- Painting (paint.cpp) ----
void InvalidateWhole(Window& w, bool erase);
void MarkPresent(Window& w, RECT surfaceRect);
// Hands what was drawn to the host: at once with `now` (the program is about to wait for input),
// else only when a display frame has passed since the window's last present, so that a handler
// that paints in a loop does not wait on the display for each paint.
void Present(Window& top, bool now);
void PresentAll(bool now);
// The next window with something to paint under filter (null: any); paints non-client parts that
// are due on the way. Null when nothing is due.
HWND NextWindowToPaint(HWND filter);
HDC MakeSurfaceDC(Window& w, POINT originInSurface, RECT clipInSurface);
void ForgetWindowPaint(HWND handle);
LRESULT EraseBackground(HWND window, HDC dc);

// ---- Non-client area (nonclient.cpp) ----
void PaintNonClient(HWND handle);
LRESULT NonClientHitTest(const Window& w, POINT screen);
void MenuBarPressed(HWND handle, POINT screen);

// ---- Scroll bars (scroll_bar.cpp) ----
void PaintScrollBar(Window& w, HDC dc, int bar);
void StartScrollTracking(HWND handle, int bar, POINT screen);
bool ScrollTrackingActive();
// A mouse event while a scroll bar is tracked; true when the tracker used it.
bool TrackScrollMouse(POINT screen, bool buttonUp);
void StopScrollTracking(HWND destroyed);

// ---- Focus and activation (focus.cpp) ----
void ForgetFocusOf(HWND handle);  // the window is going away
// The host gave its keyboard to a top-level window: it becomes active, unless it is a popup,
// which hands the keyboard back to the active window.
void HostFocusGained(HWND host);
// Activates preferred when it can be active, else the topmost window that can.
void ActivateNext(HWND preferred);
HWND ActiveWindowRaw();
HWND FocusRaw();
HWND CaptureRaw();

// ---- Show state and z-order (show_window.cpp) ----
void RaiseTopLevelGroup(HWND handle);

// ---- Layout changes (window_pos.cpp) ----
// Sets the outer rectangle and does everything that follows: surface and host, WM_SIZE/WM_MOVE,
// repainting.
void ApplyWindowRect(HWND handle, RECT rect, bool repaint);
// The frame changed (menu, scroll bars): the client area moves inside the same outer rectangle;
// clientBefore is the client size before the change.
void FrameChanged(HWND handle, SIZE clientBefore);

// ---- Messages (message_queue.cpp) ----
void DropMessagesFor(HWND handle);

// ---- Input (input.cpp) ----
bool HasRawInput();
// Routes the oldest input event from the host; appends the messages it makes (none when it is
// dropped or a tracker used it).
void RouteNextInput(std::deque<MSG>& out);

// ---- Menu bar (nonclient.cpp) ----
MenuBarHandler* MenuBar();

// ---- Icons (icons.cpp) ----
// Gives the host window of a top-level window its class icon, when the class has one.
void ShowClassIcon(const Window& topLevel);

// ---- Text at the host edge (host_text.cpp) ----
std::string HostTextFromAnsi(const std::string& ansi);
// Windows-1252 bytes for UTF-8 text, each character in its nearest form; characters without any
// are left out and counted in *refused.
std::string AnsiFromHostText(const std::string& utf8, int* refused);

}  // namespace user
