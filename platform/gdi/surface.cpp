/*
 * Holds the image that windows paint into, at the display scale, and the DCs that draw on it.
 * CreateImageSurface clamps the scale and paints a white image, and ResizeSurface replaces that
 * image with a new white one at the same scale. The pixel readers flush pending cairo drawing
 * before reading memory. CreateSurfaceDC registers a DeviceContext over the image, and
 * DeleteSurfaceDC removes it again.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/display_scale.h"
#include "platform/gdi/surface_dc.h"

namespace gdi {

// width and height are in the program's pixels; image is width·scale by height·scale device
// pixels.
class Surface {
 public:
  CairoSurfacePtr image;
  int width = 1;
  int height = 1;
  int scale = 1;
};

namespace {

// Sizes below 1 become 1, so the image is never empty. The old image is dropped only after the new
// one is painted white, and none of its pixels carry over.
void MakeWhiteImage(Surface& surface, int width, int height) {
  surface.width = std::max(1, width);
  surface.height = std::max(1, height);
  CairoSurfacePtr image(cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, surface.width * surface.scale, surface.height * surface.scale));
  CairoPtr cr(cairo_create(image.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  surface.image = std::move(image);
}

}  // namespace

Surface* CreateImageSurface(int width, int height, int scale) {
  auto* surface = new Surface();
  // Keeps the scale within kMinDisplayScale to kMaxDisplayScale before the image is sized from it.
  surface->scale = std::clamp(scale, kMinDisplayScale, kMaxDisplayScale);
  MakeWhiteImage(*surface, width, height);
  return surface;
}

void DestroySurface(Surface* surface) {
  delete surface;
}

void ResizeSurface(Surface* surface, int width, int height) {
  MakeWhiteImage(*surface, width, height);
}

int SurfaceWidth(const Surface* surface) {
  return surface->width;
}

int SurfaceHeight(const Surface* surface) {
  return surface->height;
}

int SurfaceScale(const Surface* surface) {
  return surface->scale;
}

const std::uint8_t* SurfacePixels(Surface* surface, int* stride) {
  // Flushing makes drawing still queued in cairo reach memory before the raw bytes are handed out.
  cairo_surface_flush(surface->image.get());
  if (stride != nullptr) {
    *stride = cairo_image_surface_get_stride(surface->image.get());
  }
  return cairo_image_surface_get_data(surface->image.get());
}

COLORREF SurfacePixel(Surface* surface, int x, int y) {
  // Bounds are checked in device pixels: width 100 at scale 2 accepts x from 0 to 199.
  if (x < 0 || y < 0 || x >= surface->width * surface->scale ||
      y >= surface->height * surface->scale) {
    return CLR_INVALID;
  }
  int stride = 0;
  const std::uint8_t* data = SurfacePixels(surface, &stride);
  std::uint32_t argb = 0;
  // Each row starts at y·stride bytes, and each pixel is one 4-byte word, so x = 3 reads bytes 12
  // to 15 of the row.
  std::memcpy(&argb, data + y * stride + x * 4, sizeof argb);
  // Red is bits 16–23, green bits 8–15 and blue bits 0–7; alpha, in the top byte, is dropped.
  return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

bool WriteSurfacePng(Surface* surface, const char* hostPath) {
  return cairo_surface_write_to_png(surface->image.get(), hostPath) == CAIRO_STATUS_SUCCESS;
}

HDC CreateSurfaceDC(Surface* surface, POINT offset, RECT clip) {
  // The caps report the surface size in program pixels, not the scaled device size.
  const DeviceCaps caps{DT_RASDISPLAY, surface->width, surface->height, 96};
  auto context = std::make_unique<DeviceContext>(DeviceContext::Kind::Surface, surface->image.get(),
                                                 offset, clip, caps);
  context->SetDeviceScale(surface->scale);
  return RegisterDC(std::move(context));
}

void DeleteSurfaceDC(HDC dc) {
  const DeviceContext* context = LookupDC(dc);
  // Handles that belong to other kinds of DC are left registered.
  if (context != nullptr && context->kind() == DeviceContext::Kind::Surface) {
    UnregisterDC(dc);
  }
}

}  // namespace gdi
