// Activation, keyboard focus, mouse capture and enabling.
//
// One top-level window is active; the focus window, when there is one, lies inside it.
//
// clang-format off
// | event                    | active window                  | focus                          |
// |--------------------------|--------------------------------|--------------------------------|
// | SetActiveWindow(t)       | t, or an enabled window t owns | DefWindowProc's WM_ACTIVATE    |
// |                          | when t is disabled;            | sets it to t; focus left in    |
// |                          | WM_ACTIVATE inactive to the    | another window is removed      |
// |                          | old one, then active to t      |                                |
// | SetFocus(c)              | c's top-level window first     | c: WM_KILLFOCUS to the old     |
// |                          |                                | one, then WM_SETFOCUS to c     |
// | SetFocus(null)           | unchanged                      | none; WM_KILLFOCUS to the old  |
// |                          |                                | one                            |
// | EnableWindow(w, FALSE)   | unchanged                      | none if it was in w; a capture |
// |                          |                                | in w is released               |
// | active window hidden,    | its owner if that can be       | set by the new WM_ACTIVATE     |
// | minimized or destroyed   | active, else the topmost       |                                |
// |                          | showing enabled window         |                                |
// | button press in an       | t, brought to the top          | set by the new WM_ACTIVATE     |
// | inactive top-level       |                                |                                |
// | window t                 |                                |                                |
// | key input                | unchanged                      | takes it; with no focus the    |
// |                          |                                | active window gets system keys |
// | the host gives its       | h, as SetActiveWindow(h); a    | set by the new WM_ACTIVATE     |
// | keyboard to window h     | popup (WS_EX_NOACTIVATE) never |                                |
// |                          | becomes active                 |                                |
// clang-format on
//
// Popups are never active. The host's keyboard follows the active window: whenever the active
// window is not the host window that has the keyboard, it is given the keyboard.
#include "platform/user/access_query.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

struct FocusState {
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND hostFocus = nullptr;  // the host window that has the keyboard, as far as is known
};

FocusState& State() {
  static FocusState state;
  return state;
}

bool NeverActive(const Window& w) {
  return (w.exStyle & WS_EX_NOACTIVATE) != 0;
}

bool CanBeActive(HWND h) {
  Window* w = Find(h);
  return w != nullptr && IsTopLevel(*w) && !w->destroying && IsShowing(*w) &&
         !(w->style & WS_DISABLED) && !NeverActive(*w);
}

void GiveHostKeyboardToActive() {
  FocusState& s = State();
  if (s.active != nullptr && s.active != s.hostFocus && Find(s.active) != nullptr) {
    s.hostFocus = s.active;
    Host().FocusHostWindow(s.active);
  }
}

// A disabled window cannot be active; an enabled window it owns (a modal dialog) stands in.
HWND ActivatableFor(HWND top) {
  Window* w = Find(top);
  if (w == nullptr || !(w->style & WS_DISABLED)) {
    return top;
  }
  for (HWND owned : OwnedWindows(top)) {
    if (CanBeActive(owned)) {
      return owned;
    }
  }
  return top;
}

bool Within(HWND top, HWND h) {
  return h != nullptr && (h == top || IsChild(top, h));
}

WPARAM ActivateWParam(WPARAM state, HWND h) {
  return state | (IsIconic(h) ? (WPARAM{1} << 16) : 0);
}

}  // namespace

HWND ActiveWindowRaw() {
  return State().active;
}
HWND FocusRaw() {
  return State().focus;
}
HWND CaptureRaw() {
  return State().capture;
}

void ForgetFocusOf(HWND handle) {
  FocusState& s = State();
  if (s.focus == handle) {
    s.focus = nullptr;
  }
  if (s.capture == handle) {
    s.capture = nullptr;
  }
  if (s.active == handle) {
    s.active = nullptr;
  }
  if (s.hostFocus == handle) {
    s.hostFocus = nullptr;
  }
}

void HostFocusGained(HWND host) {
  Window* w = Find(host);
  if (w == nullptr) {
    return;
  }
  FocusState& s = State();
  s.hostFocus = host;
  if (!NeverActive(*w) && s.active != host) {
    SetActiveWindow(host);
  }
  GiveHostKeyboardToActive();
}

void ActivateNext(HWND preferred) {
  HWND next = CanBeActive(preferred) ? preferred : nullptr;
  for (HWND h : TopLevelOrder()) {
    if (next == nullptr && CanBeActive(h)) {
      next = h;
    }
  }
  if (next != nullptr) {
    SetActiveWindow(next);
    return;
  }
  FocusState& s = State();
  s.active = nullptr;
  if (s.focus != nullptr) {
    SetFocus(nullptr);
  }
}

}  // namespace user

using user::Find;

HWND SetActiveWindow(HWND window) {
  user::FocusState& s = user::State();
  HWND top = user::ActivatableFor(user::TopLevelOf(window));
  if (top == nullptr) {
    return nullptr;
  }
  HWND old = s.active;
  if (user::NeverActive(*Find(top))) {
    return old;
  }
  user::RaiseTopLevelGroup(top);
  if (old == top) {
    user::GiveHostKeyboardToActive();
    return old;
  }
  s.active = top;
  if (old != nullptr && Find(old) != nullptr) {
    SendMessage(old, WM_ACTIVATE, user::ActivateWParam(WA_INACTIVE, old),
                reinterpret_cast<LPARAM>(top));
  }
  if (s.active == top && Find(top) != nullptr) {
    SendMessage(top, WM_ACTIVATE, user::ActivateWParam(WA_ACTIVE, top),
                reinterpret_cast<LPARAM>(old));
  }
  if (s.active == top) {
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, top, 0);
  }
  if (s.focus != nullptr && !user::Within(s.active, s.focus)) {
    SetFocus(nullptr);
  }
  user::GiveHostKeyboardToActive();
  return old;
}

HWND GetActiveWindow() {
  return user::State().active;
}

HWND SetFocus(HWND window) {
  user::FocusState& s = user::State();
  HWND old = s.focus;
  if (window == nullptr) {
    s.focus = nullptr;
    if (old != nullptr && Find(old) != nullptr) {
      SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
    return old;
  }
  if (Find(window) == nullptr) {
    return nullptr;
  }
  HWND top = user::TopLevelOf(window);
  if (s.active != top) {
    SetActiveWindow(top);
    if (Find(window) == nullptr) {
      return nullptr;
    }
    old = s.focus;
  }
  if (old == window) {
    return old;
  }
  s.focus = window;
  if (old != nullptr && Find(old) != nullptr) {
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  if (s.focus == window && Find(window) != nullptr) {
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  if (s.focus == window) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window, 0);
  }
  return old;
}

HWND GetFocus() {
  return user::State().focus;
}

HWND SetCapture(HWND window) {
  HWND old = user::State().capture;
  user::State().capture = Find(window) != nullptr ? window : nullptr;
  return old;
}

BOOL ReleaseCapture() {
  user::State().capture = nullptr;
  return TRUE;
}

HWND GetCapture() {
  return user::State().capture;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  user::Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (wasDisabled == !enable) {
    return wasDisabled;
  }
  user::FocusState& s = user::State();
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    if (user::Within(window, s.capture)) {
      s.capture = nullptr;
    }
    user::StopScrollTracking(window);
    if (user::Within(window, s.focus)) {
      SetFocus(nullptr);
    }
  }
  SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  // The scroll bars show whether the window takes input.
  SendMessage(window, WM_NCPAINT, 0, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  user::Window* w = Find(window);
  return w != nullptr && !(w->style & WS_DISABLED);
}
