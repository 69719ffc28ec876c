// How the layer's 3-D parts look (the Windows 3.1 grey button face), in one place for scroll bars,
// message box buttons and controls.
#pragma once

#include "platform/types.h"

namespace user {

// A button face filling r: black outline, grey face, white highlight at the top and left, grey
// shadow at the bottom and right (swapped in when pressed); a default button gets a thicker
// outline.
void DrawButtonFace(HDC dc, const RECT& r, bool pressed, bool defaultButton);
// A solid black triangle pointing in a direction: 0 up, 1 down, 2 left, 3 right, centred in r.
void DrawArrow(HDC dc, const RECT& r, int direction);
void FillWithStock(HDC dc, const RECT& r, int stockBrush);

}  // namespace user
