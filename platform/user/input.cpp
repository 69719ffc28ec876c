// Host input turned into window messages: the event sink of the backend, routing of mouse and
// keyboard input to windows, double clicks, typed text and TranslateMessage.
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

#include "platform/user/dropped_files.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

enum class RawKind { Move, Down, Up, Wheel, Key, Held, Text };

struct RawInput {
  RawKind kind = RawKind::Move;
  HWND host = nullptr;
  POINT at;
  backend::MouseButton button = backend::MouseButton::Left;
  unsigned modifiers = 0;
  int vk = 0;
  bool down = false;
  int notchesRight = 0;  // of a wheel
  int notchesUp = 0;
  std::string text;
  std::uint32_t time = 0;
};

// Lines a wheel notch scrolls.
constexpr int kWheelLines = 3;

// The double-click interval of the platform, in milliseconds.
constexpr std::uint32_t kDoubleClickMs = 500;

struct InputState {
  std::deque<RawInput> raw;
  POINT cursor;
  WPARAM buttons = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON held
  bool keyDown[256] = {};
  unsigned keySerial = 0;
  std::map<unsigned, std::string> typed;  // by key serial: what the key press typed (UTF-8)
  // The last button press, for double clicks.
  HWND lastDownWindow = nullptr;
  WPARAM lastDownButton = 0;
  std::uint32_t lastDownTime = 0;
  POINT lastDownPoint;
  bool lastWasDouble = false;
};

InputState& State() {
  static InputState state;
  return state;
}

WPARAM ButtonBit(backend::MouseButton b) {
  switch (b) {
    case backend::MouseButton::Right:
      return MK_RBUTTON;
    case backend::MouseButton::Middle:
      return MK_MBUTTON;
    default:
      return MK_LBUTTON;
  }
}

// Client messages by button: down, up, double click.
struct ButtonMessages {
  UINT down, up, dblclk, ncDown, ncUp, ncDblclk;
};

ButtonMessages MessagesOf(WPARAM bit) {
  if (bit == MK_RBUTTON) {
    return {WM_RBUTTONDOWN,   WM_RBUTTONUP,   WM_RBUTTONDBLCLK,
            WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK};
  }
  if (bit == MK_MBUTTON) {
    return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0, 0, 0};
  }
  return {WM_LBUTTONDOWN,   WM_LBUTTONUP,   WM_LBUTTONDBLCLK,
          WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK};
}

LPARAM PackPoint(POINT p) {
  return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

LRESULT HitTest(HWND h, POINT screen) {
  return SendMessage(h, WM_NCHITTEST, 0, PackPoint(screen));
}

// The window under a screen point of a top-level window and the part of it that was hit; windows
// that answer HTTRANSPARENT let the point through to the ones below.
HWND WindowAt(HWND top, POINT screen, LRESULT* hit) {
  HWND current = top;
  *hit = HitTest(top, screen);
  while (*hit == HTCLIENT) {
    Window* w = Find(current);
    if (w == nullptr) {
      return nullptr;
    }
    POINT local = screen;
    ScreenToClient(current, &local);
    HWND next = nullptr;
    LRESULT nextHit = HTNOWHERE;
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
      Window* cw = Find(c);
      if (cw == nullptr || !(cw->style & WS_VISIBLE) || !PtInRect(&cw->rect, local)) {
        continue;
      }
      LRESULT h = HitTest(c, screen);
      if (h != HTTRANSPARENT) {
        next = c;
        nextHit = h;
        break;
      }
    }
    if (next == nullptr) {
      break;
    }
    current = next;
    *hit = nextHit;
  }
  return Find(current) != nullptr ? current : nullptr;
}

bool IsDoubleClick(const Window& target, WPARAM bit, POINT screen, std::uint32_t time) {
  InputState& s = State();
  return (target.cls->style & CS_DBLCLKS) && !s.lastWasDouble &&
         s.lastDownWindow == target.handle && s.lastDownButton == bit &&
         time - s.lastDownTime <= kDoubleClickMs &&
         std::abs(screen.x - s.lastDownPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
         std::abs(screen.y - s.lastDownPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

void RouteMouse(const RawInput& ev, std::deque<MSG>& out) {
  InputState& s = State();
  Window* host = Find(ev.host);
  if (host == nullptr) {
    return;
  }
  RECT hostRect = HostScreenRect(*host);
  POINT screen{hostRect.left + ev.at.x, hostRect.top + ev.at.y};
  s.cursor = screen;
  WPARAM bit = ButtonBit(ev.button);
  if (ev.kind == RawKind::Down) {
    s.buttons |= bit;
  } else if (ev.kind == RawKind::Up) {
    s.buttons &= ~bit;
  }
  if (ScrollTrackingActive()) {
    TrackScrollMouse(screen, ev.kind == RawKind::Up && bit == MK_LBUTTON);
    return;
  }
  HWND target = CaptureRaw();
  LRESULT hit = HTCLIENT;
  if (target == nullptr) {
    if (!IsShowing(*host)) {
      return;
    }
    target = WindowAt(ev.host, screen, &hit);
  }
  Window* t = Find(target);
  // Input to a disabled window (or one inside a disabled window) is dropped.
  if (t == nullptr || !IsEnabledChain(*t) || hit == HTNOWHERE) {
    return;
  }
  if (ev.kind == RawKind::Down && CaptureRaw() == nullptr) {
    HWND top = TopLevelOf(target);
    if (ActiveWindowRaw() != top) {
      SetActiveWindow(top);
    }
    if ((t = Find(target)) == nullptr) {
      return;
    }
  }
  WPARAM keys = s.buttons | ((ev.modifiers & backend::kModShift) ? MK_SHIFT : 0) |
                ((ev.modifiers & backend::kModControl) ? MK_CONTROL : 0);
  ButtonMessages m = MessagesOf(bit);
  bool client = hit == HTCLIENT;
  UINT message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
  if (ev.kind == RawKind::Down) {
    bool dbl = client && IsDoubleClick(*t, bit, screen, ev.time);
    message = client ? (dbl ? m.dblclk : m.down) : m.ncDown;
    s.lastWasDouble = dbl;
    s.lastDownWindow = target;
    s.lastDownButton = bit;
    s.lastDownTime = ev.time;
    s.lastDownPoint = screen;
  } else if (ev.kind == RawKind::Up) {
    message = client ? m.up : m.ncUp;
  }
  if (message == 0) {
    return;
  }
  MSG msg{target,  message, client ? keys : static_cast<WPARAM>(hit), PackPoint(screen),
          ev.time, screen};
  if (client) {
    POINT local = screen;
    ScreenToClient(target, &local);
    msg.lParam = PackPoint(local);
  }
  out.push_back(msg);
}

// Whether the window shows a scroll bar of its own that can move.
bool HasMovableBar(const Window& w, int bar) {
  const ScrollBarState& state = bar == SB_VERT ? w.vbar : w.hbar;
  RECT r = ScrollBarRectInWindow(w, bar);
  return (w.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0 && !IsRectEmpty(&r) &&
         state.maximum > state.minimum;
}

// Line steps of one bar: SB_LINEUP for negative steps, SB_LINEDOWN for positive ones, then
// SB_ENDSCROLL, as clicks on the bar's arrow would give.
void PushLineSteps(HWND target, int bar, int steps, std::uint32_t time, POINT pt,
                   std::deque<MSG>& out) {
  const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  const int position = GetScrollPos(target, bar);
  const UINT code = steps < 0 ? SB_LINEUP : SB_LINEDOWN;
  for (int i = 0; i < std::abs(steps); ++i) {
    out.push_back(MSG{target, message, MakeScrollWParam(code, position), 0, time, pt});
  }
  out.push_back(MSG{target, message, MakeScrollWParam(SB_ENDSCROLL, position), 0, time, pt});
}

// A wheel reaches programs written before wheels as scroll bar line steps: each notch scrolls
// kWheelLines lines of the window under the pointer, or of the nearest of its parents with a bar
// that can move that way, through the window's own WM_VSCROLL or WM_HSCROLL handling. Shift turns
// the wheel sideways (down scrolls right). A disabled window, or one with no such bar, takes none.
void RouteWheel(const RawInput& ev, std::deque<MSG>& out) {
  InputState& s = State();
  Window* host = Find(ev.host);
  if (host == nullptr || !IsShowing(*host) || ScrollTrackingActive()) {
    return;
  }
  RECT hostRect = HostScreenRect(*host);
  POINT screen{hostRect.left + ev.at.x, hostRect.top + ev.at.y};
  s.cursor = screen;
  LRESULT hit = HTCLIENT;
  HWND under = WindowAt(ev.host, screen, &hit);
  Window* w = Find(under);
  if (w == nullptr || hit == HTNOWHERE || !IsEnabledChain(*w)) {
    return;
  }
  const bool shift = (ev.modifiers & backend::kModShift) != 0;
  const int down = shift ? 0 : -ev.notchesUp;
  const int right = ev.notchesRight + (shift ? -ev.notchesUp : 0);
  for (const auto& [bar, notches] : {std::pair{SB_VERT, down}, std::pair{SB_HORZ, right}}) {
    if (notches == 0) {
      continue;
    }
    for (Window* c = w; c != nullptr; c = (c->style & WS_CHILD) ? Find(c->parent) : nullptr) {
      if (HasMovableBar(*c, bar)) {
        PushLineSteps(c->handle, bar, notches * kWheelLines, ev.time, screen, out);
        break;
      }
    }
  }
}

// Key messages go to the focus window; with no focus, to the active window as system keys. Alt
// (without Control) and F10 make system keys.
void RouteKey(const RawInput& ev, std::deque<MSG>& out) {
  InputState& s = State();
  const bool wasDown = s.keyDown[ev.vk & 0xFF];
  s.keyDown[ev.vk & 0xFF] = ev.down;
  HWND focus = FocusRaw();
  HWND target = focus != nullptr ? focus : ActiveWindowRaw();
  Window* t = Find(target);
  if (t == nullptr || !IsEnabledChain(*t)) {
    return;
  }
  bool alt = (ev.modifiers & backend::kModAlt) || ev.vk == VK_MENU;
  bool control = (ev.modifiers & backend::kModControl) != 0;
  bool system = (alt && !control) || ev.vk == VK_F10 || focus == nullptr;
  UINT message =
      ev.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  s.keySerial = (s.keySerial + 1) & 0xFF;
  // lParam: repeat count 1, the key's serial where the scan code goes, the Alt bit, the
  // previous-state bit (a press of a key that is down already repeats it) and the transition bit
  // of a release.
  DWORD lParam = 1u | (s.keySerial << 16) | (alt ? (1u << 29) : 0u) |
                 (ev.down ? (wasDown ? (1u << 30) : 0u) : (3u << 30));
  // Only a press that typed text is remembered, and a serial's older entry goes: presses that
  // never reach TranslateMessage (a dialog's Escape) would otherwise pile up one entry each.
  if (ev.down && !ev.text.empty()) {
    s.typed[s.keySerial] = ev.text;
  } else {
    s.typed.erase(s.keySerial);
  }
  out.push_back(MSG{target, message, static_cast<WPARAM>(ev.vk), static_cast<LPARAM>(lParam),
                    ev.time, s.cursor});
}

void PostChars(HWND target, UINT message, const std::string& ansi, LPARAM lParam) {
  for (char c : ansi) {
    PostMessage(target, message, static_cast<unsigned char>(c), lParam);
  }
}

// A character typed without a key goes straight to the focus window.
void RouteText(const RawInput& ev, std::deque<MSG>& out) {
  HWND focus = FocusRaw();
  HWND target = focus != nullptr ? focus : ActiveWindowRaw();
  Window* t = Find(target);
  if (t == nullptr || !IsEnabledChain(*t)) {
    return;
  }
  int refused = 0;
  std::string ansi = AnsiFromHostText(ev.text, &refused);
  if (refused > 0) {
    MessageBeep(0);
  }
  for (char c : ansi) {
    out.push_back(MSG{target, WM_CHAR, static_cast<unsigned char>(c), 1, ev.time, State().cursor});
  }
}

// The character a key makes when the host typed none for it.
int CharOfKey(UINT message, WPARAM vk) {
  bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (message == WM_SYSKEYDOWN) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
      return static_cast<int>(vk >= 'A' ? vk + ('a' - 'A') : vk);
    }
    return 0;
  }
  switch (vk) {
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return 0x1B;
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    default:
      return control && vk >= 'A' && vk <= 'Z' ? static_cast<int>(vk - 'A' + 1) : 0;
  }
}

class UserEventSink : public backend::EventSink {
 public:
  void OnMouseMove(HWND host, POINT at, unsigned modifiers, std::uint32_t time) override {
    Push(RawKind::Move, host, at, backend::MouseButton::Left, modifiers, time);
  }
  void OnMouseButton(HWND host, POINT at, backend::MouseButton button, bool down,
                     unsigned modifiers, std::uint32_t time) override {
    Push(down ? RawKind::Down : RawKind::Up, host, at, button, modifiers, time);
  }
  void OnMouseWheel(HWND host, POINT at, int notchesRight, int notchesUp, unsigned modifiers,
                    std::uint32_t time) override {
    RawInput ev;
    ev.kind = RawKind::Wheel;
    ev.host = host;
    ev.at = at;
    ev.notchesRight = notchesRight;
    ev.notchesUp = notchesUp;
    ev.modifiers = modifiers;
    ev.time = time;
    State().raw.push_back(ev);
  }
  void OnKey(int vk, bool down, unsigned modifiers, const std::string& text,
             std::uint32_t time) override {
    RawInput ev;
    ev.kind = RawKind::Key;
    ev.vk = vk;
    ev.down = down;
    ev.modifiers = modifiers;
    ev.text = text;
    ev.time = time;
    State().raw.push_back(ev);
  }
  void OnKeyHeld(int vk) override {
    RawInput ev;
    ev.kind = RawKind::Held;
    ev.vk = vk;
    State().raw.push_back(ev);
  }
  void OnText(const std::string& text, std::uint32_t time) override {
    RawInput ev;
    ev.kind = RawKind::Text;
    ev.text = text;
    ev.time = time;
    State().raw.push_back(ev);
  }
  void OnCloseRequest(HWND host) override {
    if (IsWindowEnabled(host)) {
      PostMessage(host, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
  }
  void OnHostResized(HWND host, int width, int height) override {
    Window* w = Find(host);
    if (w == nullptr) {
      return;
    }
    int b = BorderWidth(*w);
    RECT r = w->rect;
    r.right = r.left + width + 2 * b;
    r.bottom = r.top + height + 2 * b + CaptionHeight(*w);
    ApplyWindowRect(host, r, true);
  }
  void OnHostMoved(HWND host, POINT topLeft) override {
    Window* w = Find(host);
    if (w == nullptr) {
      return;
    }
    RECT surface = HostScreenRect(*w);
    RECT r = w->rect;
    OffsetRect(&r, topLeft.x - surface.left, topLeft.y - surface.top);
    ApplyWindowRect(host, r, false);
  }
  void OnHostMinimized(HWND host, bool minimized) override {
    if (IsWindow(host) && (IsIconic(host) != 0) != minimized) {
      ShowWindow(host, minimized ? SW_SHOWMINNOACTIVE : SW_RESTORE);
    }
  }
  void OnHostFocus(HWND host) override { HostFocusGained(host); }
  void OnDisplayLost() override { UserEndSession(); }
  void OnDropFiles(HWND host, POINT at, const std::vector<std::string>& hostPaths) override {
    UserDeliverDrop(host, at, hostPaths);
  }
  bool MapClientPoint(HWND window, POINT client, HWND* host, POINT* surfacePoint) override {
    Window* w = Find(window);
    Window* top = TopLevelOf(w);
    if (w == nullptr || top == nullptr) {
      return false;
    }
    POINT origin = ClientOriginInSurface(*w);
    *host = top->handle;
    *surfacePoint = POINT{origin.x + client.x, origin.y + client.y};
    return true;
  }
  gdi::Surface* WindowSurface(HWND window) override {
    Window* top = TopLevelOf(Find(window));
    return top != nullptr ? top->surface : nullptr;
  }

 private:
  static void Push(RawKind kind, HWND host, POINT at, backend::MouseButton button,
                   unsigned modifiers, std::uint32_t time) {
    RawInput ev;
    ev.kind = kind;
    ev.host = host;
    ev.at = at;
    ev.button = button;
    ev.modifiers = modifiers;
    ev.time = time;
    State().raw.push_back(ev);
  }
};

}  // namespace

backend::EventSink& InputSink() {
  static UserEventSink sink;
  return sink;
}

bool HasRawInput() {
  Host();
  return !State().raw.empty();
}

void RouteNextInput(std::deque<MSG>& out) {
  InputState& s = State();
  if (s.raw.empty()) {
    return;
  }
  RawInput ev = std::move(s.raw.front());
  s.raw.pop_front();
  switch (ev.kind) {
    case RawKind::Key:
      RouteKey(ev, out);
      break;
    case RawKind::Text:
      RouteText(ev, out);
      break;
    case RawKind::Wheel:
      RouteWheel(ev, out);
      break;
    case RawKind::Held:
      // Down from now on, as GetKeyState tells; no window saw it pressed.
      s.keyDown[ev.vk & 0xFF] = true;
      break;
    default:
      RouteMouse(ev, out);
      break;
  }
}

}  // namespace user

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
    return FALSE;
  }
  auto& typed = user::State().typed;
  unsigned serial = (static_cast<DWORD>(msg->lParam) >> 16) & 0xFF;
  std::string text;
  if (auto it = typed.find(serial); it != typed.end()) {
    text = std::move(it->second);
    typed.erase(it);
  }
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  std::string ansi;
  if (!text.empty()) {
    int refused = 0;
    ansi = user::AnsiFromHostText(text, &refused);
    if (refused > 0) {
      MessageBeep(0);
    }
  } else if (int c = user::CharOfKey(msg->message, msg->wParam); c != 0) {
    ansi.push_back(static_cast<char>(c));
  }
  user::PostChars(msg->hwnd, charMessage, ansi, msg->lParam);
  return ansi.empty() ? FALSE : TRUE;
}

short GetKeyState(int virtualKey) {
  user::InputState& s = user::State();
  bool down = false;
  switch (virtualKey) {
    case VK_LBUTTON:
      down = (s.buttons & MK_LBUTTON) != 0;
      break;
    case VK_RBUTTON:
      down = (s.buttons & MK_RBUTTON) != 0;
      break;
    case VK_MBUTTON:
      down = (s.buttons & MK_MBUTTON) != 0;
      break;
    default:
      down = s.keyDown[virtualKey & 0xFF];
      break;
  }
  return down ? static_cast<short>(0x8000) : 0;
}

BOOL MessageBeep(UINT) {
  user::Host().Beep();
  return TRUE;
}
