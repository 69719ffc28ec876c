// Pixel access and copies between device contexts.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"

using gdi::DeviceContext;
using gdi::DrawKind;
using gdi::LookupDC;

namespace {

bool HasPixels(const DeviceContext& dc) {
  return cairo_surface_get_type(dc.target()) == CAIRO_SURFACE_TYPE_IMAGE;
}

// Device pixels of an image target per pixel of its DC: the display scale of a screen surface,
// 1 for a memory bitmap.
int ImageScale(const DeviceContext& dc) {
  return std::max(1, static_cast<int>(dc.deviceScale()));
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return CLR_INVALID;
  }
  gdi::DrawCall& call = context->Record(DrawKind::SetPixel);
  call.points = {POINT{x, y}};
  call.textColor = color;
  const POINT p = context->ToDevice(x, y);
  cairo_t* cr = context->Begin();
  cairo_rectangle(cr, p.x, p.y, 1, 1);
  gdi::SetColor(cr, color);
  cairo_fill(cr);
  return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr || !HasPixels(*context)) {
    return CLR_INVALID;
  }
  const POINT p = context->ToDevice(x, y);
  cairo_surface_t* image = context->target();
  const int scale = ImageScale(*context);
  const RECT bounds{0, 0, cairo_image_surface_get_width(image) / scale,
                    cairo_image_surface_get_height(image) / scale};
  if (!Inside(context->state.clip, p) || !Inside(bounds, p)) {
    return CLR_INVALID;
  }
  cairo_surface_flush(image);
  // The first device pixel of the program's pixel: every one of them is drawn alike.
  const unsigned char* row =
      cairo_image_surface_get_data(image) + p.y * scale * cairo_image_surface_get_stride(image);
  std::uint32_t argb = 0;
  std::memcpy(&argb, row + p.x * scale * 4, sizeof argb);
  return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  DeviceContext* to = LookupDC(dest);
  DeviceContext* from = LookupDC(source);
  if (to == nullptr || from == nullptr || !HasPixels(*from) || rop != SRCCOPY || width < 0 ||
      height < 0) {
    return FALSE;
  }
  gdi::DrawCall& call = to->Record(DrawKind::BitBlt);
  call.rect = RECT{x, y, x + width, y + height};
  call.points = {POINT{sourceX, sourceY}};
  const POINT d = to->ToDevice(x, y);
  POINT s = from->ToDevice(sourceX, sourceY);
  const int fromScale = ImageScale(*from);
  gdi::CairoSurfacePtr pixels(cairo_surface_reference(from->target()));
  if (from->target() == to->target()) {
    // Copy the source area first so an overlapping copy reads what was there before.
    pixels.reset(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * fromScale, height * fromScale));
    gdi::CairoPtr copy(cairo_create(pixels.get()));
    cairo_set_source_surface(copy.get(), from->target(), -s.x * fromScale, -s.y * fromScale);
    cairo_set_operator(copy.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy.get());
    s = POINT{0, 0};
  }
  cairo_t* cr = to->Begin();
  // From the destination's pixels to the source image's: a scaled surface's pixels are read
  // scale apart, and the destination's scale enlarges a bitmap by whole pixels, never blurred.
  gdi::CairoPatternPtr pattern(cairo_pattern_create_for_surface(pixels.get()));
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, fromScale, fromScale);
  cairo_matrix_translate(&matrix, s.x - d.x, s.y - d.y);
  cairo_pattern_set_matrix(pattern.get(), &matrix);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, d.x, d.y, width, height);
  cairo_fill(cr);
  return TRUE;
}
