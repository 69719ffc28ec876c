/*
 * Exercises the primitive drawing calls on the fixture's surface DC: lines, rectangles, hatched
 * and styled fills, wide pens, origins far past 16 bits, clipping, XOR frames and polygons. Each
 * test paints with the calls a program would make and then reads pixels back in client
 * coordinates. In the Row and Column strings, '#' is the colour asked for (black when none is
 * named), '?' is any other non-white colour and '.' is white. Tests that select their own objects
 * put the stock ones back before deleting them.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/gdi/surface_fixture.h"

namespace {

using LinesTest = SurfaceTest;

// One segment and the exact set of pixels it must blacken. Every other pixel in the cleared area
// from -1 to 11 must stay white.
struct LineCase {
  POINT from;
  POINT to;
  std::vector<POINT> pixels;  // exactly the pixels the line covers
};

// The cases show that the start pixel is always drawn and the end pixel never is, in either
// direction. For example, (2,3)->(6,3) covers x 2..5 and (6,3)->(2,3) covers x 6..3. The slope
// case (0,0)->(4,2) steps to (1,1),(2,1),(3,2), and a zero-length line draws nothing.
TEST_F(LinesTest, ThinLineCoversItsPixelsButNotTheEndPoint) {
  const LineCase cases[] = {
      {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {{6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {{4, 8}, {4, 5}, {{4, 8}, {4, 7}, {4, 6}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {{3, 3}, {3, 3}, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y << ")");
    // Clearing from -1 also covers the row and column just outside the origin, so a stray pixel at
    // -1 shows up as non-white.
    RECT all{-1, -1, 12, 12};
    FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
    MoveTo(dc_, c.from.x, c.from.y);
    ASSERT_TRUE(LineTo(dc_, c.to.x, c.to.y));
    std::set<std::pair<int, int>> expected;
    for (const POINT& p : c.pixels) {
      expected.insert({p.x, p.y});
    }
    // Every pixel of the cleared area is checked, not just the expected ones, so an extra pixel
    // fails as surely as a missing one.
    for (int y = -1; y < 12; ++y) {
      for (int x = -1; x < 12; ++x) {
        EXPECT_EQ(Pixel(x, y), expected.count({x, y}) ? kBlack : kWhite) << x << "," << y;
      }
    }
  }
}

TEST_F(LinesTest, LineToContinuesFromTheCurrentPosition) {
  // MoveTo returns the previous position packed as x in the low word and y in the high word, and a
  // fresh DC starts at 0,0. After the two LineTo calls it returns 8 | 6 << 16.
  EXPECT_EQ(MoveTo(dc_, 2, 2), 0u);
  LineTo(dc_, 2, 6);
  LineTo(dc_, 8, 6);
  POINT at;
  ASSERT_TRUE(GetCurrentPositionEx(dc_, &at));
  EXPECT_EQ(at.x, 8);
  EXPECT_EQ(at.y, 6);
  EXPECT_EQ(MoveTo(dc_, 0, 0), static_cast<DWORD>(8 | (6 << 16)));
  // The corner belongs to the second segment, the final end point to none.
  EXPECT_EQ(Column(2, 1, 8), ".#####.");
  EXPECT_EQ(Row(6, 1, 10), ".######..");
}

// For RECT{2,2,8,6} the pen outline lands on x 2 and 7 and on y 2 and 5. The right and bottom
// coordinates themselves are never drawn, and the brush fills only the inside, x 3..6 by y 3..4.
TEST_F(LinesTest, RectangleLeavesOutRightAndBottomEdges) {
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ oldBrush = SelectObject(dc_, red);
  // Given in either corner order, the figure is the same.
  for (const RECT& r : {RECT{2, 2, 8, 6}, RECT{8, 6, 2, 2}}) {
    RECT all{0, 0, 12, 12};
    FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(Rectangle(dc_, r.left, r.top, r.right, r.bottom));
    EXPECT_EQ(Row(1, 1, 10), ".........");
    EXPECT_EQ(Row(2, 1, 10), ".######..");
    EXPECT_EQ(Row(3, 1, 10, kRed), ".?####?..");
    EXPECT_EQ(Row(4, 1, 10, kRed), ".?####?..");
    EXPECT_EQ(Row(5, 1, 10), ".######..");
    EXPECT_EQ(Row(6, 1, 10), ".........");
  }
  // Without a pen the fill alone stops one pixel short of right and bottom.
  SelectObject(dc_, GetStockObject(NULL_PEN));
  // With NULL_PEN the fill of 20..26 by 2..6 covers x 20..24 and y 2..4, one pixel less than the
  // outline would reach.
  Rectangle(dc_, 20, 2, 26, 6);
  EXPECT_EQ(Row(2, 19, 27, kRed), ".#####..");
  EXPECT_EQ(Column(20, 1, 7, kRed), ".###..");
  SelectObject(dc_, oldBrush);
  DeleteObject(red);
}

// The rectangle to 33 with NULL_PEN fills x and y 0..31, which is exactly the four 8 x 8 hatch
// cells the loop checks. The gaps between hatch lines take the background colour only in OPAQUE
// mode.
TEST_F(LinesTest, HatchBrushDrawsLinesAndFillsBetweenThemOnlyWhenOpaque) {
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kBlue);
  SelectObject(dc_, hatch);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  SetBkColor(dc_, kGrey);
  for (int mode : {OPAQUE, TRANSPARENT}) {
    SCOPED_TRACE(mode);
    RECT all{0, 0, 40, 40};
    FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
    SetBkMode(dc_, mode);
    Rectangle(dc_, 0, 0, 33, 33);
    const COLORREF between = mode == OPAQUE ? kGrey : kWhite;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // Both diagonals of each 8 x 8 cell, counted from the client origin.
        const bool onLine = x % 8 == y % 8 || (x % 8) + (y % 8) == 7;
        ASSERT_EQ(Pixel(x, y), onLine ? kBlue : between) << x << "," << y;
      }
    }
  }
  // The hatch is deselected first, because DeleteObject refuses a selected object. A true result
  // therefore also confirms it was released.
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(hatch));
}

// The first line uses the DC's default OPAQUE mode, so its gaps are filled with the red
// background. The second, drawn TRANSPARENT, leaves them white. Both rows show 18 dash pixels, 6
// gap pixels, then a dash to x 29; x 30 is the unpainted end point.
TEST_F(LinesTest, StyledPenLeavesGapsPaintedOnlyWhenOpaque) {
  HPEN dash = CreatePen(PS_DASH, 1, kBlack);
  SelectObject(dc_, dash);
  SetBkColor(dc_, kRed);
  MoveTo(dc_, 0, 2);
  LineTo(dc_, 30, 2);
  SetBkMode(dc_, TRANSPARENT);
  MoveTo(dc_, 0, 4);
  LineTo(dc_, 30, 4);
  EXPECT_EQ(Row(2, 0, 31), "##################??????######.");
  EXPECT_EQ(Row(4, 0, 31), "##################......######.");
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(dash);
}

TEST_F(LinesTest, TwoPixelPenIsTwoPixelsThick) {
  HPEN wide = CreatePen(PS_SOLID, 2, kBlue);
  SelectObject(dc_, wide);
  MoveTo(dc_, 10, 10);
  LineTo(dc_, 30, 10);
  // The 2-pixel horizontal line at y 10 covers rows 9 and 10.
  EXPECT_EQ(Column(20, 7, 13, kBlue), "..##..");
  Rectangle(dc_, 50, 10, 70, 30);
  // The outline runs from x 50 to 69, and the 2-pixel pen covers 49..50 on the left and 68..69 on
  // the right.
  EXPECT_EQ(Row(20, 47, 73, kBlue), "..##" + std::string(17, '.') + "##...");
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
}

TEST_F(LinesTest, ViewportOriginShiftsDrawingFarBeyondSixteenBits) {
  POINT previous{1, 1};
  // previous is preset to 1,1 so the checks prove the call wrote the old origin 0,0 into it.
  ASSERT_TRUE(SetViewportOrgEx(dc_, -8, -40000, &previous));
  EXPECT_EQ(previous.x, 0);
  EXPECT_EQ(previous.y, 0);
  POINT origin;
  GetViewportOrgEx(dc_, &origin);
  EXPECT_EQ(origin.y, -40000);
  MoveTo(dc_, 10, 40010);
  LineTo(dc_, 20, 40010);
  // The viewport origin adds to logical coordinates. So y 40010 lands on row 10, and x 10..19
  // lands on 2..11; 40000 would not fit in a signed 16-bit value.
  EXPECT_EQ(Row(10, 0, 14), "..##########..");
  // The window origin shifts the other way.
  SetViewportOrg(dc_, 0, 0);
  // The window origin subtracts instead: logical y 70020 minus 70000 gives row 20.
  SetWindowOrg(dc_, 0, 70000);
  MoveTo(dc_, 0, 70020);
  LineTo(dc_, 4, 70020);
  EXPECT_EQ(Row(20, 0, 5), "####.");
}

TEST_F(LinesTest, DrawingStaysInsideTheClip) {
  // The DC is recreated with a clip rectangle given in surface pixels, so it must be shifted by
  // kOffset to fall on client x 3..5 and y 2..3.
  gdi::DeleteSurfaceDC(dc_);
  // The clip is in surface pixels: client x 3..5 and y 2..3.
  dc_ = gdi::CreateSurfaceDC(surface_, kOffset,
                             RECT{kOffset.x + 3, kOffset.y + 2, kOffset.x + 6, kOffset.y + 4});
  RECT all{0, 0, 10, 10};
  FillRect(dc_, &all, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(InkBounds(), (RECT{3, 2, 6, 4}));

  // IntersectClipRect narrows the clip only inside the saved level. After RestoreDC the blue fill
  // reaches x 3 again, while the red fill stopped at x 4.
  SaveDC(dc_);
  IntersectClipRect(dc_, 4, 0, 10, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(dc_, &all, red);
  DeleteObject(red);
  RestoreDC(dc_, -1);
  EXPECT_EQ(Row(2, 2, 7, kRed), ".?##.");
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(dc_, &all, blue);
  EXPECT_EQ(Row(3, 2, 7, kBlue), ".###.");
  DeleteObject(blue);
}

TEST_F(LinesTest, InvertAndFocusFramesUndoThemselves) {
  RECT box{2, 2, 10, 7};
  // InvertRect flips each pixel, so a second call over the same box restores white. InkBounds then
  // returns its inverted empty rectangle.
  InvertRect(dc_, &box);
  EXPECT_EQ(Row(2, 1, 11), ".########.");
  InvertRect(dc_, &box);
  EXPECT_EQ(InkBounds(), (RECT{kWidth, kHeight, -kWidth, -kHeight}));

  // The focus frame sets every other pixel, x 2, 4, 6 and 8 on the top row, and is undone by
  // drawing it again.
  DrawFocusRect(dc_, &box);
  EXPECT_EQ(Row(2, 1, 11), ".#.#.#.#..");
  EXPECT_EQ(InkBounds(), (RECT{2, 2, 10, 7}));
  DrawFocusRect(dc_, &box);
  EXPECT_EQ(InkBounds(), (RECT{kWidth, kHeight, -kWidth, -kHeight}));
}

// Unlike LineTo, Polygon's closed outline includes the vertex (8,0), so the ink reaches 0..8 in
// both directions. On row 2 the pen is at x 0 and 6, where x + y = 8, and the brush is between
// them.
TEST_F(LinesTest, PolygonFillsInsideItsOutline) {
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(dc_, red);
  const POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
  ASSERT_TRUE(Polygon(dc_, triangle, 3));
  EXPECT_EQ(Row(0, 0, 10), "#########.");
  EXPECT_EQ(Row(2, 0, 5, kRed), "?####");
  EXPECT_EQ(Pixel(6, 2), kBlack);
  EXPECT_EQ(Pixel(7, 2), kWhite);
  EXPECT_EQ(InkBounds(), (RECT{0, 0, 9, 9}));
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

}  // namespace
