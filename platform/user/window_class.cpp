/*
 * Keeps the registered window classes in a list whose slot index gives each class its atom; names
 * are compared without letter case. Windows point at their class, so class words set here act on
 * every window of that class, and a class with live windows cannot be unregistered.
 */
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/user/window_internal.h"

namespace user {

namespace {

// A slot is null once its class is unregistered.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static std::vector<std::unique_ptr<WindowClass>> classes;
  return classes;
}

// Class atoms start where the platform puts string atoms.
constexpr ATOM kFirstClassAtom = 0xC000;

}  // namespace

WindowClass* FindClass(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  // Empty slots are skipped, so an unregistered name can be registered again.
  for (auto& c : Classes()) {
    if (c && strcasecmp(c->name.c_str(), name) == 0) {
      return c.get();
    }
  }
  return nullptr;
}

}  // namespace user

using user::WindowClass;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (wc == nullptr || wc->lpszClassName == nullptr || *wc->lpszClassName == '\0' ||
      wc->lpfnWndProc == nullptr || user::FindClass(wc->lpszClassName) != nullptr) {
    return 0;
  }
  auto c = std::make_unique<WindowClass>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  c->menuName = wc->lpszMenuName != nullptr ? wc->lpszMenuName : "";
  auto& classes = user::Classes();
  classes.push_back(std::move(c));
  // The atom is 0xC000 plus the slot index: the third class registered gets 0xC002. A reused name
  // takes a new slot.
  return static_cast<ATOM>(user::kFirstClassAtom + classes.size() - 1);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  WindowClass* c = user::FindClass(className);
  // Refused while any window of the class is alive.
  if (c == nullptr || c->liveWindows > 0) {
    return FALSE;
  }
  // The slot stays so that atoms of other classes keep their numbers.
  for (auto& slot : user::Classes()) {
    if (slot.get() == c) {
      slot.reset();
    }
  }
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  WindowClass* c = user::FindClass(className);
  if (c == nullptr || out == nullptr) {
    return FALSE;
  }
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  // An empty stored menu name is reported as null.
  out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

LONG_PTR GetClassWord(HWND window, int index) {
  user::Window* w = user::Find(window);
  if (w == nullptr) {
    return 0;
  }
  switch (index) {
    case GCW_STYLE:
      return w->cls->style;
    case GCW_HBRBACKGROUND:
      return reinterpret_cast<LONG_PTR>(w->cls->background);
    case GCW_HICON:
      return reinterpret_cast<LONG_PTR>(w->cls->icon);
    case GCW_HCURSOR:
      return reinterpret_cast<LONG_PTR>(w->cls->cursor);
    default:
      return 0;
  }
}

LONG_PTR SetClassWord(HWND window, int index, LONG_PTR value) {
  user::Window* w = user::Find(window);
  if (w == nullptr) {
    return 0;
  }
  // Read before the change; an unknown index returns 0 and changes nothing.
  LONG_PTR previous = GetClassWord(window, index);
  switch (index) {
    case GCW_STYLE:
      w->cls->style = static_cast<UINT>(value);
      break;
    case GCW_HBRBACKGROUND:
      w->cls->background = reinterpret_cast<HBRUSH>(value);
      break;
    case GCW_HICON:
      w->cls->icon = reinterpret_cast<HICON>(value);
      // Every top-level window of the class shows the new icon at once.
      for (HWND top : user::TopLevelOrder()) {
        if (user::Window* t = user::Find(top); t != nullptr && t->cls == w->cls) {
          user::ShowClassIcon(*t);
        }
      }
      break;
    case GCW_HCURSOR:
      w->cls->cursor = reinterpret_cast<HCURSOR>(value);
      break;
    default:
      return 0;
  }
  return previous;
}

int GetClassName(HWND window, char* out, int size) {
  user::Window* w = user::Find(window);
  if (w == nullptr || out == nullptr || size <= 0) {
    return 0;
  }
  // Cuts to size - 1 characters: "Button" with size 4 gives "But" and returns 3.
  int n = std::min(static_cast<int>(w->cls->name.size()), size - 1);
  std::memcpy(out, w->cls->name.data(), n);
  out[n] = '\0';
  return n;
}
