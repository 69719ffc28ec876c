/*
 * Keeps every pen, brush, font and bitmap in one process-wide table keyed by handle value, and
 * turns the GDI creation calls into table entries. Objects the program creates get fresh,
 * ever-increasing ids from Insert. Stock objects are built lazily by Stock at kStockBase plus
 * their index, flagged stock, and survive DeleteObject. The uses counter, kept by AddUse and
 * DropUse, blocks deletion while an object is selected. LookupObject is the one way from a handle
 * back to its object, and GdiLiveObjects counts what the program has left undeleted.
 */
#include "platform/gdi/objects.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/dos/trace.h"
#include "platform/gdi/dc_table.h"

namespace gdi {

namespace {

struct ObjectTable {
  // Owns each object; erasing an entry destroys the object along with its image surface or font.
  std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
  // Handles are never reused, so a deleted handle stays invalid.
  std::uintptr_t nextId = 0x10000;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

HGDIOBJ Insert(std::unique_ptr<GdiObject> object) {
  ObjectTable& table = Table();
  // Post-increment, so the first object the program creates gets 0x10000 and the next 0x10001.
  const std::uintptr_t id = table.nextId++;
  table.objects.emplace(id, std::move(object));
  return reinterpret_cast<HGDIOBJ>(id);
}

// Stock objects have fixed handles, one per index, made on first use.
constexpr std::uintptr_t kStockBase = 0x100;
constexpr int kDefaultBitmapIndex = 31;

CairoSurfacePtr MakeImage(int width, int height) {
  // ARGB32 is cairo's premultiplied format; the pixels written below are either fully opaque or
  // all zero, so premultiplying leaves them unchanged.
  CairoSurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return image;
}

// Forces alpha to 0xFF, so every colour is opaque: RGB(255, 128, 0) becomes 0xFFFF8000.
std::uint32_t Argb(COLORREF color) {
  return 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) |
         (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
}

// Says whether pixel (x, y) of the 8 x 8 tile is on the hatch line; HS_BDIAGONAL, for example,
// lights (7,0), (6,1) and so on down to (0,7).
bool HatchBit(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL:
      return y == 0;
    case HS_VERTICAL:
      return x == 0;
    case HS_FDIAGONAL:
      return x == y;
    case HS_BDIAGONAL:
      return x + y == 7;
    case HS_CROSS:
      return x == 0 || y == 0;
    default:
      // Any hatch not named above, including HS_DIAGCROSS, draws both diagonals.
      return x == y || x + y == 7;
  }
}

// An 8 x 8 tile with the hatch in the brush colour and everything else transparent, so the
// background mode decides what shows between the lines.
CairoSurfacePtr MakeHatchTile(int hatch, COLORREF color) {
  CairoSurfacePtr tile = MakeImage(8, 8);
  if (!tile) {
    return nullptr;
  }
  // Cairo requires a flush before the pixel data is touched directly, and mark_dirty afterwards,
  // or it may keep stale cached pixels.
  cairo_surface_flush(tile.get());
  unsigned char* data = cairo_image_surface_get_data(tile.get());
  const int stride = cairo_image_surface_get_stride(tile.get());
  for (int y = 0; y < 8; ++y) {
    // Rows are stride bytes apart, which can be more than width * 4, so each row is addressed from
    // data separately.
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 8; ++x) {
      row[x] = HatchBit(hatch, x, y) ? Argb(color) : 0;
    }
  }
  cairo_surface_mark_dirty(tile.get());
  return tile;
}

// The brush gets its own pixels, so later drawing into the source bitmap, or deleting it, leaves
// the brush unchanged.
CairoSurfacePtr CopyImage(cairo_surface_t* source) {
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  CairoSurfacePtr copy = MakeImage(width, height);
  if (!copy) {
    return nullptr;
  }
  CairoPtr cr(cairo_create(copy.get()));
  // SOURCE replaces the blank destination outright, alpha included, rather than blending over it.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), source, 0, 0);
  cairo_paint(cr.get());
  return copy;
}

std::unique_ptr<GdiObject> MakePen(int style, int width, COLORREF color) {
  auto object = std::make_unique<GdiObject>();
  object->kind = ObjectKind::Pen;
  // Any width below 1, zero and negatives included, is stored as 1.
  object->pen = PenInfo{style, width < 1 ? 1 : width, color};
  return object;
}

std::unique_ptr<GdiObject> MakeBrush(int style, int hatch, COLORREF color) {
  auto object = std::make_unique<GdiObject>();
  object->kind = ObjectKind::Brush;
  object->brush = BrushInfo{style, hatch, color};
  return object;
}

// A null result means the font could not be made; callers pass that null on as a null handle
// rather than inserting it.
std::unique_ptr<GdiObject> MakeFont(const FontRequest& request) {
  std::unique_ptr<Font> font = Font::Create(request);
  if (!font) {
    return nullptr;
  }
  auto object = std::make_unique<GdiObject>();
  object->kind = ObjectKind::Font;
  object->font = std::move(font);
  return object;
}

FontRequest StockFontRequest(int index) {
  FontRequest request;
  switch (index) {
    case ANSI_VAR_FONT:
      request.face = "MS Sans Serif";
      request.height = 13;
      request.weight = FW_NORMAL;
      request.pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      request.face = "Courier";
      request.height = 16;
      request.width = 8;
      request.weight = FW_NORMAL;
      request.pitchAndFamily = FIXED_PITCH | FF_MODERN;
      break;
    default:
      // The system font: a bold sans face with the VGA system font's 16-pixel cell and average
      // character width of 7 (its dialog base units, measured over the alphabet, are 8 x 16).
      request.face = "System";
      request.height = 16;
      request.width = 7;
      request.weight = FW_BOLD;
      request.pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      break;
  }
  return request;
}

std::unique_ptr<GdiObject> MakeStock(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return MakeBrush(BS_SOLID, 0, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
      return MakeBrush(BS_SOLID, 0, RGB(192, 192, 192));
    case GRAY_BRUSH:
      return MakeBrush(BS_SOLID, 0, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
      return MakeBrush(BS_SOLID, 0, RGB(64, 64, 64));
    case BLACK_BRUSH:
      return MakeBrush(BS_SOLID, 0, RGB(0, 0, 0));
    case NULL_BRUSH:
      return MakeBrush(BS_NULL, 0, 0);
    case WHITE_PEN:
      return MakePen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN:
      return MakePen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN:
      return MakePen(PS_NULL, 1, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
      return MakeFont(StockFontRequest(index));
    // Not one of the GetStockObject indexes that are handled above; it is reached only through
    // DefaultBitmap. The move in the ternary is needed because a unique_ptr cannot be copied.
    case kDefaultBitmapIndex: {
      auto object = std::make_unique<GdiObject>();
      object->kind = ObjectKind::Bitmap;
      object->image = MakeImage(1, 1);
      return object->image ? std::move(object) : nullptr;
    }
    default:
      // Indexes with no case get null, and Stock then caches nothing, so a later call tries again.
      return nullptr;
  }
}

HGDIOBJ Stock(int index) {
  // The handle is computed, not allocated, so asking for the same stock index twice returns the
  // same handle.
  const std::uintptr_t id = kStockBase + static_cast<std::uintptr_t>(index);
  ObjectTable& table = Table();
  if (table.objects.find(id) == table.objects.end()) {
    std::unique_ptr<GdiObject> object = MakeStock(index);
    if (!object) {
      return nullptr;
    }
    // Marked stock so that DeleteObject leaves it in the table and GdiLiveObjects skips it.
    object->stock = true;
    table.objects.emplace(id, std::move(object));
  }
  return reinterpret_cast<HGDIOBJ>(id);
}

}  // namespace

GdiObject* LookupObject(HGDIOBJ handle) {
  const auto& objects = Table().objects;
  const auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == objects.end() ? nullptr : it->second.get();
}

HBITMAP DefaultBitmap() {
  return Stock(kDefaultBitmapIndex);
}

void AddUse(HGDIOBJ handle) {
  // Unknown or deleted handles are ignored, so adding or dropping a use of a null handle does
  // nothing.
  if (GdiObject* object = LookupObject(handle)) {
    ++object->uses;
  }
}

void DropUse(HGDIOBJ handle) {
  if (GdiObject* object = LookupObject(handle)) {
    --object->uses;
  }
}

}  // namespace gdi

using gdi::GdiObject;
using gdi::ObjectKind;

HPEN CreatePen(int style, int width, COLORREF color) {
  // Styles outside PS_SOLID to PS_NULL are refused and nothing is inserted.
  if (style < PS_SOLID || style > PS_NULL) {
    return nullptr;
  }
  return gdi::Insert(gdi::MakePen(style, width, color));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return gdi::Insert(gdi::MakeBrush(BS_SOLID, 0, color));
}

HBRUSH CreateHatchBrush(int hatchStyle, COLORREF color) {
  if (hatchStyle < HS_HORIZONTAL || hatchStyle > HS_DIAGCROSS) {
    return nullptr;
  }
  auto brush = gdi::MakeBrush(BS_HATCHED, hatchStyle, color);
  // The tile is coloured at creation time; the brush colour is baked into its pixels.
  brush->image = gdi::MakeHatchTile(hatchStyle, color);
  return brush->image ? gdi::Insert(std::move(brush)) : nullptr;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  const GdiObject* source = gdi::LookupObject(bitmap);
  if (source == nullptr || source->kind != ObjectKind::Bitmap) {
    return nullptr;
  }
  // A pattern brush carries no colour of its own (0); its look comes from the copied tile.
  auto brush = gdi::MakeBrush(BS_PATTERN, 0, 0);
  brush->image = gdi::CopyImage(source->image.get());
  return brush->image ? gdi::Insert(std::move(brush)) : nullptr;
}

HBITMAP CreateBitmapFromPixels(int width, int height, const COLORREF* pixels) {
  // MakeImage is never asked for an empty or negative size.
  if (width <= 0 || height <= 0) {
    return nullptr;
  }
  auto object = std::make_unique<GdiObject>();
  object->kind = ObjectKind::Bitmap;
  object->image = gdi::MakeImage(width, height);
  if (!object->image) {
    return nullptr;
  }
  cairo_surface_flush(object->image.get());
  unsigned char* data = cairo_image_surface_get_data(object->image.get());
  const int stride = cairo_image_surface_get_stride(object->image.get());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      // pixels is read row by row, width * height entries; with no pixels, every entry becomes
      // Argb(0), opaque black 0xFF000000.
      row[x] = pixels != nullptr ? gdi::Argb(pixels[y * width + x]) : gdi::Argb(0);
    }
  }
  cairo_surface_mark_dirty(object->image.get());
  return gdi::Insert(std::move(object));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // A null DC is accepted; a non-null one only has to be a known DC, and its contents do not shape
  // the bitmap.
  if (dc != nullptr && gdi::LookupDC(dc) == nullptr) {
    return nullptr;
  }
  return CreateBitmapFromPixels(width, height, nullptr);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE /*outPrecision*/,
                 BYTE /*clipPrecision*/, BYTE /*quality*/, BYTE pitchAndFamily, const char* face) {
  if (escapement != 0 || orientation != 0) {
    TraceFixme("CreateFont", "turned text (escapement %d, orientation %d) is not implemented",
               escapement, orientation);
  }
  gdi::FontRequest request;
  // The height keeps its sign for Font::Create, while a negative width is made positive: -8
  // becomes 8.
  request.height = height;
  request.width = width < 0 ? -width : width;
  request.weight = weight;
  request.italic = italic != 0;
  request.underline = underline != 0;
  request.strikeOut = strikeOut != 0;
  request.charSet = charSet;
  request.pitchAndFamily = pitchAndFamily;
  request.face = face != nullptr ? face : "";
  auto object = gdi::MakeFont(request);
  return object ? gdi::Insert(std::move(object)) : nullptr;
}

HGDIOBJ GetStockObject(int index) {
  if (index < WHITE_BRUSH || index > SYSTEM_FIXED_FONT) {
    return nullptr;
  }
  return gdi::Stock(index);
}

BOOL DeleteObject(HGDIOBJ handle) {
  const GdiObject* object = gdi::LookupObject(handle);
  // An object still selected somewhere (uses > 0) cannot be deleted, and neither can an unknown
  // handle.
  if (object == nullptr || object->uses > 0) {
    return FALSE;
  }
  // Deleting a stock object reports success but keeps it; other handles are erased and never come
  // back, since ids are not reused.
  if (!object->stock) {
    gdi::Table().objects.erase(reinterpret_cast<std::uintptr_t>(handle));
  }
  return TRUE;
}

int GetObject(HGDIOBJ handle, int size, void* out) {
  const GdiObject* object = gdi::LookupObject(handle);
  // Only bitmaps are described, and only into a buffer big enough for a whole BITMAP.
  if (object == nullptr || object->kind != ObjectKind::Bitmap || out == nullptr ||
      size < static_cast<int>(sizeof(BITMAP))) {
    return 0;
  }
  BITMAP bitmap;
  bitmap.bmWidth = cairo_image_surface_get_width(object->image.get());
  bitmap.bmHeight = cairo_image_surface_get_height(object->image.get());
  // Four bytes per pixel, to match the 32 bits per pixel reported below: a 10-pixel-wide bitmap
  // reports 40.
  bitmap.bmWidthBytes = bitmap.bmWidth * 4;
  bitmap.bmPlanes = 1;
  bitmap.bmBitsPixel = 32;
  std::memcpy(out, &bitmap, sizeof bitmap);
  return sizeof bitmap;
}

GdiObjectCounts GdiLiveObjects() {
  GdiObjectCounts counts;
  for (const auto& [id, object] : gdi::Table().objects) {
    // Stock objects are left out, so the counts show only what the program made and has not yet
    // deleted.
    if (object->stock) {
      continue;
    }
    switch (object->kind) {
      case ObjectKind::Pen:
        ++counts.pens;
        break;
      case ObjectKind::Brush:
        ++counts.brushes;
        break;
      case ObjectKind::Font:
        ++counts.fonts;
        break;
      case ObjectKind::Bitmap:
        ++counts.bitmaps;
        break;
    }
  }
  counts.dcs = gdi::LiveDCCount();
  return counts;
}
