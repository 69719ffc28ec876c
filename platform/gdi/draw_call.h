// The record of one drawing call, kept by every device context so tests can read what a paint did.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace gdi {

enum class DrawKind {
  Text,       // TextOut: points[0] is the reference point
  DrawText,   // rect is the formatting rectangle, format the DT_ flags
  Line,       // LineTo and each segment of Polyline: points[0] to points[1]
  Polygon,    // points are the corners
  Rectangle,  // rect as given, normalized
  FillRect,   // rect as given; the brush is the one passed in
  InvertRect,
  FocusRect,
  SetPixel,  // points[0]; textColor holds the pixel's colour
  BitBlt,    // rect is the destination; points[0] is the source origin
};

struct PenInfo {
  int style = 0;
  int width = 0;
  COLORREF color = 0;
};

struct BrushInfo {
  int style = 0;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
  int hatch = 0;
  COLORREF color = 0;
};

struct FontInfo {
  std::string face;        // as requested
  std::string mappedFace;  // the installed family that draws it
  int height = 0;
  int width = 0;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

// Positions are logical coordinates, as the program passed them; origin is the viewport origin
// minus the window origin in effect, so the position from the DC's own (0, 0), such as a
// window's client origin, is logical position + origin.
struct DrawCall {
  DrawKind kind = DrawKind::Text;
  std::vector<POINT> points;
  RECT rect;
  std::string text;  // Windows-1252, as passed
  UINT align = 0;
  UINT format = 0;
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = 0;
  FontInfo font;
  PenInfo pen;
  BrushInfo brush;
  POINT origin;
};

}  // namespace gdi
