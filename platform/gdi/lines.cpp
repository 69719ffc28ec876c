// Lines, rectangles, polygons and rectangle fills.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"

using gdi::DeviceContext;
using gdi::DrawKind;
using gdi::LookupDC;

namespace {

// Packs a point into the old two-word form, x in the low word and y in the high, each cut to 16
// bits: (3, -1) gives 0xFFFF0003.
DWORD Pack(POINT p) {
  return static_cast<DWORD>(static_cast<WORD>(p.x)) |
         (static_cast<DWORD>(static_cast<WORD>(p.y)) << 16);
}

// Orders the corners so that left <= right and top <= bottom: (10, 10, 2, 4) becomes {2, 4, 10,
// 10}.
RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// Maps each logical point to a device point, keeping the order; count must not be negative.
std::vector<POINT> ToDevice(const DeviceContext& dc, const POINT* points, int count) {
  std::vector<POINT> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    out.push_back(dc.ToDevice(points[i].x, points[i].y));
  }
  return out;
}

// The device pixels a DC-relative rectangle covers, right and bottom edges excluded.
void AddDeviceRect(cairo_t* cr, const DeviceContext& dc, const RECT& r) {
  const POINT a = dc.ToDevice(r.left, r.top);
  const POINT b = dc.ToDevice(r.right, r.bottom);
  // Size comes from the two mapped corners, so under a mapping that leaves coordinates unchanged
  // {0, 0, 4, 3} covers columns 0 to 3 and rows 0 to 2.
  cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
}

}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return FALSE;
  }
  // Optional; the old position is read here, before it is overwritten below.
  if (previous != nullptr) {
    *previous = context->state.position;
  }
  context->state.position = POINT{x, y};
  return TRUE;
}

DWORD MoveTo(HDC dc, int x, int y) {
  POINT previous;
  // Gives the previous position in Pack's form, or 0 when the DC is unknown.
  return MoveToEx(dc, x, y, &previous) ? Pack(previous) : 0;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position) {
  const DeviceContext* context = LookupDC(dc);
  if (context == nullptr || position == nullptr) {
    return FALSE;
  }
  *position = context->state.position;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return FALSE;
  }
  // Taken before the position moves, since the line starts at the old position.
  const POINT from = context->state.position;
  // The record keeps logical coordinates, while the stroke below is given device coordinates.
  context->Record(DrawKind::Line).points = {from, POINT{x, y}};
  cairo_t* cr = context->Begin();
  gdi::StrokeWithPen(*context, cr, {context->ToDevice(from.x, from.y), context->ToDevice(x, y)},
                     false);
  // Moved only after drawing, so the next LineTo continues from this end point.
  context->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr || points == nullptr || count < 2) {
    return FALSE;
  }
  // Each segment is recorded as its own Line call, so 4 points give 3 calls, yet the path is
  // stroked once as one open line. The current position is not used or moved.
  for (int i = 0; i + 1 < count; ++i) {
    context->Record(DrawKind::Line).points = {points[i], points[i + 1]};
  }
  cairo_t* cr = context->Begin();
  gdi::StrokeWithPen(*context, cr, ToDevice(*context, points, count), false);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr || points == nullptr || count < 2) {
    return FALSE;
  }
  // Unlike Polyline, the whole point list goes into one recorded call.
  context->Record(DrawKind::Polygon).points.assign(points, points + count);
  const std::vector<POINT> device = ToDevice(*context, points, count);
  cairo_t* cr = context->Begin();
  // Even-odd fill leaves the overlapping centre of a self-crossing shape, such as a five-point
  // star, unfilled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_move_to(cr, device[0].x, device[0].y);
  for (const POINT& p : device) {
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
  // The fill comes first and the outline second on the same closed path, so the pen is drawn over
  // the edge of the brush.
  gdi::FillPathWithBrush(*context, cr, context->Brush());
  gdi::StrokeWithPen(*context, cr, device, true);
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return FALSE;
  }
  const RECT r = Normalized(left, top, right, bottom);
  // Recorded even when empty, so a zero-width or zero-height rectangle still shows in the call
  // list although nothing is drawn.
  context->Record(DrawKind::Rectangle).rect = r;
  if (r.right == r.left || r.bottom == r.top) {
    return TRUE;
  }
  const POINT a = context->ToDevice(r.left, r.top);
  // For (0, 0, 10, 5) under an unchanged mapping, b is (9, 4): the fill is 9 x 4, and the outline
  // passes through (0,0), (9,0), (9,4) and (0,4).
  const POINT b = context->ToDevice(r.right - 1, r.bottom - 1);
  cairo_t* cr = context->Begin();
  // The interior stops one pixel short of right and bottom; a pen outline covers that last pixel.
  cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
  gdi::FillPathWithBrush(*context, cr, context->Brush());
  gdi::StrokeWithPen(*context, cr, {a, POINT{b.x, a.y}, b, POINT{a.x, b.y}}, true);
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = LookupDC(dc);
  const gdi::GdiObject* object = gdi::LookupObject(brush);
  if (context == nullptr || rect == nullptr || object == nullptr ||
      object->kind != gdi::ObjectKind::Brush) {
    return FALSE;
  }
  gdi::DrawCall& call = context->Record(DrawKind::FillRect);
  call.rect = *rect;
  // The brush comes from the argument, not from the DC's selected brush, and its settings are
  // copied into the record.
  call.brush = object->brush;
  // The rectangle is not normalized: when left >= right or top >= bottom, nothing is drawn, but
  // the call is recorded and TRUE is returned.
  if (rect->right <= rect->left || rect->bottom <= rect->top) {
    return TRUE;
  }
  cairo_t* cr = context->Begin();
  AddDeviceRect(cr, *context, *rect);
  gdi::FillPathWithBrush(*context, cr, *object);
  return TRUE;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr || rect == nullptr) {
    return FALSE;
  }
  context->Record(DrawKind::InvertRect).rect = *rect;
  if (rect->right <= rect->left || rect->bottom <= rect->top) {
    return TRUE;
  }
  cairo_t* cr = context->Begin();
  AddDeviceRect(cr, *context, *rect);
  // DIFFERENCE against white gives 1 - c in each channel, so white turns black, and a second call
  // over the same rectangle restores the pixels.
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr || rect == nullptr) {
    return FALSE;
  }
  context->Record(DrawKind::FocusRect).rect = *rect;
  if (rect->right <= rect->left || rect->bottom <= rect->top) {
    return TRUE;
  }
  const POINT a = context->ToDevice(rect->left, rect->top);
  const POINT b = context->ToDevice(rect->right - 1, rect->bottom - 1);
  const POINT corners[] = {a, POINT{b.x, a.y}, b, POINT{a.x, b.y}};
  // Every other pixel around the frame, each visited once, so a second call undoes the first.
  std::set<std::pair<int, int>> visited;
  std::vector<POINT> dots;
  int step = 0;
  for (int side = 0; side < 4; ++side) {
    for (const POINT& p : gdi::LinePixels(corners[side], corners[(side + 1) % 4])) {
      // Because of the short-circuit, step advances only for new pixels; a corner shared by two
      // sides counts once, so the alternation stays even across corners.
      if (visited.insert({p.x, p.y}).second && step++ % 2 == 0) {
        dots.push_back(p);
      }
    }
  }
  // When the sides gave no pixels at all, the top-left pixel alone is inverted.
  if (visited.empty()) {
    dots.push_back(a);  // a frame of a single pixel
  }
  gdi::InvertPixels(context->Begin(), dots);
  return TRUE;
}
