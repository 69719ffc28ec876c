// The window registry, creation and destruction.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/user/access_query.h"
#include "platform/user/controls.h"
#include "platform/user/menu.h"
#include "platform/user/system_menu.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

// Owns every live Window by handle; erasing an entry deletes that Window, so any Window pointer
// taken from here is dangling afterwards.
std::unordered_map<HWND, std::unique_ptr<Window>>& Registry() {
  static std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  return windows;
}

// Handles are numbers far from the special values (null, HWND_BOTTOM, HWND_BROADCAST) and never
// reused within a run, so a stale handle is recognised.
HWND NewHandle() {
  // The counter steps before it is returned, so the first handle is 0x10010 and each next one is
  // 0x10 higher.
  static std::uintptr_t next = 0x10000;
  next += 0x10;
  return reinterpret_cast<HWND>(next);
}

// Where a top-level window goes when the program lets the layer choose.
RECT DefaultRect(int x, int y, int width, int height) {
  // Counts windows placed by default; the offset repeats every eight, so windows 0, 1 and 8 land
  // at (20,20), (44,44) and (20,20) again. A default x also replaces the given y.
  static int cascade = 0;
  SIZE screen = Host().ScreenSize();
  if (x == CW_USEDEFAULT) {
    x = 20 + 24 * (cascade % 8);
    y = 20 + 24 * (cascade % 8);
    ++cascade;
  }
  if (width == CW_USEDEFAULT) {
    // A default width also replaces the given height: a 1024x768 screen gives 768x576.
    width = screen.cx * 3 / 4;
    height = screen.cy * 3 / 4;
  }
  return RECT{x, y, x + width, y + height};
}

void CreateHost(Window& w) {
  // The surface is made before the host window because the spec hands it over; the class icon is
  // shown once the host window exists.
  SIZE size = SurfaceSizeOf(w);
  w.surface = gdi::CreateImageSurface(size.cx, size.cy, Host().DisplayScale());
  backend::HostWindowSpec hostSpec;
  hostSpec.window = w.handle;
  hostSpec.owner = w.owner;
  hostSpec.screenRect = HostScreenRect(w);
  hostSpec.title = HostTextFromAnsi(w.text);
  hostSpec.surface = w.surface;
  hostSpec.caption = CaptionHeight(w) > 0;
  hostSpec.resizable = (w.style & WS_THICKFRAME) != 0;
  hostSpec.minimizeBox = (w.style & WS_MINIMIZEBOX) != 0;
  hostSpec.maximizeBox = (w.style & WS_MAXIMIZEBOX) != 0;
  hostSpec.dialog = (w.exStyle & WS_EX_DLGMODALFRAME) != 0;
  hostSpec.popup = (w.exStyle & WS_EX_NOACTIVATE) != 0;
  Host().CreateHostWindow(hostSpec);
  ShowClassIcon(w);
}

// Takes the window out of every table once its last message has been sent.
void Forget(HWND handle) {
  // Clears the focus, scroll tracking, queued messages and pending paint that name the handle,
  // unlinks it from its parent and the z-order, and only then erases the registry entry, which
  // frees w.
  Window* w = Find(handle);
  if (w == nullptr) {
    return;
  }
  ForgetFocusOf(handle);
  StopScrollTracking(handle);
  DropMessagesFor(handle);
  ForgetWindowPaint(handle);
  if (Window* parent = Find(w->parent)) {
    std::erase(parent->children, handle);
  }
  std::erase(TopLevelOrder(), handle);
  // Only windows given a host window (top-level ones) have a surface.
  if (w->surface != nullptr) {
    Host().DestroyHostWindow(handle);
    gdi::DestroySurface(w->surface);
  }
  ForgetSystemMenu(*w);
  // The class count is what lets UnregisterClass succeed once the last window is gone.
  --w->cls->liveWindows;
  Registry().erase(handle);
}

// Hides a window that is being destroyed, without the messages of ShowWindow.
void HideForDestroy(Window& w) {
  if (!(w.style & WS_VISIBLE)) {
    return;
  }
  // A top-level window hides its host window; a child instead invalidates its rectangle in the
  // parent so the parent repaints over it.
  w.style &= ~WS_VISIBLE;
  if (IsTopLevel(w)) {
    Host().ShowHostWindow(w.handle, backend::HostShow::Hidden);
  } else if (Window* parent = Find(w.parent)) {
    RECT area = w.rect;
    InvalidateRect(parent->handle, &area, TRUE);
  }
}

}  // namespace

// Null for unknown handles and for destroyed ones, as handles are not reused.
Window* Find(HWND handle) {
  auto& windows = Registry();
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : it->second.get();
}

bool IsTopLevel(const Window& w) {
  return !(w.style & WS_CHILD);
}

Window* TopLevelOf(Window* w) {
  // Follows parents until a window without WS_CHILD; null if a parent link leads to no window.
  while (w != nullptr && !IsTopLevel(*w)) {
    w = Find(w->parent);
  }
  return w;
}

HWND TopLevelOf(HWND handle) {
  Window* top = TopLevelOf(Find(handle));
  return top != nullptr ? top->handle : nullptr;
}

std::vector<HWND>& TopLevelOrder() {
  // Front is the top of the z-order; CreateWindowEx inserts new top-level windows there.
  static std::vector<HWND> order;
  return order;
}

bool IsShowing(const Window& w) {
  for (const Window* p = &w; p != nullptr; p = Find(p->parent)) {
    // A minimized top-level window hides all its descendants, even those with WS_VISIBLE.
    if (!(p->style & WS_VISIBLE) || (IsTopLevel(*p) && (p->style & WS_MINIMIZE))) {
      return false;
    }
  }
  return true;
}

bool IsEnabledChain(const Window& w) {
  for (const Window* p = &w; p != nullptr; p = Find(p->parent)) {
    if (p->style & WS_DISABLED) {
      return false;
    }
  }
  return true;
}

std::vector<HWND> SubtreeOf(HWND handle) {
  // Pre-order: a window comes before its children, children in creation order.
  std::vector<HWND> out;
  if (Window* w = Find(handle)) {
    out.push_back(handle);
    for (HWND child : w->children) {
      std::vector<HWND> below = SubtreeOf(child);
      out.insert(out.end(), below.begin(), below.end());
    }
  }
  return out;
}

std::vector<HWND> OwnedWindows(HWND owner) {
  // Only windows whose owner is exactly this one, from the top of the z-order down.
  std::vector<HWND> owned;
  for (HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (w != nullptr && w->owner == owner) {
      owned.push_back(h);
    }
  }
  return owned;
}

}  // namespace user

using user::Find;
using user::Window;

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* createParam) {
  user::WindowClass* cls = user::FindClass(className);
  if (cls == nullptr) {
    // The predefined control classes exist from the first window that asks for one.
    RegisterControlClasses();
    cls = user::FindClass(className);
  }
  if (cls == nullptr) {
    return nullptr;
  }
  bool child = (style & WS_CHILD) != 0;
  HWND owner = nullptr;
  // A child needs a live parent; a top-level window's owner becomes the top-level window of the
  // given parent.
  if (child && Find(parent) == nullptr) {
    return nullptr;
  }
  if (!child && parent != nullptr) {
    owner = user::TopLevelOf(parent);
    if (owner == nullptr) {
      return nullptr;
    }
  }
  RECT rect;
  if (child) {
    // A child with a default position sits at (0,0); a default size gives it zero width and
    // height.
    bool defaultPlace = x == CW_USEDEFAULT;
    bool defaultSize = width == CW_USEDEFAULT;
    int left = defaultPlace ? 0 : x;
    int top = defaultPlace ? 0 : y;
    rect = RECT{left, top, left + (defaultSize ? 0 : width), top + (defaultSize ? 0 : height)};
  } else {
    rect = user::DefaultRect(x, y, width, height);
  }

  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.handle = user::NewHandle();
  w.cls = cls;
  w.proc = cls->proc;
  // These bits are set later by ShowWindow, so that showing sends its usual messages.
  w.style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w.exStyle = exStyle;
  w.parent = child ? parent : nullptr;
  w.owner = owner;
  w.instance = instance;
  if (child) {
    w.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
  } else {
    w.menu = menuOrId;
  }
  w.rect = rect;
  w.normalRect = rect;
  ++cls->liveWindows;
  HWND handle = w.handle;
  // Registered before any message, so Find works inside the window procedure.
  user::Registry()[handle] = std::move(owned);
  if (child) {
    Find(parent)->children.push_back(handle);
  } else {
    user::TopLevelOrder().insert(user::TopLevelOrder().begin(), handle);
    user::CreateHost(w);
  }
  user::InvalidateWhole(w, true);

  CREATESTRUCT cs;
  cs.lpCreateParams = createParam;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = style;
  cs.lpszName = title;
  cs.lpszClass = className;
  // A refused WM_NCCREATE gets WM_NCDESTROY only, with no WM_DESTROY, before the window is
  // forgotten.
  if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    user::Forget(handle);
    return nullptr;
  }
  // WM_CREATE answering -1 goes through the full DestroyWindow sequence.
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // Each message may destroy the window, so the handle is looked up again after every send.
  Window* created = Find(handle);
  if (created == nullptr) {
    return nullptr;
  }
  SIZE client = user::ClientSize(*created);
  SendMessage(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
  if ((created = Find(handle)) != nullptr) {
    POINT origin = user::ClientOriginOnScreen(*created);
    // A child's WM_MOVE carries its client origin in the parent's client coordinates.
    if (child) {
      ScreenToClient(parent, &origin);
    }
    SendMessage(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  }
  // The requested show state comes from the original style, whose visible, minimize and maximize
  // bits were stripped above.
  if (Find(handle) != nullptr && (style & WS_VISIBLE)) {
    int show = SW_SHOW;
    if (!child && (style & WS_MINIMIZE)) {
      show = SW_SHOWMINIMIZED;
    } else if (!child && (style & WS_MAXIMIZE)) {
      show = SW_SHOWMAXIMIZED;
    }
    ShowWindow(handle, show);
  }
  return Find(handle) != nullptr ? handle : nullptr;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParam) {
  return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menuOrId, instance,
                        createParam);
}

BOOL DestroyWindow(HWND window) {
  Window* w = Find(window);
  // The flag makes a nested DestroyWindow on the same window, such as from its WM_DESTROY handler,
  // return FALSE.
  if (w == nullptr || w->destroying) {
    return FALSE;
  }
  w->destroying = true;
  // Read before anything is torn down, so activation can move to another window afterwards.
  bool wasActive = user::ActiveWindowRaw() == window;
  HWND owner = w->owner;
  user::HideForDestroy(*w);
  for (HWND owned : user::OwnedWindows(window)) {
    DestroyWindow(owned);
  }
  SendMessage(window, WM_DESTROY, 0, 0);
  if ((w = Find(window)) != nullptr) {
    // A copy, because destroying each child erases it from children.
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
      DestroyWindow(child);
    }
  }
  SendMessage(window, WM_NCDESTROY, 0, 0);
  NotifyWinEvent(EVENT_OBJECT_DESTROY, window, 0);
  // A top-level window's menu goes with it, popups and all (a child's menu field is its id).
  if ((w = Find(window)) != nullptr && user::IsTopLevel(*w) && w->menu != nullptr) {
    DestroyMenu(w->menu);
  }
  user::Forget(window);
  // Activation passes on, given the destroyed window's owner.
  if (wasActive) {
    user::ActivateNext(owner);
  }
  return TRUE;
}

BOOL IsWindow(HWND window) {
  return Find(window) != nullptr;
}
