// Surfaces that windows paint into, and the device contexts over them. The window service owns a
// surface per window, makes a DC for each paint and keeps the calls that paint recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/draw_call.h"
#include "platform/types.h"

namespace gdi {

class Surface;  // an ARGB32 image, opaque white when made or resized

Surface* CreateImageSurface(int width, int height);
void DestroySurface(Surface* surface);
void ResizeSurface(Surface* surface, int width, int height);  // keeps nothing
int SurfaceWidth(const Surface* surface);
int SurfaceHeight(const Surface* surface);
// The pixels (32-bit 0xAARRGGBB words in host order) after pending drawing is flushed.
const std::uint8_t* SurfacePixels(Surface* surface, int* stride);
COLORREF SurfacePixel(Surface* surface, int x, int y);  // CLR_INVALID outside
bool WriteSurfacePng(Surface* surface, const char* hostPath);

// offset: where logical (0, 0) lies in the surface before any viewport origin, i.e. the window's
// client origin; clip: the part of the surface the DC may touch, in surface pixels.
HDC CreateSurfaceDC(Surface* surface, POINT offset, RECT clip);
void DeleteSurfaceDC(HDC dc);

// The drawing calls a DC received, oldest first.
const std::vector<DrawCall>& RecordedCalls(HDC dc);
std::vector<DrawCall> TakeRecordedCalls(HDC dc);

}  // namespace gdi
