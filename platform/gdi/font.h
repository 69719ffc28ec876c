// A realized font: the face fontconfig picked for a requested name, scaled so that its cell height
// and average character width come out as requested, with per-character advances in pixels.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>
#include <string>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/draw_call.h"
#include "platform/gdi/gdi.h"

namespace gdi {

struct FontRequest {
  int height = 0;  // > 0 cell height, < 0 character height, 0 the default size
  int width = 0;   // average character width, 0 for the face's own proportions
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  BYTE charSet = 0;
  BYTE pitchAndFamily = 0;
  std::string face;
};

class Font {
 public:
  // Null when fontconfig finds no usable face at all.
  static std::unique_ptr<Font> Create(const FontRequest& request);

  const FontInfo& Info() const { return info_; }
  const TEXTMETRIC& Metrics() const { return metrics_; }
  int Advance(unsigned char c) const { return advances_[c]; }
  unsigned long Glyph(unsigned char c) const { return glyphs_[c]; }
  int TextWidth(const char* text, int length) const;
  // Makes cr draw with this font; glyph positions are then given in device pixels.
  void Apply(cairo_t* cr) const;

 private:
  Font() = default;

  FontInfo info_;
  TEXTMETRIC metrics_;
  cairo_font_face_t* face_ = nullptr;  // owned by the face cache, which lives for the process
  cairo_matrix_t matrix_{};
  CairoFontOptionsPtr options_;
  std::array<int, 256> advances_{};
  std::array<unsigned long, 256> glyphs_{};
};

}  // namespace gdi
