// The device-context state calls: selection, colours, modes, origins, clipping, save and restore.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/dos/trace.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer_dc.h"

using gdi::DeviceContext;
using gdi::LookupDC;

namespace {

// X goes in the low word and y in the high word, each cut to 16 bits; for example, (3, -1) packs
// to 0xFFFF0003.
DWORD Pack(POINT p) {
  return static_cast<DWORD>(static_cast<WORD>(p.x)) |
         (static_cast<DWORD>(static_cast<WORD>(p.y)) << 16);
}

// Sets one field of the state and hands back its old value, or `failed` for a bad handle.
template <typename T>
T Exchange(HDC dc, T gdi::DcState::*field, T value, T failed) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return failed;
  }
  return std::exchange(context->state.*field, value);
}

template <typename T>
T Read(HDC dc, T gdi::DcState::*field, T failed) {
  const DeviceContext* context = LookupDC(dc);
  // Returns the field's value, or `failed` when the handle is unknown.
  return context != nullptr ? context->state.*field : failed;
}

}  // namespace

HDC CreateCompatibleDC(HDC dc) {
  // Without a source DC, the memory DC reports a 640 by 480 raster display at 96 dpi.
  gdi::DeviceCaps caps{DT_RASDISPLAY, 640, 480, 96};
  if (dc != nullptr) {
    const DeviceContext* source = LookupDC(dc);
    if (source == nullptr) {
      return nullptr;
    }
    caps = source->caps();
  }
  return gdi::RegisterDC(std::make_unique<DeviceContext>(DeviceContext::Kind::Memory, nullptr,
                                                         POINT{}, RECT{0, 0, 1, 1}, caps));
}

BOOL DeleteDC(HDC dc) {
  // Printer DCs are tried first; DeletePrinterDC reports whether it took the handle.
  if (gdi::DeletePrinterDC(dc)) {
    return TRUE;
  }
  const DeviceContext* context = LookupDC(dc);
  // Only memory DCs can be deleted here; any other kind gives FALSE.
  if (context == nullptr || context->kind() != DeviceContext::Kind::Memory) {
    return FALSE;
  }
  return gdi::UnregisterDC(dc) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = LookupDC(dc);
  return context != nullptr ? context->Select(object) : nullptr;
}

int SaveDC(HDC dc) {
  DeviceContext* context = LookupDC(dc);
  return context != nullptr ? context->Save() : 0;
}

BOOL RestoreDC(HDC dc, int saved) {
  DeviceContext* context = LookupDC(dc);
  return context != nullptr && context->Restore(saved) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return Exchange(dc, &gdi::DcState::textColor, color, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) {
  return Read(dc, &gdi::DcState::textColor, CLR_INVALID);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  return Exchange(dc, &gdi::DcState::bkColor, color, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) {
  return Read(dc, &gdi::DcState::bkColor, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode) {
  // An unknown mode changes nothing and returns 0, the same value as for an unknown handle.
  if (mode != TRANSPARENT && mode != OPAQUE) {
    return 0;
  }
  return Exchange(dc, &gdi::DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) {
  return Read(dc, &gdi::DcState::bkMode, 0);
}

UINT SetTextAlign(HDC dc, UINT align) {
  // A failed set returns all bits set, while GetTextAlign returns 0 for an unknown handle.
  return Exchange(dc, &gdi::DcState::align, align, static_cast<UINT>(-1));
}
UINT GetTextAlign(HDC dc) {
  return Read(dc, &gdi::DcState::align, 0u);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return FALSE;
  }
  // `previous` is optional.
  if (previous != nullptr) {
    *previous = context->state.viewportOrg;
  }
  context->state.viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
  const DeviceContext* context = LookupDC(dc);
  if (context == nullptr || origin == nullptr) {
    return FALSE;
  }
  *origin = context->state.viewportOrg;
  return TRUE;
}

DWORD SetViewportOrg(HDC dc, int x, int y) {
  POINT previous;
  // Failure gives 0, the same as a previous origin of (0, 0).
  return SetViewportOrgEx(dc, x, y, &previous) ? Pack(previous) : 0;
}

DWORD GetViewportOrg(HDC dc) {
  return Pack(Read(dc, &gdi::DcState::viewportOrg, POINT{}));
}

DWORD SetWindowOrg(HDC dc, int x, int y) {
  // Returns the old window origin packed, or 0 for an unknown handle.
  return Pack(Exchange(dc, &gdi::DcState::windowOrg, POINT{x, y}, POINT{}));
}

DWORD GetWindowOrg(HDC dc) {
  return Pack(Read(dc, &gdi::DcState::windowOrg, POINT{}));
}

BOOL IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return FALSE;
  }
  // Corners are ordered first, so a reversed rectangle clips the same area. They are then turned
  // into device coordinates, because the clip is kept in device coordinates.
  const POINT a = context->ToDevice(std::min(left, right), std::min(top, bottom));
  const POINT b = context->ToDevice(std::max(left, right), std::max(top, bottom));
  RECT& clip = context->state.clip;
  clip.left = std::max(clip.left, a.x);
  clip.top = std::max(clip.top, a.y);
  // Right and bottom are held at or beyond left and top, so a miss leaves an empty clip rather
  // than an inverted one. For example, clip {0,0,100,100} meeting x 150..200 becomes left 150,
  // right 150.
  clip.right = std::max(clip.left, std::min(clip.right, b.x));
  clip.bottom = std::max(clip.top, std::min(clip.bottom, b.y));
  // TRUE even when the clip becomes empty.
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  const DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return 0;
  }
  const gdi::DeviceCaps& caps = context->caps();
  switch (index) {
    case DRIVERVERSION:
      return 0x300;
    case TECHNOLOGY:
      return caps.technology;
    case HORZSIZE:
      // Millimetres from pixels, as pixels * 25.4 / dpi in integers; for example, 640 * 254 / 960
      // gives 169.
      return caps.width * 254 / (caps.dpi * 10);
    case VERTSIZE:
      return caps.height * 254 / (caps.dpi * 10);
    case HORZRES:
      return caps.width;
    case VERTRES:
      return caps.height;
    case BITSPIXEL:
      return 24;
    case PLANES:
      return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
      return -1;  // more than a palette can count
    case NUMFONTS:
      return 0;
    case RASTERCAPS:
      return 0x0001 | 0x0008;  // can BitBlt, bitmaps over 64 KB
    case ASPECTX:
    case ASPECTY:
      // Fixed values that do not follow the DC's caps.
      return 36;
    case ASPECTXY:
      return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return caps.dpi;
    default:
      // TraceFixme keys on "GetDeviceCaps", so only the first unknown index in a run is reported.
      TraceFixme("GetDeviceCaps", "index %d is not implemented, 0 returned", index);
      return 0;
  }
}
