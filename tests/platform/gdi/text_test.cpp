/*
 * Tests the GDI text calls on the offset white surface from SurfaceTest: where TextOut puts the
 * text cell for each alignment, how the background mode fills it, how face names, sizes and
 * character codes map to fonts and metrics, and how DrawText breaks, measures, aligns and clips.
 * TextTest selects a 16-pixel normal-weight font in SetUp and reselects the displaced object
 * before deleting that font in TearDown. A test that selects its own fonts therefore reselects
 * font_ before deleting them. Most placement checks paint solid cells and compare InkBounds with a
 * rectangle built from GetTextExtentPoint and GetTextMetrics.
 */
#include <cstring>
#include <string>

#include "tests/platform/gdi/surface_fixture.h"

namespace {

// Passes height, width, weight, face and pitch through and zeros the rest, so escapement,
// orientation and the italic, underline and strikeout flags are all off.
HFONT MakeFont(int height, int width, int weight, const char* face, BYTE pitch = VARIABLE_PITCH) {
  return CreateFont(height, width, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, pitch, face);
}

// A failed GetTextExtentPoint is a non-fatal failure; the length is counted up to the terminating
// NUL, so the text must have one.
SIZE Extent(HDC dc, const char* text) {
  SIZE size;
  EXPECT_TRUE(GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &size));
  return size;
}

class TextTest : public SurfaceTest {
 protected:
  // The font can only be selected once the base SetUp has made dc_; old_ keeps the displaced
  // object so TearDown can put it back before the font is deleted.
  void SetUp() override {
    SurfaceTest::SetUp();
    font_ = MakeFont(16, 0, FW_NORMAL, "arial");
    old_ = SelectObject(dc_, font_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    EXPECT_TRUE(DeleteObject(font_));
    SurfaceTest::TearDown();
  }
  // Starting at minus the offset whitens the strip between the surface corner and the client
  // origin too; the far edges overshoot the surface, which still covers every pixel InkBounds
  // scans.
  void Clear() {
    RECT all{-kOffset.x, -kOffset.y, kWidth, kHeight};
    FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
  }
  // Text in the background colour turns the opaque cell into one solid box.
  void UseSolidCells() {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, kGrey);
    SetTextColor(dc_, kGrey);
  }

  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(TextTest, AlignmentPlacesTheCellAroundTheReferencePoint) {
  UseSolidCells();
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  const SIZE cell = Extent(dc_, "Ride");
  // Every expected rectangle below uses cell.cy as its height, which holds for each alignment only
  // if the extent height equals tmHeight.
  ASSERT_EQ(cell.cy, tm.tmHeight);
  struct Case {
    UINT align;
    int left;
    int top;
  };
  // With the reference point at (100, 50): TA_RIGHT ends the cell at 100, TA_CENTER halves the
  // width (a 35-pixel cell starts at 100 - 17 = 83), TA_BASELINE lifts the top by the ascent and
  // TA_BOTTOM by the whole height.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 100, 50},
      {TA_RIGHT | TA_TOP, 100 - cell.cx, 50},
      {TA_CENTER | TA_TOP, 100 - cell.cx / 2, 50},
      {TA_LEFT | TA_BASELINE, 100, 50 - tm.tmAscent},
      {TA_RIGHT | TA_BOTTOM, 100 - cell.cx, 50 - tm.tmHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    // InkBounds takes every non-white pixel, so leftovers from the previous case would widen the
    // box.
    Clear();
    SetTextAlign(dc_, c.align);
    ASSERT_TRUE(TextOut(dc_, 100, 50, "Ride", 4));
    EXPECT_EQ(InkBounds(), (RECT{c.left, c.top, c.left + cell.cx, c.top + cell.cy}));
  }
}

TEST_F(TextTest, OpaqueModeFillsTheCellAndTransparentModeDoesNot) {
  SetBkColor(dc_, kGrey);
  SetTextColor(dc_, kBlack);
  const SIZE cell = Extent(dc_, "Wide");
  for (int mode : {OPAQUE, TRANSPARENT}) {
    SCOPED_TRACE(mode);
    Clear();
    SetBkMode(dc_, mode);
    TextOut(dc_, 20, 10, "Wide", 4);
    int white = 0;
    int grey = 0;
    // Only the cell at (20, 10) is counted, using the extent measured before drawing.
    for (int y = 10; y < 10 + cell.cy; ++y) {
      for (int x = 20; x < 20 + cell.cx; ++x) {
        white += Pixel(x, y) == kWhite;
        grey += Pixel(x, y) == kGrey;
      }
    }
    if (mode == OPAQUE) {
      EXPECT_EQ(white, 0);
      // More than half rather than all, since the black glyph strokes take part of the cell.
      EXPECT_GT(grey, cell.cx * cell.cy / 2);
      // Each neighbour just outside the cell must stay white, so the opaque fill is no larger than
      // the extent.
      EXPECT_EQ(Pixel(19, 10), kWhite);
      EXPECT_EQ(Pixel(20 + cell.cx, 10), kWhite);
      EXPECT_EQ(Pixel(20, 10 + cell.cy), kWhite);
    } else {
      EXPECT_EQ(grey, 0);
      EXPECT_GT(white, cell.cx * cell.cy / 2);
    }
  }
}

TEST_F(TextTest, ArialMapsToAMetricCompatibleFaceScaledToTheRequestedWidth) {
  HFONT narrow = MakeFont(10, 8, FW_NORMAL, "arial");
  HFONT wide = MakeFont(10, 16, FW_NORMAL, "arial");
  SelectObject(dc_, narrow);
  TextOut(dc_, 0, 0, "x", 1);
  EXPECT_EQ(gdi::RecordedCalls(dc_).back().font.mappedFace, "Liberation Sans");
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  // The requested 10 by 8 comes back exactly as tmHeight and tmAveCharWidth, with ascent plus
  // descent filling the whole height.
  EXPECT_EQ(tm.tmHeight, 10);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 10);
  // In Arial's proportions a W is about 2.14 average characters wide.
  const int narrowW = Extent(dc_, "WWWW").cx;
  // Worked bound: a W at about 2.14 × 8 ≈ 17 pixels makes four come to about 68, hence 64 to 72.
  EXPECT_GE(narrowW, 64);
  EXPECT_LE(narrowW, 72);
  SelectObject(dc_, wide);
  const int wideW = Extent(dc_, "WWWW").cx;
  // Doubling the requested width to 16 should about double the run, within 4 pixels either way for
  // per-glyph rounding.
  EXPECT_GE(wideW, 2 * narrowW - 4);
  EXPECT_LE(wideW, 2 * narrowW + 4);
  // Width scaling must leave the height at the requested 10.
  EXPECT_EQ(Extent(dc_, "WWWW").cy, 10);
  // The DC still holds wide, so font_ is reselected before both test fonts are deleted.
  SelectObject(dc_, font_);
  DeleteObject(narrow);
  DeleteObject(wide);
}

TEST_F(TextTest, LegacyFaceNamesMapToTheGenericFaces) {
  struct Case {
    const char* face;
    const char* sameAs;
  };
  const Case cases[] = {
      {"Helv", "sans-serif"},
      {"MS Sans Serif", "sans-serif"},
      {"system_var_font", "sans-serif"},
      {"Courier", "monospace"},
  };
  // The legacy face and its generic family are drawn one after the other, so the last two recorded
  // calls carry their mapped faces; the non-empty check keeps two empty mappings from passing as
  // equal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    HFONT legacy = MakeFont(12, 0, FW_NORMAL, c.face);
    HFONT generic = MakeFont(12, 0, FW_NORMAL, c.sameAs);
    SelectObject(dc_, legacy);
    TextOut(dc_, 0, 0, "a", 1);
    SelectObject(dc_, generic);
    TextOut(dc_, 0, 0, "a", 1);
    const auto& calls = gdi::RecordedCalls(dc_);
    EXPECT_FALSE(calls.back().font.mappedFace.empty());
    EXPECT_EQ(calls[calls.size() - 2].font.mappedFace, calls.back().font.mappedFace);
    SelectObject(dc_, font_);
    DeleteObject(legacy);
    DeleteObject(generic);
  }
  HFONT courier = MakeFont(12, 0, FW_NORMAL, "Courier");
  SelectObject(dc_, courier);
  // Fixed pitch: four narrow i must measure as wide as four W.
  EXPECT_EQ(Extent(dc_, "iiii").cx, Extent(dc_, "WWWW").cx);
  SelectObject(dc_, font_);
  DeleteObject(courier);
}

TEST_F(TextTest, NegativeHeightIsTheCharacterHeight) {
  // A negative height asks for the character height, so tmHeight minus the internal leading must
  // be exactly 20 and the cell taller than that; the bold weight must be reported back.
  HFONT font = MakeFont(-20, 0, FW_BOLD, "arial");
  SelectObject(dc_, font);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_GT(tm.tmInternalLeading, 0);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  SelectObject(dc_, font_);
  DeleteObject(font);
}

TEST_F(TextTest, TextIsWindows1252) {
  // In this face the euro sign is as wide as a digit and é as wide as e; a wrong code point would
  // show the missing-glyph box instead.
  EXPECT_EQ(Extent(dc_, "\x80").cx, Extent(dc_, "0").cx);
  EXPECT_EQ(Extent(dc_, "\xE9").cx, Extent(dc_, "e").cx);
  SetTextColor(dc_, kBlack);
  // InkBounds starts inverted at left 240 and right -240, so left < right holds only if the
  // character left some ink.
  TextOut(dc_, 10, 10, "\x80", 1);
  const RECT ink = InkBounds();
  EXPECT_LT(ink.left, ink.right);
}

TEST_F(TextTest, DrawTextBreaksWordsAndMeasures) {
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  const int firstLine = Extent(dc_, "one two").cx;
  // The box is exactly as wide as "one two" and one pixel high; DT_CALCRECT must keep left and
  // top, widen right to the longer line and grow the bottom to two line heights.
  RECT r{10, 20, 10 + firstLine, 21};
  EXPECT_EQ(DrawText(dc_, "one two three", -1, &r, DT_WORDBREAK | DT_CALCRECT), 2 * tm.tmHeight);
  EXPECT_EQ(
      r, (RECT{10, 20, 10 + std::max(firstLine, Extent(dc_, "three").cx), 20 + 2 * tm.tmHeight}));
  // DT_CALCRECT only measures, so no draw call may be recorded.
  EXPECT_TRUE(gdi::RecordedCalls(dc_).empty());

  struct Case {
    const char* text;
    UINT format;
    const char* measuredAs;
    int lines;
  };
  // Each case is measured in a box as wide as "much" with zero height: & marks a prefix and is
  // dropped, && gives one &, DT_NOPREFIX keeps both, CR LF ends a line even without DT_WORDBREAK,
  // and a word wider than the box is cut at its edge, giving three lines no wider than "much".
  const Case cases[] = {
      {"&Ok", DT_SINGLELINE, "Ok", 1},
      {"A&&B", DT_SINGLELINE, "A&B", 1},
      {"&Ok", DT_SINGLELINE | DT_NOPREFIX, "&Ok", 1},
      {"ab\r\nc", 0, "ab", 2},
      {"much much much", DT_WORDBREAK, "much", 3},
      {"muchmuch much", DT_WORDBREAK, "much", 3},  // a word wider than the box is broken
      {"muchmuchmu", DT_WORDBREAK, "much", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RECT box{0, 0, Extent(dc_, "much").cx, 0};
    EXPECT_EQ(DrawText(dc_, c.text, -1, &box, c.format | DT_CALCRECT), c.lines * tm.tmHeight);
    // The box starts at left 0, so right is the measured width.
    EXPECT_EQ(box.right, Extent(dc_, c.measuredAs).cx);
  }
}

TEST_F(TextTest, DrawTextAlignsInTheRectangle) {
  UseSolidCells();
  const SIZE cell = Extent(dc_, "HI");
  RECT r{20, 10, 120, 60};
  DrawText(dc_, "HI", 2, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // Worked example: in the 100 by 50 rectangle a 30 by 18 cell starts at 20 + 35 = 55 and 10 + 16
  // = 26; the integer division drops any odd pixel on the left and top side.
  const int left = 20 + (100 - cell.cx) / 2;
  const int top = 10 + (50 - cell.cy) / 2;
  EXPECT_EQ(InkBounds(), (RECT{left, top, left + cell.cx, top + cell.cy}));
  Clear();
  DrawText(dc_, "HI", 2, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  EXPECT_EQ(InkBounds(), (RECT{120 - cell.cx, 60 - cell.cy, 120, 60}));
}

TEST_F(TextTest, DrawTextClipsToItsRectangleUnlessTold) {
  UseSolidCells();
  // The box is 20 by 4 pixels, far smaller than the text cell, so a clipped draw fills exactly the
  // box.
  RECT r{10, 10, 30, 14};
  DrawText(dc_, "clipped text", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(InkBounds(), r);
  Clear();
  DrawText(dc_, "clipped text", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  // Without clipping the solid cell spans the whole text width and one line height from the box's
  // top-left corner.
  EXPECT_EQ(InkBounds(),
            (RECT{10, 10, 10 + Extent(dc_, "clipped text").cx, 10 + Extent(dc_, "x").cy}));
}

}  // namespace
