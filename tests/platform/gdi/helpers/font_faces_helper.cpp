// Realizes fonts in a process of its own, so that fontconfig reads the locale of its environment
// afresh: font_faces_helper FACE:WEIGHT... prints, for each request, the family that draws it and
// the printable Windows-1252 characters (in hex) that the family has no glyph for.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/dos/codepage.h"
#include "platform/gdi/font.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t colon = arg.rfind(':');
    gdi::FontRequest request;
    request.height = 16;
    request.face = arg.substr(0, colon);
    request.weight = colon == std::string::npos ? 0 : std::atoi(arg.c_str() + colon + 1);
    const std::unique_ptr<gdi::Font> font = gdi::Font::Create(request);
    if (!font) {
      std::printf("%s\t(none)\t\n", arg.c_str());
      continue;
    }
    std::string missing;
    for (int c = 0x21; c < 0x100; ++c) {
      const char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(c));
      const bool printable = cp != 0x7F && (cp < 0x80 || cp > 0xA0) && cp != 0xAD;
      if (printable && font->Glyph(static_cast<unsigned char>(c)) == 0) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " %02x", c);
        missing += hex;
      }
    }
    std::printf("%s\t%s\t%s\n", arg.c_str(), font->Info().mappedFace.c_str(), missing.c_str());
  }
  return 0;
}
