// What the screen shows: the colour of a window's top-level surface at one of its client points.
#pragma once

#include "platform/backend/backend.h"
#include "platform/gdi/surface_dc.h"
#include "platform/types.h"

// CLR_INVALID when the point is not on a surface. The surface may be drawn at a display scale; the
// point is in the program's own pixels.
inline COLORREF ClientPixel(HWND window, int x, int y) {
  HWND host = nullptr;
  POINT at;
  backend::EventSink& sink = *backend::ActiveBackend().Sink();
  if (!sink.MapClientPoint(window, POINT{x, y}, &host, &at)) {
    return CLR_INVALID;
  }
  gdi::Surface* surface = sink.WindowSurface(window);
  const int scale = gdi::SurfaceScale(surface);
  return gdi::SurfacePixel(surface, at.x * scale, at.y * scale);
}
