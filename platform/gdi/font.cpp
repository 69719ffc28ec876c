/*
 * Resolves a font request to a host face through fontconfig and realizes it as a cairo font scaled
 * to the requested cell height and average width. FindFace maps legacy face names to generic
 * families and matches once per family, weight, slant and generic family. It caches the face, with
 * its design-unit metrics from MeasureFace, for the rest of the process. Font::Create turns those
 * units into a font matrix, per-byte glyph indices, rounded advances and a TEXTMETRIC. TextWidth
 * and Apply later measure and draw with the same tables and matrix.
 */
#include "platform/gdi/font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/dos/codepage.h"

namespace gdi {

namespace {

// What a face measures in its own design units.
struct FaceUnits {
  double unitsPerEm = 1000;
  double ascent = 800;   // the cell above the baseline
  double descent = 200;  // the cell below it
  double lineGap = 0;    // space the face asks for between cells
  double averageWidth = 500;
};

struct CachedFace {
  CairoFontFacePtr face;
  std::string family;
  FaceUnits units;
};

// Weights of the lowercase letters and the space in running text, per thousand; the weighted
// mean advance is the "average character width" fonts of this era are sized by.
constexpr std::pair<char, int> kLetterWeights[] = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20},  {'g', 14},
    {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20},  {'n', 56},
    {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71},  {'u', 31},
    {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
};

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The low two bits hold the pitch and the high four the family. Fixed pitch or FF_MODERN picks
// monospace, FF_ROMAN picks serif, and everything else, FF_SWISS or don't-care, picks sans-serif.
const char* GenericFamily(BYTE pitchAndFamily) {
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) {
    return "monospace";
  }
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) {
    return "serif";
  }
  return "sans-serif";
}

// Names of the old platform's own raster faces, which no host has, go to the generic families;
// every other name is left to fontconfig, whose aliases know the metric-compatible faces.
std::string HostFamily(const std::string& face, BYTE pitchAndFamily) {
  static const std::map<std::string, std::string> kLegacy = {
      {"helv", "sans-serif"},
      {"ms sans serif", "sans-serif"},
      {"system", "sans-serif"},
      {"system_var_font", "sans-serif"},
      {"ms shell dlg", "sans-serif"},
      {"courier", "monospace"},
      {"fixedsys", "monospace"},
      {"terminal", "monospace"},
      {"system_fixed_font", "monospace"},
      {"tms rmn", "serif"},
      {"ms serif", "serif"},
  };
  // The lookup ignores case, yet a name not in the table is returned in its original case; an
  // empty name falls back to the pitch and family bits.
  const std::string key = Lower(face);
  if (key.empty()) {
    return GenericFamily(pitchAndFamily);
  }
  const auto it = kLegacy.find(key);
  return it != kLegacy.end() ? it->second : face;
}

// Reads the face at an identity scale so FreeType reports design units.
FaceUnits MeasureFace(cairo_font_face_t* face) {
  FaceUnits units;
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  CairoFontOptionsPtr options(cairo_font_options_create());
  CairoScaledFontPtr scaled(cairo_scaled_font_create(face, &identity, &identity, options.get()));
  FT_Face ft = cairo_ft_scaled_font_lock_face(scaled.get());
  if (ft == nullptr) {
    return units;
  }
  if (ft->units_per_EM > 0) {
    units.unitsPerEm = ft->units_per_EM;
    units.ascent = ft->ascender;
    units.descent = -ft->descender;
    // The hhea spacing beyond the cell: with 1000 units, ascender 900, descender -200 and height
    // 1150, the gap is 50.
    units.lineGap = std::max(0, ft->height - ft->ascender + ft->descender);
  }
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    // The cell the old platform measures is the win ascent plus descent; leading is whatever the
    // typographic line spacing adds beyond it.
    const double hheaLine = ft->height;
    units.ascent = os2->usWinAscent;
    units.descent = os2->usWinDescent;
    units.lineGap = std::max(0.0, hheaLine - units.ascent - units.descent);
  }
  double weighted = 0;
  // The weights sum to 1000, so dividing by 1000 gives a weighted mean; FT_LOAD_NO_SCALE keeps
  // each advance in design units.
  for (const auto& [letter, weight] : kLetterWeights) {
    FT_Fixed advance = 0;
    const FT_UInt glyph = FT_Get_Char_Index(ft, static_cast<FT_ULong>(letter));
    if (FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE, &advance) == 0) {
      weighted += static_cast<double>(advance) * weight;
    }
  }
  if (weighted > 0) {
    units.averageWidth = weighted / 1000.0;
  }
  cairo_ft_scaled_font_unlock_face(scaled.get());
  return units;
}

// The characters text is drawn in: every printable character of Windows-1252.
const FcCharSet* DrawnCharacters() {
  // Built once; a byte whose code point is 0x7F or falls in 0x80–0x9F is left out of the set.
  static const FcCharSetPtr characters = [] {
    FcCharSetPtr set(FcCharSetCreate());
    for (int c = 0x20; c < 0x100; ++c) {
      const char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(c));
      if (cp != 0x7F && (cp < 0x80 || cp >= 0xA0)) {
        FcCharSetAddChar(set.get(), cp);
      }
    }
    return set;
  }();
  return characters.get();
}

const CachedFace* FindFace(const FontRequest& request) {
  // Entries are never removed, which keeps the raw face pointers held by each Font valid.
  static std::map<std::string, CachedFace> cache;
  const std::string family = HostFamily(request.face, request.pitchAndFamily);
  const int weight = request.weight == 0 ? FW_NORMAL : request.weight;
  // Example: face "Helv", weight 0, upright, pitchAndFamily FF_SWISS gives the key
  // "sans-serif|400|r|sans-serif".
  const std::string key = Lower(family) + '|' + std::to_string(weight) + '|' +
                          (request.italic ? "i" : "r") + '|' +
                          GenericFamily(request.pitchAndFamily);
  if (const auto it = cache.find(key); it != cache.end()) {
    return &it->second;
  }
  // The requested family is listed before the generic one, ranking it first.
  FcPatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(GenericFamily(request.pitchAndFamily)));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Coverage ranks above the family: a locale whose preferred faces have no Latin letters (a CJK
  // fallback face first for the generic families) must not make the layer's text empty boxes.
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, DrawnCharacters());
  // Fontconfig needs both substitution passes, configuration first, before FcFontMatch can compare
  // the pattern.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  // Failures are not cached, so a later request with the same key tries the match again.
  if (!match) {
    return nullptr;
  }
  CachedFace cached;
  cached.face.reset(cairo_ft_font_face_create_for_pattern(match.get()));
  if (cairo_font_face_status(cached.face.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  FcChar8* matchedFamily = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) == FcResultMatch) {
    cached.family = reinterpret_cast<const char*>(matchedFamily);
  }
  cached.units = MeasureFace(cached.face.get());
  return &cache.emplace(key, std::move(cached)).first->second;
}

// The cell of the system font when a program asks for height 0.
constexpr int kDefaultCellHeight = 16;

}  // namespace

std::unique_ptr<Font> Font::Create(const FontRequest& request) {
  const CachedFace* cached = FindFace(request);
  if (cached == nullptr) {
    return nullptr;
  }
  const FaceUnits& u = cached->units;
  // The cell height per em: for ascent 900, descent 200 and 1000 units it is 1.1.
  const double cellPerEm = (u.ascent + u.descent) / u.unitsPerEm;
  double em = 0;
  // A negative height is the em itself. A positive one is the cell, so 22 gives em 22 / 1.1 = 20,
  // and 0 gives 16 / 1.1, about 14.5.
  if (request.height < 0) {
    em = -static_cast<double>(request.height);
  } else {
    em = (request.height == 0 ? kDefaultCellHeight : request.height) / cellPerEm;
  }
  const double naturalAverage = u.averageWidth / u.unitsPerEm * em;
  // A requested width stretches only x: with average width 500 of 1000 units and em 20 the natural
  // average is 10, so width 8 gives an x scale of 16.
  const double xScale = request.width > 0 ? em * request.width / naturalAverage : em;

  std::unique_ptr<Font> font(new Font());
  font->face_ = cached->face.get();
  cairo_matrix_init_scale(&font->matrix_, xScale, em);
  font->options_.reset(cairo_font_options_create());
  // The measuring font below is created with these same options.
  cairo_font_options_set_antialias(font->options_.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(font->options_.get(), CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(font->options_.get(), CAIRO_HINT_METRICS_ON);

  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  CairoScaledFontPtr scaled(
      cairo_scaled_font_create(font->face_, &font->matrix_, &identity, font->options_.get()));
  if (cairo_scaled_font_status(scaled.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  FT_Face ft = cairo_ft_scaled_font_lock_face(scaled.get());
  if (ft == nullptr) {
    return nullptr;
  }
  int maxAdvance = 0;
  // Each of the 256 bytes is mapped through the code page to a glyph, and a character the face
  // lacks gets FreeType's index 0. Advances are rounded to whole pixels at this font matrix.
  for (int c = 0; c < 256; ++c) {
    const FT_UInt index = FT_Get_Char_Index(ft, AnsiToCodePoint(static_cast<unsigned char>(c)));
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(scaled.get(), &glyph, 1, &extents);
    font->glyphs_[c] = index;
    font->advances_[c] = static_cast<int>(std::lround(extents.x_advance));
    maxAdvance = std::max(maxAdvance, font->advances_[c]);
  }
  cairo_ft_scaled_font_unlock_face(scaled.get());

  FontInfo& info = font->info_;
  info.face = request.face;
  info.mappedFace = cached->family;
  info.height = request.height;
  info.width = request.width;
  info.weight = request.weight;
  info.italic = request.italic;
  info.underline = request.underline;
  info.strikeOut = request.strikeOut;

  TEXTMETRIC& tm = font->metrics_;
  // A positive request keeps its own cell height; otherwise the cell is rounded from the em, so
  // height -20 at a cell-per-em of 1.1 gives 22.
  tm.tmHeight = request.height > 0 ? request.height : static_cast<int>(std::lround(cellPerEm * em));
  tm.tmAscent = static_cast<int>(std::lround(u.ascent / u.unitsPerEm * em));
  // Descent is the rest of the cell, so ascent plus descent equals tmHeight whatever the rounding.
  // With ascent 18 of 22 it is 4, and internal leading is 22 - 20 = 2.
  tm.tmDescent = tm.tmHeight - tm.tmAscent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - static_cast<int>(std::lround(em)));
  tm.tmExternalLeading = static_cast<int>(std::lround(u.lineGap / u.unitsPerEm * em));
  tm.tmAveCharWidth =
      request.width > 0 ? request.width : static_cast<int>(std::lround(naturalAverage));
  tm.tmMaxCharWidth = maxAdvance;
  tm.tmWeight = request.weight == 0 ? FW_NORMAL : request.weight;
  tm.tmItalic = request.italic ? 1 : 0;
  tm.tmUnderlined = request.underline ? 1 : 0;
  tm.tmStruckOut = request.strikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmPitchAndFamily = request.pitchAndFamily;
  tm.tmCharSet = request.charSet;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  return font;
}

int Font::TextWidth(const char* text, int length) const {
  int width = 0;
  for (int i = 0; i < length; ++i) {
    // The cast makes bytes 0x80 and above index 128–255 instead of going negative; a length of
    // zero or less gives 0.
    width += advances_[static_cast<unsigned char>(text[i])];
  }
  return width;
}

// Sets face, matrix and options together, so drawing uses the scale the advances were measured at.
void Font::Apply(cairo_t* cr) const {
  cairo_set_font_face(cr, face_);
  cairo_set_font_matrix(cr, &matrix_);
  cairo_set_font_options(cr, options_.get());
}

}  // namespace gdi

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes once per process while it parses the system configuration; the
// leak checker would otherwise fail every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
