// Text output, measuring and formatting.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"

using gdi::DeviceContext;
using gdi::DrawKind;
using gdi::LookupDC;

namespace {

// Draws one run of text with its cell's top-left corner at a device position. `mnemonic` is the
// index of a character to underline, or -1.
void DrawRun(DeviceContext& dc, cairo_t* cr, POINT topLeft, const char* text, int length,
             int mnemonic) {
  // Fills the opaque background as one cell, TextWidth wide and tmHeight tall, then places each
  // glyph on the baseline and advances x by that character's width.
  const gdi::Font& font = dc.CurrentFont();
  const TEXTMETRIC& tm = font.Metrics();
  const int width = font.TextWidth(text, length);
  if (dc.state.bkMode == OPAQUE) {
    cairo_rectangle(cr, topLeft.x, topLeft.y, width, tm.tmHeight);
    gdi::SetColor(cr, dc.state.bkColor);
    cairo_fill(cr);
  }
  const int baseline = topLeft.y + tm.tmAscent;
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(static_cast<std::size_t>(length));
  int x = topLeft.x;
  int mnemonicX = x;
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Records where the underlined character starts, for the mark drawn after the glyphs.
    if (i == mnemonic) {
      mnemonicX = x;
    }
    glyphs.push_back(
        cairo_glyph_t{font.Glyph(c), static_cast<double>(x), static_cast<double>(baseline)});
    x += font.Advance(c);
  }
  gdi::SetColor(cr, dc.state.textColor);
  font.Apply(cr);
  cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));

  // The line thickness is tmHeight/16 with a minimum of 1, so height 40 gives 2 and height 12
  // gives 1.
  const int thickness = std::max(1, tm.tmHeight / 16);
  if (font.Info().underline) {
    cairo_rectangle(cr, topLeft.x, baseline + 1, width, thickness);
  }
  if (font.Info().strikeOut) {
    // The strike-out sits a third of the ascent above the baseline: with ascent 12 it is 4 pixels
    // up.
    cairo_rectangle(cr, topLeft.x, baseline - tm.tmAscent / 3, width, thickness);
  }
  if (mnemonic >= 0 && mnemonic < length) {
    cairo_rectangle(cr, mnemonicX, baseline + 1,
                    font.Advance(static_cast<unsigned char>(text[mnemonic])), 1);
  }
  // The underline, strike-out and mnemonic rectangles share one path and are filled together with
  // the source set for the text.
  cairo_fill(cr);
}

struct Span {
  int start;
  int length;
};

int SpanWidth(const gdi::Font& font, const std::string& text, int start, int end) {
  return font.TextWidth(text.data() + start, end - start);
}

// The end of the longest part of [start, end) that fits maxWidth, and never less than one
// character, so that a line always moves on.
int FittingEnd(const gdi::Font& font, const std::string& text, int start, int end, int maxWidth) {
  // Starts with one character, so even a character wider than maxWidth is taken, and grows while
  // the next prefix still fits. With 5-pixel characters and maxWidth 12, two characters (10) fit
  // and three (15) do not.
  int fits = start + 1;
  while (fits < end && SpanWidth(font, text, start, fits + 1) <= maxWidth) {
    ++fits;
  }
  return fits;
}

// Breaks [start, end) at blanks so each line fits maxWidth; a word wider than that is broken
// where the width ends, and the blanks at a break belong to neither line.
void WrapWords(const gdi::Font& font, const std::string& text, int start, int end, int maxWidth,
               std::vector<Span>& lines) {
  // An empty paragraph still yields one empty line, so the line count and height include it.
  if (start == end) {
    lines.push_back(Span{start, 0});
    return;
  }
  int pos = start;
  while (pos < end) {
    int lineEnd = pos;
    // Adds one word at a time, with its leading blanks. The first word is always taken, because
    // lineEnd > pos is false for it, and FittingEnd cuts it later if it is too wide.
    while (lineEnd < end) {
      int wordEnd = lineEnd;
      while (wordEnd < end && text[wordEnd] == ' ') {
        ++wordEnd;
      }
      while (wordEnd < end && text[wordEnd] != ' ') {
        ++wordEnd;
      }
      // With 10-pixel characters and maxWidth 30, "ab cd" takes "ab", then finds "ab cd" (50) too
      // wide, so "cd" goes to the next line.
      if (lineEnd > pos && SpanWidth(font, text, pos, wordEnd) > maxWidth) {
        break;
      }
      lineEnd = wordEnd;
    }
    if (SpanWidth(font, text, pos, lineEnd) > maxWidth) {
      lineEnd = FittingEnd(font, text, pos, lineEnd, maxWidth);
    }
    lines.push_back(Span{pos, lineEnd - pos});
    pos = lineEnd;
    // Skips the blanks at the break; blanks at the very start of a paragraph are kept in its first
    // line.
    while (pos < end && text[pos] == ' ') {
      ++pos;
    }
  }
}

// Removes the '&' prefixes: "&&" shows one '&', "&x" shows x underlined.
std::string StripPrefixes(const char* text, int length, int* mnemonic) {
  // "Save &As" becomes "Save As" with mnemonic 5. A lone '&' at the end is dropped, and when
  // several characters are marked the last one wins.
  std::string out;
  *mnemonic = -1;
  for (int i = 0; i < length; ++i) {
    if (text[i] == '&') {
      if (++i >= length) {
        break;
      }
      if (text[i] != '&') {
        *mnemonic = static_cast<int>(out.size());
      }
    }
    out += text[i];
  }
  return out;
}

std::vector<Span> LayOutLines(const gdi::Font& font, const std::string& text, int maxWidth,
                              UINT format) {
  std::vector<Span> lines;
  const int size = static_cast<int>(text.size());
  // A single line takes the whole text, newlines included.
  if (format & DT_SINGLELINE) {
    lines.push_back(Span{0, size});
    return lines;
  }
  int start = 0;
  while (true) {
    int end = start;
    while (end < size && text[end] != '\n') {
      ++end;
    }
    // Drops the '\r' of a CRLF pair so it is neither measured nor drawn.
    const int contentEnd = (end > start && text[end - 1] == '\r') ? end - 1 : end;
    if (format & DT_WORDBREAK) {
      WrapWords(font, text, start, contentEnd, maxWidth, lines);
    } else {
      lines.push_back(Span{start, contentEnd - start});
    }
    // A trailing newline leaves one more, empty, line: "a\n" yields "a" and "".
    if (end >= size) {
      break;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr || text == nullptr || length < 0) {
    return FALSE;
  }
  // The call is recorded before drawing, with the logical position and text as passed.
  gdi::DrawCall& call = context->Record(DrawKind::Text);
  call.points = {POINT{x, y}};
  call.text.assign(text, static_cast<std::size_t>(length));

  const gdi::Font& font = context->CurrentFont();
  const TEXTMETRIC& tm = font.Metrics();
  const int width = font.TextWidth(text, length);
  const UINT align = context->state.align;
  int left = x;
  // The TA_CENTER mask also covers TA_RIGHT's bit, so one comparison picks the horizontal choice.
  // Text 50 wide at x = 100 starts at 75 when centred and at 50 when right-aligned.
  if ((align & TA_CENTER) == TA_CENTER) {
    left = x - width / 2;
  } else if ((align & TA_CENTER) == TA_RIGHT) {
    left = x - width;
  }
  int top = y;
  // The same masking is used vertically: baseline alignment moves the cell up by the ascent,
  // bottom alignment by the full height.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    top = y - tm.tmAscent;
  } else if ((align & TA_BASELINE) == TA_BOTTOM) {
    top = y - tm.tmHeight;
  }
  DrawRun(*context, context->Begin(), context->ToDevice(left, top), text, length, -1);
  return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, const char* text, int length, SIZE* size) {
  const DeviceContext* context = LookupDC(dc);
  // Null text is accepted only with a length of zero.
  if (context == nullptr || size == nullptr || (text == nullptr && length > 0)) {
    return FALSE;
  }
  const gdi::Font& font = context->CurrentFont();
  // A zero or negative length gives width 0, while the height is still the font's line height.
  size->cx = length > 0 ? font.TextWidth(text, length) : 0;
  size->cy = font.Metrics().tmHeight;
  return TRUE;
}

DWORD GetTextExtent(HDC dc, const char* text, int length) {
  SIZE size;
  if (!GetTextExtentPoint(dc, text, length, &size)) {
    return 0;
  }
  // Width goes in the low word and height in the high word, each cut to 16 bits: 70 by 16 gives
  // 0x00100046.
  return static_cast<DWORD>(static_cast<WORD>(size.cx)) |
         (static_cast<DWORD>(static_cast<WORD>(size.cy)) << 16);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  const DeviceContext* context = LookupDC(dc);
  if (context == nullptr || metrics == nullptr) {
    return FALSE;
  }
  *metrics = context->CurrentFont().Metrics();
  return TRUE;
}

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
  DeviceContext* context = LookupDC(dc);
  if (context == nullptr || text == nullptr || rect == nullptr) {
    return 0;
  }
  if (length < 0) {
    // Any negative length means the text is NUL-terminated.
    length = static_cast<int>(std::strlen(text));
  }
  int mnemonic = -1;
  // With DT_NOPREFIX the text is shown as given and no character is underlined.
  const std::string shown =
      (format & DT_NOPREFIX) ? std::string(text, length) : StripPrefixes(text, length, &mnemonic);
  const gdi::Font& font = context->CurrentFont();
  const int lineHeight = font.Metrics().tmHeight;
  // Lines wrap at the rectangle's width; DT_SINGLELINE ignores it.
  const std::vector<Span> lines = LayOutLines(font, shown, rect->right - rect->left, format);
  const int height = lineHeight * static_cast<int>(lines.size());

  // Measures only, drawing and recording nothing: right becomes left plus the widest line, bottom
  // becomes top plus the total height.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Span& line : lines) {
      widest = std::max(widest, font.TextWidth(shown.data() + line.start, line.length));
    }
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  gdi::DrawCall& call = context->Record(DrawKind::DrawText);
  call.rect = *rect;
  // The recorded text is the original, '&' prefixes included.
  call.text.assign(text, static_cast<std::size_t>(length));
  call.format = format;

  int top = rect->top;
  // Vertical placement applies only to a single line; multi-line text starts at the top. With a
  // rect from 0 to 30 and a line height of 16, centring gives top = 7.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    } else if (format & DT_BOTTOM) {
      top = rect->bottom - lineHeight;
    }
  }
  cairo_t* cr = context->Begin();
  if (!(format & DT_NOCLIP)) {
    const POINT a = context->ToDevice(rect->left, rect->top);
    const POINT b = context->ToDevice(rect->right, rect->bottom);
    // The clip is built in device space, and a rectangle with its corners reversed clamps to zero
    // size.
    cairo_rectangle(cr, a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y));
    cairo_clip(cr);
  }
  for (const Span& line : lines) {
    const char* start = shown.data() + line.start;
    const int width = font.TextWidth(start, line.length);
    int left = rect->left;
    if (format & DT_CENTER) {
      left = rect->left + (rect->right - rect->left - width) / 2;
    } else if (format & DT_RIGHT) {
      left = rect->right - width;
    }
    // The mnemonic index refers to the stripped text, so it is made relative to the line that
    // holds it. A mnemonic on a blank dropped at a break falls in no line and is not drawn.
    const int lineMnemonic =
        mnemonic >= line.start && mnemonic < line.start + line.length ? mnemonic - line.start : -1;
    DrawRun(*context, cr, context->ToDevice(left, top), start, line.length, lineMnemonic);
    top += lineHeight;
  }
  return height;
}
