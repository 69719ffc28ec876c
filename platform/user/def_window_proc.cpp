// What a window does with a message its procedure leaves to the layer.
#include <algorithm>
#include <cstring>

#include "platform/user/access_query.h"
#include "platform/user/system_menu.h"
#include "platform/user/window_internal.h"

namespace {

// Screen coordinates arrive as signed 16-bit halves, so a point left of or above the screen's
// origin comes out negative: a low word of 0xFFF6 gives x = -10.
POINT UnpackScreenPoint(LPARAM lParam) {
  auto packed = static_cast<DWORD>(lParam);
  return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

// Copies at most size - 1 bytes and ends them with a NUL, returning the count without it: with
// size 5 and "Cancel" the buffer gets "Canc" and 4 comes back. A null buffer or size 0 copies
// nothing and returns 0.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM out) {
  auto* buffer = reinterpret_cast<char*>(out);
  if (buffer == nullptr || size == 0) {
    return 0;
  }
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

// Null text is stored as empty; a window with a host surface also passes the text on as the host's
// title, converted from ANSI.
void SetText(HWND window, const char* text) {
  user::Window* w = user::Find(window);
  if (w == nullptr) {
    return;
  }
  w->text = text != nullptr ? text : "";
  if (w->surface != nullptr) {
    user::Host().SetHostTitle(window, user::HostTextFromAnsi(w->text));
  }
}

// False when there is no menu bar handler or the top-level window has no menu; otherwise the
// handler's answer.
bool MenuBarKey(HWND window, UINT message, WPARAM key) {
  HWND top = user::TopLevelOf(window);
  MenuBarHandler* handler = user::MenuBar();
  HMENU menu = GetMenu(top);
  return handler != nullptr && menu != nullptr && handler->MenuBarKey(top, menu, message, key);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  user::Window* w = user::Find(window);
  // A window the layer does not know gets 0 for every message.
  if (w == nullptr) {
    return 0;
  }
  switch (message) {
    case WM_NCCREATE:
      // The creation text is stored here, so the text is set before WM_CREATE; TRUE lets creation
      // go on.
      SetText(window, reinterpret_cast<const CREATESTRUCT*>(lParam)->lpszName);
      return TRUE;
    case WM_SETTEXT:
      SetText(window, reinterpret_cast<const char*>(lParam));
      NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, 0);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Beginning and ending the paint validates the update region without drawing; without it
      // WM_PAINT would keep coming.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return user::EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT:
      user::PaintNonClient(window);
      return 0;
    case WM_NCHITTEST:
      return user::NonClientHitTest(*w, UnpackScreenPoint(lParam));
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // A press on a scroll bar starts tracking that bar, one on the menu bar opens it; other hit
      // codes do nothing.
      if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL)) {
        user::StartScrollTracking(window,
                                  wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                                  UnpackScreenPoint(lParam));
      } else if (wParam == static_cast<WPARAM>(HTMENU)) {
        user::MenuBarPressed(window, UnpackScreenPoint(lParam));
      }
      return 0;
    case WM_ACTIVATE:
      // Only an activation of a window that is not minimized gives it the focus.
      if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE && !IsIconic(window)) {
        SetFocus(window);
      }
      return 0;
    case WM_SYSCOMMAND:
      if (!user::SystemCommandAllowed(window, wParam)) {
        return 0;
      }
      // The platform uses the low four bits of a system command for other data, so they are masked
      // off before comparing.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          SendMessage(window, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_SHOWMAXIMIZED);
          break;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          break;
        case SC_KEYMENU:
          // SC_KEYMENU acts as an Alt press for the menu bar.
          MenuBarKey(window, WM_SYSKEYDOWN, VK_MENU);
          break;
        default:
          break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 is the context code, set while Alt is down; Alt+F4 closes the top-level window even
      // when a child has the focus.
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29))) {
        PostMessage(user::TopLevelOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
      }
      // Only a new press of Alt or F10 selects the menu bar, never a key held down already.
      if ((lParam & (1 << 30)) == 0) {
        MenuBarKey(window, message, wParam);
      }
      return 0;
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      MenuBarKey(window, message, wParam);
      return 0;
    // Ending the session or restoring from an icon is allowed unless the procedure answers
    // otherwise.
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_VKEYTOITEM:
    // -1 tells the list box to handle the key itself.
    case WM_CHARTOITEM:
      return -1;
    default:
      return 0;
  }
}
