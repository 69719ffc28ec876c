/*
 * Implements the pixel rules declared in raster.h on a cairo context. Thin pens are laid down as
 * 1×1 rectangles, using LinePixels and a dash table. Wide pens become a cairo stroke, and brushes
 * fill the current path with a solid colour or a repeating image pattern. StrokeWithPen passes one
 * dash counter through every segment of a polyline, so the pattern runs on across corners. Each
 * helper builds its path and then fills or strokes it, which consumes the path.
 */
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

namespace {

// On and off runs of the thin styled pens, in pixels.
struct Dashes {
  // Alternating run lengths, starting with an "on" run; only the first `count` entries are read.
  int runs[6];
  int count;
};

// Any style not listed, solid included, gets a single "on" run of 1, so every step is drawn.
Dashes DashesOf(int style) {
  switch (style) {
    case PS_DASH:
      return {{18, 6}, 2};
    case PS_DOT:
      return {{3, 3}, 2};
    case PS_DASHDOT:
      return {{9, 6, 3, 6}, 4};
    case PS_DASHDOTDOT:
      return {{9, 3, 3, 3, 3, 3}, 6};
    default:
      return {{1}, 1};
  }
}

// Sums the runs into one period, then walks the runs with step modulo that period; an even run
// index means "on". For PS_DASHDOT (period 24), step 40 gives 16, which falls past 9 and 6 into
// run 2, so it is on; step 13 lands in run 1, so it is off.
bool DashOn(const Dashes& dashes, int step) {
  int period = 0;
  for (int i = 0; i < dashes.count; ++i) {
    period += dashes.runs[i];
  }
  int at = step % period;
  for (int i = 0; i < dashes.count; ++i) {
    if (at < dashes.runs[i]) {
      return i % 2 == 0;
    }
    at -= dashes.runs[i];
  }
  return true;
}

// Rounds toward negative infinity, where C++ division truncates toward zero: -3 / 2 gives q = -1
// with remainder -1, and since the signs differ the result is -2.
long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void AddPixel(cairo_t* cr, POINT p) {
  cairo_rectangle(cr, p.x, p.y, 1, 1);
}

// One thin segment; `step` carries the dash position from segment to segment.
void ThinSegment(DeviceContext& dc, cairo_t* cr, POINT a, POINT b, int& step) {
  const PenInfo& pen = dc.Pen().pen;
  // Solid horizontal or vertical segments are filled as one rectangle instead of pixel by pixel.
  if (pen.style == PS_SOLID && (a.x == b.x || a.y == b.y)) {
    // For a segment running left or up, the rectangle starts one past b, so it covers a but not b,
    // as LinePixels does: a.x = 10 and b.x = 4 give x0 = 5 and w = 6, which is pixels 5 to 10.
    const int x0 = std::min(a.x, b.x + (a.x > b.x ? 1 : 0));
    const int y0 = std::min(a.y, b.y + (a.y > b.y ? 1 : 0));
    const int w = a.y == b.y ? std::abs(b.x - a.x) : 1;
    const int h = a.x == b.x ? std::abs(b.y - a.y) : 1;
    if (a.x != b.x || a.y != b.y) {
      cairo_rectangle(cr, x0, y0, w, h);
      SetColor(cr, pen.color);
      cairo_fill(cr);
    }
    return;
  }
  const Dashes dashes = DashesOf(pen.style);
  // Gap pixels are gathered separately because they are filled in the background colour after the
  // pen pixels have been filled.
  const bool paintGaps = dc.state.bkMode == OPAQUE;
  std::vector<POINT> gaps;
  for (const POINT& p : LinePixels(a, b)) {
    // The post-increment advances the shared dash position once per pixel, so the next segment
    // continues the pattern.
    if (DashOn(dashes, step++)) {
      AddPixel(cr, p);
    } else if (paintGaps) {
      gaps.push_back(p);
    }
  }
  SetColor(cr, pen.color);
  cairo_fill(cr);
  for (const POINT& p : gaps) {
    AddPixel(cr, p);
  }
  SetColor(cr, dc.state.bkColor);
  cairo_fill(cr);
}

}  // namespace

// Scales each 0–255 channel of the COLORREF to cairo's 0–1 range.
void SetColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                       GetBValue(color) / 255.0);
}

// Takes n = max(|dx|, |dy|) steps, and pixel i is a + i·d/n rounded half up via floor((2·i·d + n)
// / (2n)). From (0,0) to (4,2) this gives (0,0), (1,1), (2,1), (3,2), without b; a == b gives
// none. long long keeps 2·i·d from overflowing.
std::vector<POINT> LinePixels(POINT a, POINT b) {
  const long long dx = static_cast<long long>(b.x) - a.x;
  const long long dy = static_cast<long long>(b.y) - a.y;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  std::vector<POINT> pixels;
  pixels.reserve(static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i) {
    pixels.push_back(POINT{a.x + static_cast<int>(FloorDiv(2 * i * dx + n, 2 * n)),
                           a.y + static_cast<int>(FloorDiv(2 * i * dy + n, 2 * n))});
  }
  return pixels;
}

void FillPathWithBrush(DeviceContext& dc, cairo_t* cr, const GdiObject& brush) {
  const BrushInfo& info = brush.brush;
  if (info.style == BS_NULL) {
    // A null brush discards the path so that it cannot be filled by a later call.
    cairo_new_path(cr);
    return;
  }
  if (info.style == BS_SOLID) {
    SetColor(cr, info.color);
    cairo_fill(cr);
    return;
  }
  if (info.style == BS_HATCHED && dc.state.bkMode == OPAQUE) {
    SetColor(cr, dc.state.bkColor);
    // The preserve variant keeps the path for the pattern fill that follows.
    cairo_fill_preserve(cr);
  }
  // Tiles line up with the DC's own (0, 0), so adjoining fills continue one pattern.
  const POINT origin = dc.offset();
  CairoPatternPtr pattern(cairo_pattern_create_for_surface(brush.image.get()));
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  cairo_matrix_t matrix;
  // The pattern matrix maps user space to pattern space, so translating by minus the offset puts
  // pattern pixel (0,0) at the DC's device offset: with an offset of (40,10), the tile starts at
  // device (40,10).
  cairo_matrix_init_translate(&matrix, -origin.x, -origin.y);
  cairo_pattern_set_matrix(pattern.get(), &matrix);
  cairo_set_source(cr, pattern.get());
  cairo_fill(cr);
}

void StrokeWithPen(DeviceContext& dc, cairo_t* cr, const std::vector<POINT>& points, bool closed) {
  const PenInfo& pen = dc.Pen().pen;
  if (pen.style == PS_NULL || points.empty()) {
    return;
  }
  if (pen.width <= 1) {
    // One step counter spans every segment, including the closing one, so dashes never restart at
    // a vertex.
    int step = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      ThinSegment(dc, cr, points[i], points[i + 1], step);
    }
    if (closed) {
      ThinSegment(dc, cr, points.back(), points.front(), step);
    }
    return;
  }
  // An odd width centres on the pixel, an even one puts the extra pixel above and to the left.
  const double shift = pen.width % 2 == 1 ? 0.5 : 0.0;
  // With width 3, the centre x + 0.5 makes the stroke cover whole pixels x-1 to x+1.
  cairo_move_to(cr, points[0].x + shift, points[0].y + shift);
  for (std::size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(cr, points[i].x + shift, points[i].y + shift);
  }
  if (closed) {
    cairo_close_path(cr);
  }
  cairo_set_line_width(cr, pen.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, pen.color);
  cairo_stroke(cr);
}

void InvertPixels(cairo_t* cr, const std::vector<POINT>& pixels) {
  for (const POINT& p : pixels) {
    AddPixel(cr, p);
  }
  // DIFFERENCE against opaque white turns each channel c into 1 - c; the operator is set back to
  // OVER so later drawing composites normally.
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace gdi
