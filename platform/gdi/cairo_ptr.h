// Owning pointers for cairo and fontconfig objects, so every early return releases them.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace gdi {

// One deleter for every alias below. Overload resolution on the pointer type picks the matching
// destroy call. unique_ptr never calls its deleter on null, so an empty pointer releases nothing.
struct CairoDeleter {
  void operator()(cairo_t* p) const { cairo_destroy(p); }
  // Drops one reference, so a pointer filled by cairo_surface_reference releases only that
  // reference and leaves the surface to its other owners.
  void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
  void operator()(cairo_font_face_t* p) const { cairo_font_face_destroy(p); }
  void operator()(cairo_scaled_font_t* p) const { cairo_scaled_font_destroy(p); }
  void operator()(cairo_font_options_t* p) const { cairo_font_options_destroy(p); }
  // Fontconfig objects are also reference-counted; destroy drops one reference.
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
  void operator()(FcCharSet* p) const { FcCharSetDestroy(p); }
};

using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;
using CairoFontFacePtr = std::unique_ptr<cairo_font_face_t, CairoDeleter>;
using CairoScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, CairoDeleter>;
using CairoFontOptionsPtr = std::unique_ptr<cairo_font_options_t, CairoDeleter>;
using FcPatternPtr = std::unique_ptr<FcPattern, CairoDeleter>;
using FcCharSetPtr = std::unique_ptr<FcCharSet, CairoDeleter>;

}  // namespace gdi
