// The menu loop's seams for the rest of the menu module.
#pragma once

#include "platform/types.h"

namespace menus {

// Makes the layer paint menu bars and take their input; called whenever a menu is made, since a
// bar can only show a menu that exists.
void InstallMenuBar();

// A hidden popup menu window owned by owner, at a screen position, never active and never taking
// the host's keyboard; it paints the level of the open menu that it shows.
HWND CreatePopupWindow(HWND owner, POINT at, SIZE size);

}  // namespace menus
