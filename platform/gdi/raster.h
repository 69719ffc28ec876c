// The pixel rules shared by every drawing call: thin pens step pixel by pixel and leave out the
// end point, wide pens are stroked centred on the path, brushes fill from the DC's brush origin.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/gdi/dc_table.h"

namespace gdi {

void SetColor(cairo_t* cr, COLORREF color);

// Fills the current path of cr with the brush and clears the path. A hatch shows the background
// colour between its lines only in opaque mode.
void FillPathWithBrush(DeviceContext& dc, cairo_t* cr, const GdiObject& brush);

// Draws the pen along device points. `closed` joins the last point back to the first; an open
// thin line leaves out its last point. Nothing is drawn for a null pen.
void StrokeWithPen(DeviceContext& dc, cairo_t* cr, const std::vector<POINT>& points, bool closed);

// Inverts single device pixels (their colour, not their alpha).
void InvertPixels(cairo_t* cr, const std::vector<POINT>& pixels);

// The pixels a thin line covers from a up to, not including, b.
std::vector<POINT> LinePixels(POINT a, POINT b);

}  // namespace gdi
