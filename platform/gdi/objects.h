// The table of pens, brushes, fonts and bitmaps behind the object handles.
#pragma once

#include <memory>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/draw_call.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

namespace gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap };

struct GdiObject {
  ObjectKind kind = ObjectKind::Pen;
  bool stock = false;
  int uses = 0;  // selections in DCs, counting saved DC states
  PenInfo pen;
  BrushInfo brush;
  CairoSurfacePtr image;  // a bitmap's pixels, or a hatch or pattern brush's tile
  std::unique_ptr<Font> font;
};

// Null for a null, stale or unknown handle.
GdiObject* LookupObject(HGDIOBJ handle);
// The 1 x 1 bitmap a memory DC holds until the program selects its own.
HBITMAP DefaultBitmap();

void AddUse(HGDIOBJ handle);
void DropUse(HGDIOBJ handle);

}  // namespace gdi
