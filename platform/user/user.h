// The window service as programs call it: window classes, windows, the message queue, painting,
// focus and input, scroll bars and message boxes, spelled as the Windows 3.x window manager spells
// them. One thread; SendMessage calls the window procedure at once, PostMessage queues. The
// constants these functions take and answer come with it, each kind from the header named for it
// (window_styles.h, window_messages.h, virtual_keys.h, ...); the control styles come with
// controls.h.
//
// Outer sizes: CreateWindow and MoveWindow take the outer window size. The caption (20) and the
// frame (4 sizing or dialog frame, 1 thin border) are the host window's decoration; the menu bar
// (18), the scroll bars (17) and the client area are drawn by this layer into the window's surface.
#pragma once

#include <functional>
#include <vector>

#include "platform/gdi/draw_call.h"
#include "platform/types.h"
#include "platform/user/message_box_codes.h"
#include "platform/user/scroll_bar_codes.h"
#include "platform/user/system_colors.h"
#include "platform/user/system_metrics.h"
#include "platform/user/virtual_keys.h"
#include "platform/user/window_arguments.h"
#include "platform/user/window_messages.h"
#include "platform/user/window_styles.h"

using LONG_PTR = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  // A brush, or a system colour index + 1 (COLOR_WINDOW + 1) cast to HBRUSH.
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;  // the pointer in screen coordinates when the message was made
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;  // TRUE when the background still needs erasing
  RECT rcPaint;         // the part to paint, client coordinates
};

// ---- Window classes ----------------------------------------------------------------------------

// Class names are case-insensitive; registering a name twice fails (returns 0).
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
// GCW_STYLE, GCW_HBRBACKGROUND, GCW_HICON, GCW_HCURSOR; wide enough to carry a handle. A change
// applies to every window of the class. The class icon is the one the host shows with a top-level
// window.
LONG_PTR GetClassWord(HWND window, int index);
LONG_PTR SetClassWord(HWND window, int index, LONG_PTR value);
int GetClassName(HWND window, char* out, int size);

// ---- Icons, cursors and bitmaps ----------------------------------------------------------------

// The layer's own application icon and the arrow cursor.
inline const char* const IDI_APPLICATION = reinterpret_cast<const char*>(std::uintptr_t{32512});
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(std::uintptr_t{32512});
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(std::uintptr_t{32514});

// name: IDI_APPLICATION, or an icon resource by name (compared without letter case), "#n" or
// MAKEINTRESOURCE(n). The same icon gives the same handle, which lives as long as the program.
// Null when there is no such icon. The resources are compiled into the program, so the instance
// is not consulted, here and below.
HICON LoadIcon(HINSTANCE instance, const char* name);
// IDC_ARROW and IDC_WAIT (the hourglass); the host's pointer is the arrow but while a program
// shows the hourglass with SetCursor.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// Shows the cursor (the arrow for null) over the program's windows until the next SetCursor, and
// returns the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
// A new bitmap with the pixels of the bitmap resource, which the caller deletes; null when missing.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);
// Draws the icon with its top left at (x, y); where the icon is transparent the DC keeps what it
// had.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// ---- Windows -----------------------------------------------------------------------------------

// parent: the parent of a WS_CHILD window, else the owner (a child given as owner stands for its
// top-level window). menuOrId: the menu of a top-level window, the id of a child.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParam);
// WS_EX_DLGMODALFRAME gives the dialog frame whatever the style.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* createParam);
// Owned windows are destroyed first; then the window gets WM_DESTROY, its children are destroyed,
// and it gets WM_NCDESTROY last. The menu of a top-level window is destroyed with it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, int command);  // returns whether it was visible before
BOOL IsWindowVisible(HWND window);          // it and all its parents have WS_VISIBLE
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);  // returns whether it was disabled before
BOOL IsWindowEnabled(HWND window);
BOOL BringWindowToTop(HWND window);
HWND GetWindow(HWND window, UINT relation);
HWND GetParent(HWND window);  // the parent of a child, the owner of a top-level window
HWND GetTopWindow(HWND parent);
BOOL IsChild(HWND parent, HWND window);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
HWND FindWindow(const char* className, const char* title);  // either may be null
// Top-level windows from the top of the z-order down; stops when the callback returns FALSE.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM data);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data);

int GetWindowText(HWND window, char* out, int size);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowTextLength(HWND window);

LONG_PTR GetWindowLong(HWND window, int index);
LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value);

BOOL GetClientRect(HWND window, RECT* out);
BOOL GetWindowRect(HWND window, RECT* out);  // screen coordinates
// Positions of child windows are in the parent's client coordinates, others in screen ones.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

// Rectangles: right and bottom are outside.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);  // FALSE and empty when disjoint
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);      // empty rectangles do not count
BOOL EqualRect(const RECT* a, const RECT* b);

int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);

// The menu of a top-level window. A window with a menu has a menu bar of 18 pixels at the top of
// its non-client area; setting or removing one changes the client size.
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
BOOL DrawMenuBar(HWND window);

// The menu module paints the menu bar and takes its input through this hook; without one the bar
// is painted grey.
class MenuBarHandler {
 public:
  virtual ~MenuBarHandler() = default;
  // bar is in the DC's coordinates, which are those of the window's menu bar.
  virtual void PaintMenuBar(HWND window, HMENU menu, HDC dc, const RECT& bar) = 0;
  // A button press on the bar; point in menu bar coordinates.
  virtual void MenuBarMouseDown(HWND window, HMENU menu, POINT point) = 0;
  // WM_SYSKEYDOWN of VK_MENU/VK_F10 and WM_SYSCHAR reaching DefWindowProc; true when used.
  virtual bool MenuBarKey(HWND window, HMENU menu, UINT message, WPARAM key) = 0;
};
void SetMenuBarHandler(MenuBarHandler* handler);

// ---- Messages ----------------------------------------------------------------------------------

// Waits for a message; FALSE when it is WM_QUIT. Order: posted messages, WM_QUIT, input,
// WM_PAINT. A window filter also accepts its children.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
BOOL WaitMessage();
// HWND_BROADCAST posts to every top-level window of this process and hands the message to the
// broadcast forwarder for the other processes.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Posts WM_CHAR (WM_SYSCHAR) for a WM_KEYDOWN (WM_SYSKEYDOWN) that typed text.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
DWORD GetMessageTime();

using BroadcastForwarder = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;
void SetBroadcastForwarder(BroadcastForwarder forwarder);
// Posts a broadcast that came from another process to this process's top-level windows only.
void UserDeliverBroadcast(UINT message, WPARAM wParam, LPARAM lParam);

// While the queue is empty the loop also waits for fd to become readable and then calls
// onReadable, which typically posts messages.
void UserAddWaitSource(int fd, std::function<void()> onReadable);
void UserRemoveWaitSource(int fd);

// Dispatches every message that is ready now (posted, input, paint) without waiting, at most
// limit of them; leaves WM_QUIT in the queue. Returns the number dispatched.
int UserDispatchPending(int limit = 100000);

// ---- Painting ----------------------------------------------------------------------------------

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);  // rect in client coordinates
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);
BOOL GetUpdateRect(HWND window, RECT* out, BOOL erase);
// The DC draws into the top-level window's surface at the client origin, clipped to the client
// and the update rectangle. WM_NCPAINT and WM_ERASEBKGND are sent from here when due.
HDC BeginPaint(HWND window, PAINTSTRUCT* ps);
BOOL EndPaint(HWND window, const PAINTSTRUCT* ps);
HDC GetDC(HWND window);  // the whole client area
int ReleaseDC(HWND window, HDC dc);
// What the window's procedure drew between its last BeginPaint and EndPaint.
std::vector<gdi::DrawCall> UserLastPaintCalls(HWND window);

// ---- Input and focus ---------------------------------------------------------------------------

// WM_ACTIVATE: wParam's low word WA_ACTIVE or WA_INACTIVE, its high word nonzero for a minimized
// window; lParam the window losing or gaining activation. WM_SETFOCUS and WM_KILLFOCUS: wParam the
// window losing or gaining the focus. Keys go to the focus window; with none, to the active
// window as WM_SYSKEYDOWN/WM_SYSKEYUP.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL MessageBeep(UINT type);
// The state of a key as the messages so far have left it: bit 15 set while down.
short GetKeyState(int virtualKey);

// ---- Scroll bars -------------------------------------------------------------------------------
// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL). Positions are full ints. WM_HSCROLL and
// WM_VSCROLL carry the code in the low word of wParam and the position in the bits above it;
// lParam is 0. Read the position with ScrollMessagePosition. A range whose minimum equals its
// maximum hides the bar, as does ShowScrollBar(FALSE).

int SetScrollPos(HWND window, int bar, int position, BOOL redraw);  // returns the previous one
int GetScrollPos(HWND window, int bar);
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
void GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
void ShowScrollBar(HWND window, int bar, BOOL show);

static_assert(sizeof(WPARAM) >= 6, "scroll positions travel in wParam above the code");
constexpr WPARAM MakeScrollWParam(UINT code, int position) {
  return static_cast<WPARAM>(code & 0xFFFF) |
         (static_cast<WPARAM>(static_cast<std::uint32_t>(position)) << 16);
}
constexpr UINT ScrollMessageCode(WPARAM wParam) {
  return static_cast<UINT>(wParam & 0xFFFF);
}
constexpr int ScrollMessagePosition(WPARAM wParam, LPARAM) {
  return static_cast<int>(static_cast<std::uint32_t>(wParam >> 16));
}

// ---- End of session ----------------------------------------------------------------------------
// SIGTERM, SIGHUP and SIGINT (log-out, shut-down, Ctrl+C) and a lost display end the session:
// modal dialogs, menus and message boxes end as if cancelled, and a loop of the program's own
// inside a handler (a print job's abort procedure) ends when it sees UserSessionEnding. Then the
// outermost message loop, outside every window procedure, posts WM_CLOSE to every top-level
// window, so that windows close the ordinary way. From then on nobody can answer a message box:
// it is not shown, its text goes to stderr and its default button is the answer.
// Installs the handlers of the three signals (once); the message loop then waits on them too.
void UserCatchEndSession();
// What a signal or the loss of the display does.
void UserEndSession();
// True once the session ends: a loop that waits for the user stops waiting.
bool UserSessionEnding();
// A test that ended the session starts the next one afresh.
void UserResetEndSessionForTesting();

// ---- Message boxes -----------------------------------------------------------------------------

// Modal: the owner is disabled while the box is up. Returns IDOK, IDCANCEL, IDYES or IDNO (and
// IDABORT, IDRETRY, IDIGNORE for those styles).
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// ---- Strings -----------------------------------------------------------------------------------

// Copies the string table entry `id` (at most size - 1 characters and a terminator) and returns
// the characters copied; 0 when there is no such entry.
int LoadString(HINSTANCE instance, UINT id, char* out, int size);
// The next character of Windows-1252 text, which is one byte each; the end stays at the end.
const char* AnsiNext(const char* text);
// Formats into out, writing at most size - 1 characters and a terminator (a longer result is cut)
// and returning the characters written. args points to one slot (std::intptr_t) per conversion:
// %s takes a const char* (null counts as ""), %d and %i an int, %u and %x an unsigned, %c a
// character; %% is a percent sign. Flags '-' and '0', a width and a precision (for %s, the most
// characters) are understood.
int wvsprintf(char* out, int size, const char* format, const void* args);
