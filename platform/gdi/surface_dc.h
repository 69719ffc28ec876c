// Surfaces that windows paint into, and the device contexts over them. The window service owns a
// surface per window, makes a DC for each paint and keeps the calls that paint recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/draw_call.h"
#include "platform/types.h"

namespace gdi {

// An ARGB32 image, opaque white when made or resized. Its width and height are in the program's
// pixels; the image holds `scale` device pixels across and down for each of them (the display
// scale), and its DCs draw everything that much larger.
class Surface;

Surface* CreateImageSurface(int width, int height, int scale = 1);
void DestroySurface(Surface* surface);
void ResizeSurface(Surface* surface, int width, int height);  // keeps the scale, no pixels
int SurfaceWidth(const Surface* surface);
int SurfaceHeight(const Surface* surface);
int SurfaceScale(const Surface* surface);
// The image's pixels (32-bit 0xAARRGGBB words in host order, width * scale by height * scale)
// after pending drawing is flushed.
const std::uint8_t* SurfacePixels(Surface* surface, int* stride);
// One device pixel of the image; CLR_INVALID outside.
COLORREF SurfacePixel(Surface* surface, int x, int y);
bool WriteSurfacePng(Surface* surface, const char* hostPath);

// offset: where logical (0, 0) lies in the surface before any viewport origin, i.e. the window's
// client origin; clip: the part of the surface the DC may touch. Both are in the program's pixels.
HDC CreateSurfaceDC(Surface* surface, POINT offset, RECT clip);
void DeleteSurfaceDC(HDC dc);

// The drawing calls a DC received, oldest first.
const std::vector<DrawCall>& RecordedCalls(HDC dc);
std::vector<DrawCall> TakeRecordedCalls(HDC dc);

}  // namespace gdi
