#include <algorithm>
#include <cstring>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/surface_dc.h"

namespace gdi {

class Surface {
 public:
  CairoSurfacePtr image;
};

namespace {

CairoSurfacePtr MakeWhiteImage(int width, int height) {
  CairoSurfacePtr image(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
  CairoPtr cr(cairo_create(image.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  return image;
}

}  // namespace

Surface* CreateImageSurface(int width, int height) {
  auto* surface = new Surface();
  surface->image = MakeWhiteImage(width, height);
  return surface;
}

void DestroySurface(Surface* surface) {
  delete surface;
}

void ResizeSurface(Surface* surface, int width, int height) {
  surface->image = MakeWhiteImage(width, height);
}

int SurfaceWidth(const Surface* surface) {
  return cairo_image_surface_get_width(surface->image.get());
}

int SurfaceHeight(const Surface* surface) {
  return cairo_image_surface_get_height(surface->image.get());
}

const std::uint8_t* SurfacePixels(Surface* surface, int* stride) {
  cairo_surface_flush(surface->image.get());
  if (stride != nullptr) {
    *stride = cairo_image_surface_get_stride(surface->image.get());
  }
  return cairo_image_surface_get_data(surface->image.get());
}

COLORREF SurfacePixel(Surface* surface, int x, int y) {
  if (x < 0 || y < 0 || x >= SurfaceWidth(surface) || y >= SurfaceHeight(surface)) {
    return CLR_INVALID;
  }
  int stride = 0;
  const std::uint8_t* data = SurfacePixels(surface, &stride);
  std::uint32_t argb = 0;
  std::memcpy(&argb, data + y * stride + x * 4, sizeof argb);
  return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

bool WriteSurfacePng(Surface* surface, const char* hostPath) {
  return cairo_surface_write_to_png(surface->image.get(), hostPath) == CAIRO_STATUS_SUCCESS;
}

HDC CreateSurfaceDC(Surface* surface, POINT offset, RECT clip) {
  const DeviceCaps caps{DT_RASDISPLAY, SurfaceWidth(surface), SurfaceHeight(surface), 96};
  return RegisterDC(std::make_unique<DeviceContext>(DeviceContext::Kind::Surface,
                                                    surface->image.get(), offset, clip, caps));
}

void DeleteSurfaceDC(HDC dc) {
  const DeviceContext* context = LookupDC(dc);
  if (context != nullptr && context->kind() == DeviceContext::Kind::Surface) {
    UnregisterDC(dc);
  }
}

}  // namespace gdi
