// ICON and BITMAP statements: a palette of characters and rows of pixels.
#include <array>

#include "platform/user/resource_parser.h"

namespace {

// One palette slot, indexed by the byte of its character. defined rejects a character given twice
// and a pixel whose character has no entry.
struct PaletteEntry {
  bool defined = false;
  bool background = false;
  COLORREF colour = 0;
};

}  // namespace

void ResourceParser::ParsePixels(ResourceName name, bool icon) {
  const std::string kind = icon ? "icon" : "bitmap";
  // There is one slot for each byte value, so any character token indexes it directly.
  // Value-initialisation starts every slot undefined.
  std::array<PaletteEntry, 256> palette{};
  std::vector<Token> rows;
  OpenBlock("the " + kind + "'s pixels");
  while (true) {
    // The token is copied before AcceptCloseBlock consumes it, so an empty image is reported at
    // its closing '}' or END.
    Token end = Peek();
    if (AcceptCloseBlock()) {
      if (rows.empty()) {
        Fail(end, "the " + kind + " has no rows of pixels");
      }
      break;
    }
    Token token = Next();
    if (token.kind == TokenKind::String) {
      rows.push_back(std::move(token));
      continue;
    }
    if (token.kind != TokenKind::Char) {
      Fail(token,
           "expected a palette entry 'c' = RGB(r, g, b), a row in double quotes or the end "
           "of the " +
               kind + ", found " + DescribeToken(token));
    }
    // The cast through unsigned char keeps bytes above 127 in 0..255 instead of giving a negative
    // index.
    PaletteEntry& entry = palette[static_cast<unsigned char>(token.text[0])];
    if (entry.defined) {
      Fail(token, "palette character '" + token.text + "' is given twice");
    }
    entry.defined = true;
    ExpectPunct('=', "after the palette character");
    // A NONE entry keeps colour 0, so only its background flag marks it in the output.
    if (AcceptKeyword("NONE")) {
      if (!icon) {
        Fail(token, "NONE (the background) is only for icons");
      }
      entry.background = true;
      continue;
    }
    if (!AcceptKeyword("RGB")) {
      FailExpected("RGB(r, g, b)" + std::string(icon ? " or NONE" : ""));
    }
    ExpectPunct('(', "after RGB");
    int rgb[3];
    // Each component is a full expression, so RGB(0x10 | 1, 2, 3) gives a red of 17. A range error
    // points at the start of that component.
    for (int i = 0; i < 3; ++i) {
      Token at = Peek();
      rgb[i] = ParseInt("a colour component");
      if (rgb[i] < 0 || rgb[i] > 255) {
        Fail(at, "a colour component must be 0..255");
      }
      if (i < 2) {
        ExpectPunct(',', "between the colour components");
      }
    }
    ExpectPunct(')', "after the colour components");
    entry.colour =
        RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
  }

  // rows is never empty here, because the loop only exits after that check. Every row must match
  // the first one's width, so rows "ab" then "abc" fail on the second with 3 pixels against 2.
  const int width = static_cast<int>(rows[0].text.size());
  if (width == 0) {
    Fail(rows[0], "a row of pixels is empty");
  }
  // Pixels are stored row by row from the first row, so pixel (x, y) sits at y * width + x, and
  // background runs in parallel with pixels.
  std::vector<COLORREF> pixels;
  std::vector<bool> background;
  for (const Token& row : rows) {
    if (static_cast<int>(row.text.size()) != width) {
      Fail(row, "this row has " + std::to_string(row.text.size()) + " pixels, the first has " +
                    std::to_string(width));
    }
    for (char c : row.text) {
      const PaletteEntry& entry = palette[static_cast<unsigned char>(c)];
      if (!entry.defined) {
        Fail(row, "pixel '" + std::string(1, c) + "' is not in the palette");
      }
      pixels.push_back(entry.colour);
      background.push_back(entry.background);
    }
  }
  const int height = static_cast<int>(rows.size());
  if (icon) {
    out_.icons.push_back(IconResource{std::move(name), width, height, std::move(pixels),
                                      std::move(background), language_});
  } else {
    out_.bitmaps.push_back(
        BitmapResource{std::move(name), width, height, std::move(pixels), language_});
  }
}
