// The menu bar hook of the window service, the modal menu loop and the popup menu windows.
#include "platform/user/menu_loop.h"

#include "platform/user/menu.h"
#include "platform/user/menu_paint.h"
#include "platform/user/menu_tracker.h"
#include "platform/user/user.h"

namespace menus {
namespace {

constexpr char kPopupClass[] = "#MenuPopup";

// The menu that is open now; there is at most one.
Tracker*& ActiveTracker() {
  static Tracker* active = nullptr;
  return active;
}

bool MouseActionOf(UINT message, MouseAction* action) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      *action = MouseAction::Move;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
      *action = MouseAction::Down;
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
      *action = MouseAction::Up;
      return true;
    default:
      return false;
  }
}

bool IsKeyDown(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}
bool IsKeyUp(UINT message) {
  return message == WM_KEYUP || message == WM_SYSKEYUP;
}

// While Alt or F10 is still down nothing shows: its release selects the bar, and any other key or
// a button press ends the menu and is posted again for the window, as if no menu had started, so
// that accelerators and Alt+letter keep working. Returns false for input the menu leaves alone.
bool ArmedInput(Tracker& tracker, const MSG& msg) {
  if ((IsKeyDown(msg.message) || IsKeyUp(msg.message)) && msg.wParam == tracker.armedKey()) {
    if (IsKeyUp(msg.message)) {
      tracker.Disarm();
    }
    return true;
  }
  MouseAction action = MouseAction::Move;
  const bool press = MouseActionOf(msg.message, &action) && action == MouseAction::Down;
  if (!press && !IsKeyDown(msg.message)) {
    return false;
  }
  tracker.End();
  PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  return true;
}

// Feeds the tracker every mouse and key message until the menu ends; everything else is
// dispatched as usual. Mouse positions are taken from the message's screen point, whichever
// window the message was routed to.
void RunLoop(Tracker& tracker) {
  HWND owner = tracker.owner();
  MSG msg;
  while (!tracker.ended()) {
    if (!IsWindow(owner) || UserSessionEnding()) {
      tracker.End();
      break;
    }
    // Mouse input goes to the owner while the menu shows, wherever the pointer is.
    if (tracker.armedKey() == 0 && GetCapture() != owner) {
      SetCapture(owner);
    }
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      tracker.End();
      break;
    }
    MouseAction action;
    if (tracker.armedKey() != 0) {
      if (!ArmedInput(tracker, msg)) {
        DispatchMessage(&msg);
      }
    } else if (MouseActionOf(msg.message, &action)) {
      tracker.Mouse(action, msg.pt);
    } else if (IsKeyDown(msg.message)) {
      tracker.Key(msg.wParam);
    } else if (IsKeyUp(msg.message)) {
      tracker.KeyUp(msg.wParam);
    } else if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR && msg.message != WM_DEADCHAR &&
               msg.message != WM_SYSDEADCHAR) {
      // Characters are left out: mnemonics come from the key messages, which are not translated.
      DispatchMessage(&msg);
    }
  }
  if (GetCapture() == owner) {
    ReleaseCapture();
  }
}

// Runs a menu on window's bar: start makes the first selection, then the loop runs until the
// menu ends. A chosen command is posted once every popup is closed.
template <typename Start>
void Track(HWND window, HMENU bar, WPARAM armedKey, Start start) {
  Tracker tracker(window, bar, armedKey);
  ActiveTracker() = &tracker;
  start(tracker);
  RunLoop(tracker);
  ActiveTracker() = nullptr;
  UINT id = 0;
  if (tracker.Choice(&id) && IsWindow(window)) {
    PostMessage(window, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF), 0);
  }
}

bool HasBarItem(const Menu& bar) {
  for (const Item& item : bar.items) {
    if (!item.IsSeparator()) {
      return true;
    }
  }
  return false;
}

bool HasMnemonic(const Menu& bar, char c) {
  for (const Item& item : bar.items) {
    if (!item.IsSeparator() && MnemonicOf(item.text) == c) {
      return true;
    }
  }
  return false;
}

class BarHandler : public MenuBarHandler {
 public:
  void PaintMenuBar(HWND window, HMENU menu, HDC dc, const RECT& bar) override {
    const Menu* m = Lookup(menu);
    if (m == nullptr) {
      return;
    }
    const Tracker* tracker = ActiveTracker();
    const int selected =
        tracker != nullptr && tracker->owner() == window ? tracker->BarSelection() : -1;
    PaintBar(dc, *m, bar, LayOutBar(*m), selected);
  }

  void MenuBarMouseDown(HWND window, HMENU menu, POINT point) override {
    if (ActiveTracker() != nullptr || Lookup(menu) == nullptr) {
      return;
    }
    // The bar lies right above the client area.
    POINT screen{point.x, point.y - GetSystemMetrics(SM_CYMENU)};
    ClientToScreen(window, &screen);
    Track(window, menu, 0,
          [screen](Tracker& tracker) { tracker.Mouse(MouseAction::Down, screen); });
  }

  bool MenuBarKey(HWND window, HMENU menu, UINT message, WPARAM key) override {
    const Menu* m = Lookup(menu);
    if (ActiveTracker() != nullptr || m == nullptr) {
      return false;
    }
    if (message == WM_SYSKEYDOWN && (key == VK_MENU || key == VK_F10)) {
      if (!HasBarItem(*m)) {
        return false;
      }
      // A menu key sent by a program rather than pressed selects the bar at once.
      Track(window, menu, key, [key](Tracker& tracker) {
        if (GetKeyState(static_cast<int>(key)) >= 0) {
          tracker.Disarm();
        }
      });
      return true;
    }
    const char c = LowerAscii(static_cast<char>(key));
    if (message != WM_SYSCHAR || !HasMnemonic(*m, c)) {
      return false;
    }
    Track(window, menu, 0, [c](Tracker& tracker) { tracker.Mnemonic(c); });
    return true;
  }
};

LRESULT PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      const Tracker* tracker = ActiveTracker();
      const Level* level = tracker != nullptr ? tracker->LevelOf(window) : nullptr;
      const Menu* menu = level != nullptr ? Lookup(level->menu) : nullptr;
      if (menu != nullptr) {
        PaintPopup(dc, *menu, level->layout, level->selected);
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

void InstallMenuBar() {
  static BarHandler handler;
  static bool installed = false;
  if (!installed) {
    SetMenuBarHandler(&handler);
    installed = true;
  }
}

HWND CreatePopupWindow(HWND owner, POINT at, SIZE size) {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc;
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    registered = RegisterClass(&wc) != 0;
  }
  return CreateWindowEx(WS_EX_NOACTIVATE, kPopupClass, "", WS_POPUP, at.x, at.y, size.cx, size.cy,
                        owner, nullptr, nullptr, nullptr);
}

}  // namespace menus

void EndMenu() {
  if (menus::Tracker* tracker = menus::ActiveTracker()) {
    tracker->End();
  }
}

BOOL GetMenuItemRect(HWND window, HMENU menu, UINT position, RECT* out) {
  const menus::Menu* m = menus::Lookup(menu);
  if (m == nullptr || out == nullptr || position >= m->items.size()) {
    return FALSE;
  }
  const menus::Tracker* tracker = menus::ActiveTracker();
  const menus::Level* level = tracker != nullptr ? tracker->LevelOf(menu) : nullptr;
  RECT rect;
  POINT origin{0, -GetSystemMetrics(SM_CYMENU)};
  if (level != nullptr && position < level->layout.items.size()) {
    rect = level->layout.items[position];
    origin = level->origin;
  } else if (menu == GetMenu(window)) {
    rect = menus::LayOutBar(*m)[position];
    ClientToScreen(window, &origin);
  } else {
    return FALSE;
  }
  *out = RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
              rect.bottom + origin.y};
  return TRUE;
}
