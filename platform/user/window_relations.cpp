// Relations between windows, their texts, the values behind GetWindowLong and coordinates.
#include <strings.h>
#include <algorithm>
#include <cstring>

#include "platform/user/window_internal.h"

using user::Find;
using user::Window;

namespace {

// Top-level windows share the global z-order list; a child uses its parent's list. The result is
// null when the parent handle no longer resolves.
const std::vector<HWND>* SiblingsOf(const Window& w) {
  if (user::IsTopLevel(w)) {
    return &user::TopLevelOrder();
  }
  const Window* parent = Find(w.parent);
  return parent != nullptr ? &parent->children : nullptr;
}

// The deepest showing child of parent under the point (the parent's client coordinates), or null.
HWND ShowingChildAt(const Window& parent, POINT clientPoint) {
  // The list runs from the top of the z-order, so the topmost visible child containing the point
  // wins. Only one level is searched, and the child's rect and the point are both in the parent's
  // client coordinates.
  for (HWND h : parent.children) {
    const Window* c = Find(h);
    if (c != nullptr && (c->style & WS_VISIBLE) && PtInRect(&c->rect, clientPoint)) {
      return h;
    }
  }
  return nullptr;
}

}  // namespace

HWND GetWindow(HWND window, UINT relation) {
  Window* w = Find(window);
  if (w == nullptr) {
    return nullptr;
  }
  // GW_CHILD gives the topmost child, and GW_OWNER gives the stored owner even for a child window.
  if (relation == GW_CHILD) {
    return w->children.empty() ? nullptr : w->children.front();
  }
  if (relation == GW_OWNER) {
    return w->owner;
  }
  const std::vector<HWND>* siblings = SiblingsOf(*w);
  if (siblings == nullptr || siblings->empty()) {
    return nullptr;
  }
  auto it = std::find(siblings->begin(), siblings->end(), window);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings->front();
    case GW_HWNDLAST:
      return siblings->back();
    case GW_HWNDNEXT:
      // "Next" is one step lower in the z-order. The result is null at the end of the list or when
      // the window isn't in it.
      return it == siblings->end() || it + 1 == siblings->end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == siblings->begin() || it == siblings->end() ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND GetParent(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) {
    return nullptr;
  }
  // A top-level window reports its owner, and a child reports its parent.
  return user::IsTopLevel(*w) ? w->owner : w->parent;
}

HWND GetTopWindow(HWND parent) {
  if (parent == nullptr) {
    // A null parent asks for the topmost top-level window.
    auto& order = user::TopLevelOrder();
    return order.empty() ? nullptr : order.front();
  }
  return GetWindow(parent, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND window) {
  const Window* w = Find(window);
  // Walks up the parent chain and stops at the first top-level window, so any descendant counts,
  // but owned windows never do.
  while (w != nullptr && !user::IsTopLevel(*w)) {
    if (w->parent == parent) {
      return TRUE;
    }
    w = Find(w->parent);
  }
  return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* d = Find(dialog);
  if (d == nullptr) {
    return nullptr;
  }
  // Searches direct children only; with duplicate ids, the one highest in the z-order is returned.
  for (HWND h : d->children) {
    Window* c = Find(h);
    if (c != nullptr && c->id == id) {
      return h;
    }
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  Window* w = Find(window);
  // An unknown handle also gives 0, the same as a child whose id is 0.
  return w != nullptr ? w->id : 0;
}

HWND FindWindow(const char* className, const char* title) {
  for (HWND h : user::TopLevelOrder()) {
    Window* w = Find(h);
    if (w == nullptr) {
      continue;
    }
    // Class names compare without regard to case, titles byte for byte; a null argument matches
    // anything. Only top-level windows are searched, topmost first.
    bool classMatches = className == nullptr || strcasecmp(w->cls->name.c_str(), className) == 0;
    bool titleMatches = title == nullptr || w->text == title;
    if (classMatches && titleMatches) {
      return h;
    }
  }
  return nullptr;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM data) {
  // Iterates over a copy, so a callback may create, destroy or reorder windows. Handles destroyed
  // on the way are skipped by the Find check.
  std::vector<HWND> order = user::TopLevelOrder();
  for (HWND h : order) {
    if (Find(h) != nullptr && !callback(h, data)) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data) {
  std::vector<HWND> all = user::SubtreeOf(parent);
  // SubtreeOf lists parent itself first, so starting at 1 leaves it out. Descendants of every
  // depth follow, parents before their children.
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (Find(all[i]) != nullptr && !callback(all[i], data)) {
      return FALSE;
    }
  }
  return TRUE;
}

int GetWindowText(HWND window, char* out, int size) {
  if (out == nullptr || size <= 0) {
    return 0;
  }
  // The buffer is emptied first so that a window procedure which ignores WM_GETTEXT still leaves a
  // valid empty string. The text and its length come from the window procedure, not from the
  // stored field.
  out[0] = '\0';
  return static_cast<int>(
      SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

BOOL SetWindowText(HWND window, const char* text) {
  return static_cast<BOOL>(SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLength(HWND window) {
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLong(HWND window, int index) {
  Window* w = Find(window);
  if (w == nullptr) {
    return 0;
  }
  // GWL_HWNDPARENT goes through GetParent, so a top-level window answers with its owner. An
  // unknown index or handle gives 0.
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_ID:
      return w->id;
    case GWL_USERDATA:
      return w->userData;
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(GetParent(window));
    default:
      return 0;
  }
}

LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) {
  Window* w = Find(window);
  if (w == nullptr) {
    return 0;
  }
  // The previous value is read before any change. Indexes that can't be set, such as
  // GWL_HWNDPARENT, return 0 and change nothing.
  LONG_PTR previous = GetWindowLong(window, index);
  // Bits that change the frame move the client area inside the window.
  constexpr DWORD kFrameBits = WS_CAPTION | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL;
  switch (index) {
    case GWL_STYLE: {
      DWORD changed = (w->style ^ static_cast<DWORD>(value)) & kFrameBits;
      // Measured before the new style is stored, since ClientSize reads the style. Example: adding
      // WS_VSCROLL narrows the client area, so FrameChanged repaints and sends WM_SIZE.
      SIZE before = user::ClientSize(*w);
      w->style = static_cast<DWORD>(value);
      if (changed != 0) {
        user::FrameChanged(window, before);
      }
      break;
    }
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      break;
    case GWL_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_ID:
      w->id = static_cast<int>(value);
      break;
    case GWL_USERDATA:
      w->userData = value;
      break;
    case GWL_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    default:
      return 0;
  }
  return previous;
}

BOOL GetClientRect(HWND window, RECT* out) {
  Window* w = Find(window);
  if (w == nullptr || out == nullptr) {
    return FALSE;
  }
  SIZE size = user::ClientSize(*w);
  *out = RECT{0, 0, size.cx, size.cy};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* out) {
  Window* w = Find(window);
  if (w == nullptr || out == nullptr) {
    return FALSE;
  }
  // A child's rect is in its parent's client coordinates, so the screen position comes from the
  // origin chain and only the size from rect.
  POINT origin = user::WindowOriginOnScreen(*w);
  *out = RECT{origin.x, origin.y, origin.x + w->rect.right - w->rect.left,
              origin.y + w->rect.bottom - w->rect.top};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  Window* w = Find(window);
  if (w == nullptr || point == nullptr) {
    return FALSE;
  }
  // Adds the client area's screen origin; ScreenToClient subtracts the same origin, so the two
  // undo each other.
  POINT origin = user::ClientOriginOnScreen(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  Window* w = Find(window);
  if (w == nullptr || point == nullptr) {
    return FALSE;
  }
  POINT origin = user::ClientOriginOnScreen(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  Window* p = Find(parent);
  if (p == nullptr) {
    return nullptr;
  }
  SIZE size = user::ClientSize(*p);
  RECT client{0, 0, size.cx, size.cy};
  // A point outside the client area gives null, and one over no visible child gives the parent
  // itself. Grandchildren are not searched.
  if (!PtInRect(&client, clientPoint)) {
    return nullptr;
  }
  HWND child = ShowingChildAt(*p, clientPoint);
  return child != nullptr ? child : parent;
}

HWND WindowFromPoint(POINT screenPoint) {
  // Takes the topmost showing top-level window whose outer rectangle holds the point, then
  // descends through visible children. A point on a frame stays with the window that owns the
  // frame.
  for (HWND h : user::TopLevelOrder()) {
    Window* w = Find(h);
    RECT outer;
    if (w == nullptr || !user::IsShowing(*w) || !GetWindowRect(h, &outer) ||
        !PtInRect(&outer, screenPoint)) {
      continue;
    }
    HWND found = h;
    for (;;) {
      Window* f = Find(found);
      POINT local = screenPoint;
      // The point is converted again at each level, because each child's rect is in its own
      // parent's client coordinates.
      ScreenToClient(found, &local);
      HWND child = ShowingChildAt(*f, local);
      if (child == nullptr) {
        return found;
      }
      found = child;
    }
  }
  return nullptr;
}
