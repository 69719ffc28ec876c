// One device context over a cairo target, and the table behind DC handles. Screen surfaces,
// memory bitmaps and printed pages differ only in the target and the capabilities reported; all
// drawing goes through the same context.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/draw_call.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace gdi {

struct DeviceCaps {
  int technology = DT_RASDISPLAY;
  int width = 0;  // device pixels
  int height = 0;
  int dpi = 96;
};

// Everything SaveDC keeps.
struct DcState {
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT align = TA_LEFT | TA_TOP;
  POINT viewportOrg;
  POINT windowOrg;
  POINT position;  // the current position, logical
  RECT clip;       // device pixels
};

class DeviceContext {
 public:
  enum class Kind { Surface, Memory, Document };

  DeviceContext(Kind kind, cairo_surface_t* target, POINT offset, RECT clip, DeviceCaps caps);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  Kind kind() const { return kind_; }
  const DeviceCaps& caps() const { return caps_; }
  cairo_surface_t* target() const { return target_.get(); }
  // Device pixels are cairo user units; a page target scales them to points here, a screen
  // surface to its display scale. Everything a DC computes stays in these device pixels.
  void SetDeviceScale(double scale);
  double deviceScale() const { return deviceScale_; }

  // Ready for one drawing operation: clip applied, default operator, no path.
  cairo_t* Begin();

  POINT ToDevice(int x, int y) const;
  POINT Origin() const;                     // viewport origin minus window origin
  POINT offset() const { return offset_; }  // the device position of the DC's own (0, 0)

  GdiObject& Pen() const;
  GdiObject& Brush() const;
  GdiObject& FontObject() const;
  const Font& CurrentFont() const { return *FontObject().font; }

  // Selects the object in place of the one of its kind and returns that one (null on refusal).
  HGDIOBJ Select(HGDIOBJ handle);
  int Save();
  bool Restore(int saved);

  DrawCall& Record(DrawKind kind);

  DcState state;
  std::vector<DrawCall> calls;
  std::shared_ptr<void> keepAlive;  // whatever the target writes through

 private:
  void Retarget(cairo_surface_t* target);

  Kind kind_;
  CairoSurfacePtr target_;
  CairoPtr cr_;
  POINT offset_;
  DeviceCaps caps_;
  double deviceScale_ = 1.0;
  HGDIOBJ bitmap_ = nullptr;  // memory DCs only
  std::vector<DcState> saved_;
};

DeviceContext* LookupDC(HDC dc);
HDC RegisterDC(std::unique_ptr<DeviceContext> dc);
bool UnregisterDC(HDC dc);
int LiveDCCount();

}  // namespace gdi
