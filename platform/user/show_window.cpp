// Showing, hiding, minimizing and the z-order of top-level windows. Owned windows stay above their
// owner, hide while it is minimized and come back when it is restored.
#include <algorithm>

#include "platform/user/access_query.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

// The window and every window it owns, directly or through others; owned windows before (above)
// their owner, each group in its present z-order.
std::vector<HWND> OwnershipGroup(HWND owner) {
  // Each owned window's group comes before its owner, so for A owning B owning C the group is C,
  // B, A.
  std::vector<HWND> group;
  for (HWND owned : OwnedWindows(owner)) {
    std::vector<HWND> sub = OwnershipGroup(owned);
    group.insert(group.end(), sub.begin(), sub.end());
  }
  group.push_back(owner);
  return group;
}

backend::HostShow HostShowOf(const Window& w) {
  if (w.style & WS_MINIMIZE) {
    return backend::HostShow::Minimized;
  }
  return (w.style & WS_MAXIMIZE) ? backend::HostShow::Maximized : backend::HostShow::Normal;
}

void SendSize(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) {
    return;
  }
  // A minimized window reports size zero; otherwise its client size goes into WM_SIZE's low and
  // high words.
  WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                           : SIZE_RESTORED;
  SIZE client = kind == SIZE_MINIMIZED ? SIZE{} : ClientSize(*w);
  SendMessage(h, WM_SIZE, kind, MAKELPARAM(client.cx, client.cy));
}

// Sets WS_VISIBLE (with WM_SHOWWINDOW) and has the window painted.
void MakeVisible(HWND h) {
  Window* w = Find(h);
  if (w == nullptr || (w->style & WS_VISIBLE)) {
    return;
  }
  // WM_SHOWWINDOW goes first, and the window is found again because its handler may have destroyed
  // it.
  SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
  if ((w = Find(h)) == nullptr) {
    return;
  }
  w->style |= WS_VISIBLE;
  InvalidateWhole(*w, true);
  if (IsTopLevel(*w)) {
    Host().ShowHostWindow(h, HostShowOf(*w));
  }
  NotifyWinEvent(EVENT_OBJECT_SHOW, h, 0);
}

BOOL Hide(HWND h) {
  Window* w = Find(h);
  if (w == nullptr || !(w->style & WS_VISIBLE)) {
    return FALSE;
  }
  SendMessage(h, WM_SHOWWINDOW, FALSE, 0);
  // Still TRUE when the handler destroyed the window, since it was visible when asked.
  if ((w = Find(h)) == nullptr) {
    return TRUE;
  }
  w->style &= ~WS_VISIBLE;
  if (IsTopLevel(*w)) {
    Host().ShowHostWindow(h, backend::HostShow::Hidden);
    // Hiding the active top-level window passes activation on through ActivateNext with its owner.
    if (ActiveWindowRaw() == h) {
      ActivateNext(w->owner);
    }
  } else {
    // The child's old area is invalidated in the parent so that what lay under it is redrawn.
    RECT area = w->rect;
    InvalidateRect(w->parent, &area, TRUE);
  }
  NotifyWinEvent(EVENT_OBJECT_HIDE, h, 0);
  return TRUE;
}

void Minimize(HWND h, bool keepActive) {
  Window* w = Find(h);
  if (w == nullptr) {
    return;
  }
  if (!(w->style & WS_MINIMIZE)) {
    // Every visible window of the group except h is hidden and flagged, so Restore brings back
    // only those, not ones the program had hidden itself.
    std::vector<HWND> group = OwnershipGroup(h);
    for (HWND owned : group) {
      Window* o = Find(owned);
      if (owned != h && o != nullptr && (o->style & WS_VISIBLE)) {
        Hide(owned);
        if ((o = Find(owned)) != nullptr) {
          o->hiddenWithOwner = true;
        }
      }
    }
    if ((w = Find(h)) == nullptr) {
      return;
    }
    w->style |= WS_MINIMIZE;
    // WS_MINIMIZE is set before MakeVisible, so a hidden window shown minimized opens on the host
    // already minimized.
    if (w->style & WS_VISIBLE) {
      Host().ShowHostWindow(h, backend::HostShow::Minimized);
    }
    SendSize(h);
  }
  MakeVisible(h);
  if (keepActive) {
    SetActiveWindow(h);
  } else if (ActiveWindowRaw() == h) {
    if (Window* m = Find(h)) {
      ActivateNext(m->owner);
    }
  }
}

void Restore(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) {
    return;
  }
  if (w->style & WS_MINIMIZE) {
    w->style &= ~WS_MINIMIZE;
    if (w->style & WS_VISIBLE) {
      Host().ShowHostWindow(h, HostShowOf(*w));
    }
    InvalidateWhole(*w, true);
    SendSize(h);
    // Owned windows come back with SW_SHOWNA, so restoring the owner does not hand activation to
    // one of them.
    for (HWND owned : OwnershipGroup(h)) {
      Window* o = Find(owned);
      if (owned != h && o != nullptr && o->hiddenWithOwner) {
        o->hiddenWithOwner = false;
        ShowWindow(owned, SW_SHOWNA);
      }
    }
  } else if (w->style & WS_MAXIMIZE) {
    w->style &= ~WS_MAXIMIZE;
    ApplyWindowRect(h, w->normalRect, true);
  }
}

void Maximize(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) {
    return;
  }
  // Restoring first keeps WS_MINIMIZE and WS_MAXIMIZE from both being set.
  if (w->style & WS_MINIMIZE) {
    Restore(h);
  }
  if ((w = Find(h)) == nullptr || (w->style & WS_MAXIMIZE)) {
    return;
  }
  w->normalRect = w->rect;
  w->style |= WS_MAXIMIZE;
  int b = BorderWidth(*w);
  SIZE screen = Host().ScreenSize();
  // The rectangle reaches past the screen by the border width on every side, so the borders lie
  // off screen.
  ApplyWindowRect(h, RECT{-b, -b, screen.cx + b, screen.cy + b}, true);
}

}  // namespace

// Moves the whole ownership group to the front of the z-order, with owned windows above the owner.
// Host windows are raised from the group's bottom up, so the host ends in the same order.
void RaiseTopLevelGroup(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr || !IsTopLevel(*w)) {
    return;
  }
  std::vector<HWND> group = OwnershipGroup(handle);
  auto& order = TopLevelOrder();
  std::erase_if(order,
                [&](HWND h) { return std::find(group.begin(), group.end(), h) != group.end(); });
  order.insert(order.begin(), group.begin(), group.end());
  for (auto it = group.rbegin(); it != group.rend(); ++it) {
    Host().RaiseHostWindow(*it);
  }
}

}  // namespace user

using user::Find;

BOOL ShowWindow(HWND window, int command) {
  user::Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  // Returns whether the window was visible before the call, for every command except SW_HIDE,
  // which returns Hide's result.
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool top = user::IsTopLevel(*w);
  if (command == SW_HIDE) {
    return user::Hide(window);
  }
  // Child windows ignore minimize, maximize and restore; they are only shown.
  if (top) {
    switch (command) {
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE:
        user::Minimize(window, false);
        return wasVisible;
      case SW_SHOWMINIMIZED:
        user::Minimize(window, true);
        return wasVisible;
      case SW_SHOWMAXIMIZED:
        user::Maximize(window);
        break;
      case SW_SHOWNORMAL:
      case SW_RESTORE:
        user::Restore(window);
        break;
      default:
        break;
    }
  }
  user::MakeVisible(window);
  bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
  if (top && activate && Find(window) != nullptr) {
    SetActiveWindow(window);
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  for (user::Window* w = Find(window); w != nullptr; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) {
      return FALSE;
    }
  }
  return Find(window) != nullptr;
}

BOOL IsIconic(HWND window) {
  user::Window* w = Find(window);
  return w != nullptr && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
  user::Window* w = Find(window);
  return w != nullptr && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND window) {
  user::Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  // A child moves to the front of its parent's child list and is redrawn, without activation.
  if (!user::IsTopLevel(*w)) {
    user::Window* parent = Find(w->parent);
    std::erase(parent->children, window);
    parent->children.insert(parent->children.begin(), window);
    user::InvalidateWhole(*w, true);
    return TRUE;
  }
  user::RaiseTopLevelGroup(window);
  SetActiveWindow(window);
  return TRUE;
}
