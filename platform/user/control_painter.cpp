/*
 * Draws the faces of controls with GDI, each public function painting one element with system
 * colours read at draw time. Pens and brushes are created for each call and deleted afterwards.
 * Where a function selects objects or changes the text settings of dc, a SavedDC scope restores
 * the device context before those objects are deleted. Lines and frames are drawn as one-pixel
 * filled strips through FillColor.
 */
#include "platform/user/control_painter.h"

#include "platform/gdi/gdi.h"
#include "platform/user/control_base.h"
#include "platform/user/look.h"
#include "platform/user/user.h"

namespace user::painter {

namespace {

COLORREF Sys(int index) {
  return GetSysColor(index);
}

void Line(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  FillColor(dc, RECT{left, top, right, bottom}, color);
}

// A polygon outlined in black and filled with fill.
void DrawShape(HDC dc, const POINT* points, int count, COLORREF fill) {
  // The objects are created before the SavedDC scope and deleted after it ends, so they are no
  // longer selected in dc when deleted.
  HPEN pen = CreatePen(PS_SOLID, 1, Sys(COLOR_WINDOWFRAME));
  HBRUSH brush = CreateSolidBrush(fill);
  {
    ctl::SavedDC saved(dc);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    Polygon(dc, points, count);
  }
  DeleteObject(pen);
  DeleteObject(brush);
}

// An octagon in the square from (left, top) with side size, inset by inset.
void Octagon(HDC dc, int left, int top, int size, int inset, COLORREF fill) {
  int l = left + inset;
  int t = top + inset;
  int r = left + size - 1 - inset;
  int b = top + size - 1 - inset;
  // Each corner is cut by a third of the inset side. Example: size 13 with inset 0 gives l 0, r 12
  // and c 4, so the top edge runs from 4 to 8.
  int c = (r - l) / 3;
  POINT points[8] = {{l + c, t}, {r - c, t}, {r, t + c}, {r, b - c},
                     {r - c, b}, {l + c, b}, {l, b - c}, {l, t + c}};
  DrawShape(dc, points, 8, fill);
}

void DrawTextIn(HDC dc, RECT rect, const char* text, UINT format, COLORREF color) {
  ctl::SavedDC saved(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawText(dc, text, -1, &rect, format);
}

}  // namespace

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
  // An empty or inverted rectangle draws nothing and creates no brush.
  if (rect.right <= rect.left || rect.bottom <= rect.top) {
    return;
  }
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameColor(HDC dc, const RECT& rect, COLORREF color) {
  // The top and bottom strips cover the full width, so the side strips leave out their corner
  // pixels.
  Line(dc, rect.left, rect.top, rect.right, rect.top + 1, color);
  Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom, color);
  Line(dc, rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1, color);
  Line(dc, rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1, color);
}

void DrawFocus(HDC dc, const RECT& rect) {
  DrawFocusRect(dc, &rect);
}

void DrawPushButton(HDC dc, const RECT& rect, const char* text, const ButtonFace& face) {
  DrawButtonFace(dc, rect, face.pushed, face.isDefault);
  RECT inner = rect;
  // A default button has a two-pixel border, so its contents are inset one pixel further.
  InflateRect(&inner, face.isDefault ? -2 : -1, face.isDefault ? -2 : -1);
  RECT textRect = inner;
  if (face.pushed) {
    OffsetRect(&textRect, 1, 1);
  }
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  DrawTextIn(dc, textRect, text, format, Sys(face.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (face.focused) {
    // The focus rectangle hugs the measured text, grows by 2 pixels across and 1 down, and is
    // clipped to inside the border.
    RECT focus = MeasureLabel(dc, textRect, text, format);
    InflateRect(&focus, 2, 1);
    IntersectRect(&focus, &focus, &inner);
    DrawFocus(dc, focus);
  }
}

void DrawCheckMark(HDC dc, const RECT& square, unsigned check, bool pushed) {
  RECT inner = square;
  InflateRect(&inner, -1, -1);
  FrameColor(dc, square, Sys(COLOR_WINDOWFRAME));
  // A check value of 2, or a pushed box, gets the button-face background; only value 1 draws the
  // cross.
  FillColor(dc, inner, Sys(check == 2 || pushed ? COLOR_BTNFACE : COLOR_WINDOW));
  if (check != 1) {
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, 1, Sys(COLOR_WINDOWTEXT));
  {
    ctl::SavedDC saved(dc);
    SelectObject(dc, pen);
    // LineTo leaves out its end point, so the second diagonal is shifted one pixel left to mirror
    // the first within inner.
    MoveTo(dc, inner.left, inner.top);
    LineTo(dc, inner.right, inner.bottom);
    MoveTo(dc, inner.right - 1, inner.top);
    LineTo(dc, inner.left - 1, inner.bottom);
  }
  DeleteObject(pen);
}

void DrawRadioMark(HDC dc, const RECT& square, bool checked, bool pushed) {
  int size = square.right - square.left;
  Octagon(dc, square.left, square.top, size, 0, Sys(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
  if (checked) {
    // The mark is a second octagon inset by a third of the size.
    Octagon(dc, square.left, square.top, size, size / 3, Sys(COLOR_WINDOWTEXT));
  }
}

void DrawGroupFrame(HDC dc, const RECT& rect, const char* text, bool enabled) {
  SIZE extent{};
  // The height of "X" gives the text line height; the frame starts half a line down, so the label
  // straddles its top edge.
  GetTextExtentPoint(dc, "X", 1, &extent);
  RECT frame{rect.left, rect.top + extent.cy / 2, rect.right, rect.bottom};
  FrameColor(dc, frame, Sys(COLOR_WINDOWFRAME));
  if (text == nullptr || *text == '\0') {
    return;
  }
  RECT label{rect.left + 8, rect.top, rect.right - 8, rect.top + extent.cy};
  RECT used = MeasureLabel(dc, label, text, DT_LEFT | DT_SINGLELINE);
  // The window-colour gap extends 2 pixels beyond each side of the label so the frame line stops
  // short of the text.
  InflateRect(&used, 2, 0);
  FillColor(dc, used, Sys(COLOR_WINDOW));
  DrawLabel(dc, label, text, DT_LEFT | DT_SINGLELINE, enabled);
}

void DrawLabel(HDC dc, const RECT& rect, const char* text, UINT format, bool enabled) {
  DrawTextIn(dc, rect, text, format, Sys(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
}

RECT MeasureLabel(HDC dc, const RECT& rect, const char* text, UINT format) {
  RECT measured = rect;
  // With DT_CALCRECT DrawText only measures: it returns the height and widens or narrows measured
  // to the text width.
  int height = DrawText(dc, text, -1, &measured, format | DT_CALCRECT);
  int width = measured.right - measured.left;
  RECT out = rect;
  // Reproduces where DrawText would place text of that size; vertical centring applies only to
  // single-line text with DT_VCENTER.
  if (format & DT_CENTER) {
    out.left = rect.left + (rect.right - rect.left - width) / 2;
  } else if (format & DT_RIGHT) {
    out.left = rect.right - width;
  }
  out.right = out.left + width;
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
    out.top = rect.top + (rect.bottom - rect.top - height) / 2;
  }
  out.bottom = out.top + height;
  return out;
}

void DrawDropButton(HDC dc, const RECT& rect, bool pushed) {
  DrawButtonFace(dc, rect, pushed, false);
  RECT arrow = rect;
  if (pushed) {
    OffsetRect(&arrow, 1, 1);
  }
  DrawArrow(dc, arrow, 1);
  // The bar under the arrow that marks a drop-down list.
  int cx = (arrow.left + arrow.right) / 2;
  int cy = (arrow.top + arrow.bottom) / 2;
  // A 7 by 1 pixel bar, 4 pixels below the arrow's centre.
  Line(dc, cx - 3, cy + 4, cx + 4, cy + 5, Sys(COLOR_BTNTEXT));
}

void DrawTextCell(HDC dc, const RECT& cell, int textX, std::string_view text, bool selected,
                  bool enabled) {
  FillColor(dc, cell, Sys(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // A cell without text is only filled.
  if (text.empty()) {
    return;
  }
  // Selected text uses the highlight text colour even when the control is disabled.
  int color = selected ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
  ctl::SavedDC saved(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Sys(color));
  // The text is drawn at the cell's top with no vertical centring, relying on the cell being one
  // font height tall.
  TextOut(dc, textX, cell.top, text.data(), static_cast<int>(text.size()));
}

void DrawCaret(HDC dc, int x, int top, int height) {
  RECT column{x, top, x + 1, top + height};
  // Inverting means a second call at the same place erases the caret.
  InvertRect(dc, &column);
}

}  // namespace user::painter
