// The system menu of a top-level window: its items follow the window's styles, and a command
// whose item is grayed or disabled there is refused, whether it comes from the menu, Alt+F4 or
// the host's close button.
#include <utility>

#include "platform/user/menu.h"
#include "platform/user/system_menu.h"
#include "platform/user/window_internal.h"

namespace {

HMENU BuildSystemMenu(DWORD style) {
  HMENU menu = CreatePopupMenu();
  const bool boxes = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
  if (boxes) {
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
  }
  AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
  if ((style & WS_THICKFRAME) != 0) {
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
  }
  if ((style & WS_MINIMIZEBOX) != 0) {
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  }
  if ((style & WS_MAXIMIZEBOX) != 0) {
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  }
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  return menu;
}

}  // namespace

namespace user {

bool SystemCommandAllowed(HWND window, WPARAM command) {
  const Window* w = Find(TopLevelOf(window));
  if (w == nullptr || w->systemMenu == nullptr) {
    return true;
  }
  UINT state = GetMenuState(w->systemMenu, static_cast<UINT>(command & 0xFFF0), MF_BYCOMMAND);
  return state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void ForgetSystemMenu(Window& w) {
  if (HMENU menu = std::exchange(w.systemMenu, nullptr)) {
    DestroyMenu(menu);
  }
}

}  // namespace user

HMENU GetSystemMenu(HWND window, BOOL revert) {
  user::Window* w = user::Find(window);
  if (w == nullptr || !user::IsTopLevel(*w) || (w->style & WS_SYSMENU) == 0) {
    return nullptr;
  }
  if (revert) {
    user::ForgetSystemMenu(*w);
    return nullptr;
  }
  if (w->systemMenu == nullptr) {
    w->systemMenu = BuildSystemMenu(w->style);
  }
  return w->systemMenu;
}
