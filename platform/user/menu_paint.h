// Painting a menu bar and a popup menu in the Windows 3.1 look. Text keeps its '&' marks, which
// DrawText turns into underlined letters ("&&" shows one '&').
#pragma once

#include <vector>

#include "platform/types.h"
#include "platform/user/menu_layout.h"
#include "platform/user/menu_model.h"

namespace menus {

// bar: the whole bar in DC coordinates, its last row the black line above the client area.
// selected: the highlighted item, -1 for none.
void PaintBar(HDC dc, const Menu& menu, const RECT& bar, const std::vector<RECT>& items,
              int selected);

void PaintPopup(HDC dc, const Menu& menu, const PopupLayout& layout, int selected);

}  // namespace menus
