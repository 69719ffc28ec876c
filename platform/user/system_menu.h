// The window service's side of system menus.
#pragma once

#include "platform/types.h"

namespace user {

struct Window;

// False when the window's system menu has the command's item grayed or disabled.
bool SystemCommandAllowed(HWND window, WPARAM command);
// The window is going away.
void ForgetSystemMenu(Window& w);

}  // namespace user
