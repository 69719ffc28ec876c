/*
 * Maps integer handles to DeviceContext objects, each owning a cairo context over one target
 * surface. Every DcState copy, current or saved, holds one use of its pen, brush and font, and
 * Select, Save, Restore and the destructor keep those counts in step. Drawing code calls Begin
 * before each operation, maps points through ToDevice and snapshots the state with Record.
 */
#include "platform/gdi/dc_table.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace gdi {

namespace {

struct DcTable {
  std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>> dcs;
  std::uintptr_t nextId = 0x20000;  // never reused, so a deleted handle stays invalid
};

DcTable& Table() {
  static DcTable table;
  return table;
}

// cairo keeps coordinates in 24.8 fixed point; far-away points are pinned well inside that range
// so a huge scroll offset cannot wrap a line around.
constexpr long long kCoordinateLimit = 1 << 22;

// Example: 5,000,000 comes back as 4,194,304; values within the limit pass unchanged.
int Pin(long long v) {
  return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

void DropStateUses(const DcState& s) {
  DropUse(s.pen);
  DropUse(s.brush);
  DropUse(s.font);
}

void AddStateUses(const DcState& s) {
  AddUse(s.pen);
  AddUse(s.brush);
  AddUse(s.font);
}

}  // namespace

DeviceContext::DeviceContext(Kind kind, cairo_surface_t* target, POINT offset, RECT clip,
                             DeviceCaps caps)
    : kind_(kind), offset_(offset), caps_(caps) {
  state.pen = GetStockObject(BLACK_PEN);
  state.brush = GetStockObject(WHITE_BRUSH);
  state.font = GetStockObject(SYSTEM_FONT);
  state.clip = clip;
  AddStateUses(state);
  // A memory DC draws into its selected bitmap's image, starting with the default bitmap, and
  // holds a use of that bitmap.
  if (kind_ == Kind::Memory) {
    bitmap_ = DefaultBitmap();
    AddUse(bitmap_);
    Retarget(LookupObject(bitmap_)->image.get());
  } else {
    Retarget(target);
  }
}

DeviceContext::~DeviceContext() {
  DropStateUses(state);
  for (const DcState& s : saved_) {
    DropStateUses(s);
  }
  DropUse(bitmap_);
}

void DeviceContext::Retarget(cairo_surface_t* target) {
  target_.reset(cairo_surface_reference(target));
  cr_.reset(cairo_create(target));
}

void DeviceContext::SetDeviceScale(double scale) {
  deviceScale_ = scale;
}

// The one cairo context serves every operation, so each call clears the previous path, clip and
// transform. The scale comes before the clip so the clip, kept in device pixels, lands where
// drawing lands. An inverted clip such as {10, 0, 5, 20} gets width 0 and hides everything.
cairo_t* DeviceContext::Begin() {
  cairo_t* cr = cr_.get();
  cairo_new_path(cr);
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  cairo_scale(cr, deviceScale_, deviceScale_);
  const RECT& c = state.clip;
  cairo_rectangle(cr, c.left, c.top, std::max(0, c.right - c.left), std::max(0, c.bottom - c.top));
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

// Sums in 64 bits, then pins; x 100 with viewport origin 0, window origin 50 and offset 20 maps to
// 70.
POINT DeviceContext::ToDevice(int x, int y) const {
  const POINT o = Origin();
  return POINT{Pin(static_cast<long long>(x) + o.x + offset_.x),
               Pin(static_cast<long long>(y) + o.y + offset_.y)};
}

POINT DeviceContext::Origin() const {
  return POINT{state.viewportOrg.x - state.windowOrg.x, state.viewportOrg.y - state.windowOrg.y};
}

GdiObject& DeviceContext::Pen() const {
  return *LookupObject(state.pen);
}
GdiObject& DeviceContext::Brush() const {
  return *LookupObject(state.brush);
}
GdiObject& DeviceContext::FontObject() const {
  return *LookupObject(state.font);
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle) {
  GdiObject* object = LookupObject(handle);
  if (object == nullptr) {
    return nullptr;
  }
  HGDIOBJ* slot = nullptr;
  switch (object->kind) {
    case ObjectKind::Pen:
      slot = &state.pen;
      break;
    case ObjectKind::Brush:
      slot = &state.brush;
      break;
    case ObjectKind::Font:
      slot = &state.font;
      break;
    case ObjectKind::Bitmap:
      // A bitmap lives in at most one memory DC at a time.
      if (kind_ != Kind::Memory || (handle != bitmap_ && !object->stock && object->uses > 0)) {
        return nullptr;
      }
      slot = &bitmap_;
      Retarget(object->image.get());
      state.clip = RECT{0, 0, cairo_image_surface_get_width(object->image.get()),
                        cairo_image_surface_get_height(object->image.get())};
      break;
  }
  HGDIOBJ previous = *slot;
  // Taking the new use before dropping the old keeps the count above zero when the same handle is
  // selected again.
  AddUse(handle);
  DropUse(previous);
  *slot = handle;
  return previous;
}

int DeviceContext::Save() {
  saved_.push_back(state);
  AddStateUses(state);
  return static_cast<int>(saved_.size());
}

// With three saved states, -1 and 3 both mean state 3; 0 and anything past the count fail. That
// entry's uses pass to state, while the current state's uses and those of every later entry are
// dropped.
bool DeviceContext::Restore(int saved) {
  const int count = static_cast<int>(saved_.size());
  const int index = saved < 0 ? count + 1 + saved : saved;
  if (index < 1 || index > count) {
    return false;
  }
  DropStateUses(state);
  for (int i = index; i < count; ++i) {
    DropStateUses(saved_[i]);
  }
  state = saved_[index - 1];
  saved_.resize(index - 1);
  return true;
}

// The returned reference lasts only until the next Record on this DC, since emplace_back may move
// the vector's elements.
DrawCall& DeviceContext::Record(DrawKind kind) {
  DrawCall& call = calls.emplace_back();
  call.kind = kind;
  call.align = state.align;
  call.textColor = state.textColor;
  call.bkColor = state.bkColor;
  call.bkMode = state.bkMode;
  call.font = CurrentFont().Info();
  call.pen = Pen().pen;
  call.brush = Brush().brush;
  call.origin = Origin();
  return call;
}

DeviceContext* LookupDC(HDC dc) {
  const auto& dcs = Table().dcs;
  const auto it = dcs.find(reinterpret_cast<std::uintptr_t>(dc));
  return it == dcs.end() ? nullptr : it->second.get();
}

HDC RegisterDC(std::unique_ptr<DeviceContext> dc) {
  DcTable& table = Table();
  const std::uintptr_t id = table.nextId++;
  table.dcs.emplace(id, std::move(dc));
  return reinterpret_cast<HDC>(id);
}

bool UnregisterDC(HDC dc) {
  return Table().dcs.erase(reinterpret_cast<std::uintptr_t>(dc)) > 0;
}

int LiveDCCount() {
  return static_cast<int>(Table().dcs.size());
}

const std::vector<DrawCall>& RecordedCalls(HDC dc) {
  static const std::vector<DrawCall> kNone;
  const DeviceContext* context = LookupDC(dc);
  return context != nullptr ? context->calls : kNone;
}

// Leaves the list empty, so the next take returns only calls made after this one.
std::vector<DrawCall> TakeRecordedCalls(HDC dc) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr) {
    return {};
  }
  return std::exchange(context->calls, {});
}

}  // namespace gdi
