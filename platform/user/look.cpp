/*
 * Draws the grey 3-D button face and small arrow triangles from stock GDI brushes and pens.
 * DrawButtonFace layers fills in order: a black outline, a light grey face, then light bands one
 * pixel wide on the top and left and dark bands two pixels wide on the bottom and right, each
 * through Band and FillWithStock. DrawArrow selects a black pen and brush and puts the DC's
 * previous objects back afterwards.
 */
#include "platform/user/look.h"

#include "platform/gdi/gdi.h"

namespace user {

namespace {

void Band(HDC dc, int left, int top, int right, int bottom, int stockBrush) {
  RECT r{left, top, right, bottom};
  FillWithStock(dc, r, stockBrush);
}

}  // namespace

void FillWithStock(HDC dc, const RECT& r, int stockBrush) {
  FillRect(dc, &r, GetStockObject(stockBrush));
}

void DrawButtonFace(HDC dc, const RECT& r, bool pressed, bool defaultButton) {
  // A default button's outline is two pixels wide. For example, r = (0,0,4,4) gives face
  // (2,2,2,2), which is empty, so only the black fill is drawn.
  int outline = defaultButton ? 2 : 1;
  FillWithStock(dc, r, BLACK_BRUSH);
  RECT face{r.left + outline, r.top + outline, r.right - outline, r.bottom - outline};
  if (face.right <= face.left || face.bottom <= face.top) {
    return;
  }
  FillWithStock(dc, face, LTGRAY_BRUSH);
  int light = pressed ? GRAY_BRUSH : WHITE_BRUSH;
  int dark = pressed ? LTGRAY_BRUSH : GRAY_BRUSH;
  // The light bands are drawn before the dark ones, so the dark bands cover the bottom-left and
  // top-right corners.
  Band(dc, face.left, face.top, face.right - 1, face.top + 1, light);
  Band(dc, face.left, face.top, face.left + 1, face.bottom - 1, light);
  // A pressed face gets only the top and left bands, drawn grey, which makes it look sunken.
  if (!pressed) {
    Band(dc, face.left + 1, face.bottom - 2, face.right, face.bottom, dark);
    Band(dc, face.right - 2, face.top + 1, face.right, face.bottom, dark);
  }
}

// The default case handles 3 and every other value, so an unknown direction points right.
void DrawArrow(HDC dc, const RECT& r, int direction) {
  // For r = (0,0,16,16), cx = cy = 8, and the up arrow spans apex (8,6) to base (5,9)-(11,9).
  int cx = (r.left + r.right) / 2;
  int cy = (r.top + r.bottom) / 2;
  POINT points[3];
  switch (direction) {
    case 0:
      points[0] = {cx, cy - 2};
      points[1] = {cx - 3, cy + 1};
      points[2] = {cx + 3, cy + 1};
      break;
    case 1:
      points[0] = {cx, cy + 2};
      points[1] = {cx - 3, cy - 1};
      points[2] = {cx + 3, cy - 1};
      break;
    case 2:
      points[0] = {cx - 2, cy};
      points[1] = {cx + 1, cy - 3};
      points[2] = {cx + 1, cy + 3};
      break;
    default:
      points[0] = {cx + 2, cy};
      points[1] = {cx - 1, cy - 3};
      points[2] = {cx - 1, cy + 3};
      break;
  }
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Polygon(dc, points, 3);
  // The objects are restored in reverse order of selection, leaving the DC as the caller gave it.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

}  // namespace user
