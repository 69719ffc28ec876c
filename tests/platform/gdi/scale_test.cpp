/*
 * Checks that a surface created at an integer display scale draws each program pixel as a scale x
 * scale block of device pixels, while the program reads, measures and records everything in its
 * own pixels. Most tests paint the same calls on a scale-1 Canvas and a scaled one, then compare
 * device pixel (x, y) with program pixel (x / scale, y / scale). Text is the exception: it must
 * match in extent but be drawn finer. The remaining tests cover the choice of the scale from the
 * display density, the environment variable and the profile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/display_scale.h"
#include "platform/kernel/profile.h"
#include "tests/platform/gdi/surface_fixture.h"
#include "tests/support/scratch.h"

namespace {

// The surface size in program pixels; a surface at scale s has kWidth * s by kHeight * s device
// pixels.
constexpr int kWidth = 120;
constexpr int kHeight = 60;
constexpr POINT kOffset{5, 3};

// A surface at a display scale with a DC whose client origin is away from its corner.
struct Canvas {
  // The DC's clip covers the whole surface, so only the client offset differs from the surface
  // corner.
  explicit Canvas(int scale)
      : surface(gdi::CreateImageSurface(kWidth, kHeight, scale)),
        dc(gdi::CreateSurfaceDC(surface, kOffset, RECT{0, 0, kWidth, kHeight})) {}
  // The DC is deleted before the surface it draws on.
  ~Canvas() {
    gdi::DeleteSurfaceDC(dc);
    gdi::DestroySurface(surface);
  }
  // Copying is disabled so two Canvas objects never free the same surface and DC.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  gdi::Surface* surface;
  HDC dc;
};

// Thin lines of every kind, fills, a hatch, a focus frame, single pixels and a bitmap: everything
// but text, which is drawn from outlines at each scale rather than enlarged.
void PaintShapes(HDC dc) {
  // Each DeleteObject(SelectObject(...)) swaps in the next temporary object and deletes the one it
  // replaces. The last swap puts oldPen back and deletes the dotted pen.
  HGDIOBJ oldPen = SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 128)));
  MoveTo(dc, 2, 2);
  LineTo(dc, 40, 2);
  LineTo(dc, 40, 30);
  LineTo(dc, 3, 17);  // a slanted thin line
  DeleteObject(SelectObject(dc, CreatePen(PS_DOT, 1, RGB(128, 0, 0))));
  MoveTo(dc, 2, 40);
  LineTo(dc, 60, 40);
  DeleteObject(SelectObject(dc, oldPen));
  HGDIOBJ oldBrush = SelectObject(dc, CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)));
  Rectangle(dc, 75, 4, 100, 28);
  DeleteObject(SelectObject(dc, oldBrush));
  const RECT fill{80, 32, 95, 45};
  FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  const RECT focus{20, 45, 35, 52};
  DrawFocusRect(dc, &focus);
  SetPixel(dc, 110, 50, RGB(255, 0, 0));

  // A 3 x 2 bitmap of distinct colours, copied in at program size.
  HDC memory = CreateCompatibleDC(dc);
  // bitmap holds the memory DC's original bitmap, so that selecting it back at the end returns the
  // created one for deletion.
  HGDIOBJ bitmap = SelectObject(memory, CreateCompatibleBitmap(dc, 3, 2));
  const COLORREF colours[] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                              RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)};
  for (int i = 0; i < 6; ++i) {
    // The colours fill the bitmap row by row: i % 3 is the column and i / 3 the row. So
    // colours[4], cyan, lands at (1,1), which is client (101,36) after the copy to (100,35).
    SetPixel(memory, i % 3, i / 3, colours[i]);
  }
  BitBlt(dc, 100, 35, 3, 2, memory, 0, 0, SRCCOPY);
  DeleteObject(SelectObject(memory, bitmap));
  DeleteDC(memory);
}

// The smallest rectangle of device pixels that are not white.
RECT InkBounds(gdi::Surface* surface) {
  const int scale = gdi::SurfaceScale(surface);
  RECT r{kWidth * scale, kHeight * scale, 0, 0};
  for (int y = 0; y < kHeight * scale; ++y) {
    for (int x = 0; x < kWidth * scale; ++x) {
      if (gdi::SurfacePixel(surface, x, y) != kWhite) {
        r = RECT{std::min<int>(r.left, x), std::min<int>(r.top, y), std::max<int>(r.right, x + 1),
                 std::max<int>(r.bottom, y + 1)};
      }
    }
  }
  return r;
}

// Compares only kind, rectangle, points and text, so two records can match even when their pens,
// brushes, fonts or origins differ.
bool SameCalls(const std::vector<gdi::DrawCall>& a, const std::vector<gdi::DrawCall>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool samePoints = a[i].points.size() == b[i].points.size() &&
                            std::equal(a[i].points.begin(), a[i].points.end(), b[i].points.begin(),
                                       [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
    if (a[i].kind != b[i].kind || !(a[i].rect == b[i].rect) || !samePoints ||
        a[i].text != b[i].text) {
      return false;
    }
  }
  return true;
}

TEST(DisplayScaleTest, EveryShapeIsDrawnAtItsCoordinatesTimesTheScale) {
  Canvas one(1);
  PaintShapes(one.dc);
  for (int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    Canvas big(scale);
    PaintShapes(big.dc);
    ASSERT_EQ(gdi::SurfaceWidth(big.surface), kWidth);
    int stride = 0;
    ASSERT_NE(gdi::SurfacePixels(big.surface, &stride), nullptr);
    EXPECT_GE(stride, kWidth * scale * 4);
    int ink = 0;
    int wrong = 0;
    for (int y = 0; y < kHeight * scale; ++y) {
      for (int x = 0; x < kWidth * scale; ++x) {
        // Integer division maps each device pixel to its program pixel. At scale 3, device (7,4)
        // must equal program pixel (2,1) of the scale-1 canvas.
        const COLORREF expected = gdi::SurfacePixel(one.surface, x / scale, y / scale);
        ink += expected != kWhite ? 1 : 0;
        // Every mismatch is counted, but only the first five are reported.
        if (gdi::SurfacePixel(big.surface, x, y) != expected && ++wrong <= 5) {
          ADD_FAILURE() << "device pixel " << x << "," << y << " is not program pixel " << x / scale
                        << "," << y / scale;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // Requiring more than 400 inked program pixels, scaled, makes sure the comparison did not pass
    // on two blank surfaces.
    EXPECT_GT(ink, 400 * scale * scale);
    // What the program reads back and what was recorded stay in its own pixels.
    EXPECT_TRUE(SameCalls(gdi::RecordedCalls(one.dc), gdi::RecordedCalls(big.dc)));
    EXPECT_EQ(GetPixel(big.dc, 110, 50), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(big.dc, 101, 36), RGB(0, 255, 255));
    // GetPixel takes program coordinates, so x = kWidth is just outside the surface even though
    // the device surface is wider.
    EXPECT_EQ(GetPixel(big.dc, kWidth, 0), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(big.dc, HORZRES), kWidth);
    EXPECT_EQ(GetDeviceCaps(big.dc, LOGPIXELSX), 96);
  }
}

TEST(DisplayScaleTest, AWidePenIsTheScaleTimesAsWide) {
  Canvas two(2);
  SelectObject(two.dc, CreatePen(PS_SOLID, 3, RGB(0, 128, 0)));
  MoveTo(two.dc, 10, 20);
  LineTo(two.dc, 40, 20);
  std::string column;
  // With kOffset.y = 3 the loop reads device rows 40..53 at device column 60, the middle of the
  // line. Characters 4..9 are device rows 44..49, which are surface rows 22..24.
  for (int y = 2 * (17 + kOffset.y); y < 2 * (24 + kOffset.y); ++y) {
    column += gdi::SurfacePixel(two.surface, 2 * (25 + kOffset.x), y) == RGB(0, 128, 0) ? '#' : '.';
  }
  // Program rows 19, 20 and 21.
  EXPECT_EQ(column, "....######....");
  DeleteObject(SelectObject(two.dc, GetStockObject(BLACK_PEN)));
}

TEST(DisplayScaleTest, TextIsDrawnAtTheScaleTimesItsSizeFromItsOutlines) {
  Canvas one(1);
  Canvas two(2);
  for (HDC dc : {one.dc, two.dc}) {
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 4, 6, "Miles 42", 8);
    RECT box{4, 30, 100, 50};
    DrawText(dc, "&Route", -1, &box, DT_LEFT | DT_SINGLELINE);
  }
  const RECT small = InkBounds(one.surface);
  const RECT large = InkBounds(two.surface);
  ASSERT_LT(small.left, small.right);
  // Outlines hinted at each size may differ by a device pixel or two at the edges.
  EXPECT_NEAR(large.left, 2 * small.left, 2);
  EXPECT_NEAR(large.top, 2 * small.top, 2);
  EXPECT_NEAR(large.right, 2 * small.right, 2);
  EXPECT_NEAR(large.bottom, 2 * small.bottom, 2);
  // The mnemonic underline, a 1-pixel line, is exactly two device pixels high.
  SIZE extent;
  GetTextExtentPoint(two.dc, "R", 1, &extent);
  TEXTMETRIC tm;
  GetTextMetrics(two.dc, &tm);
  // The underline row in surface program pixels is the box top 30 plus the ascent plus 1, shifted
  // by kOffset.y. Its device rows are twice that value and the row after it.
  const int underline = 30 + tm.tmAscent + 1 + kOffset.y;
  // The box starts at client x 4, and extent.cx is in program pixels while the underline under "R"
  // is 2 * extent.cx device pixels wide. Adding extent.cx to the device start therefore samples
  // its middle.
  const int x = 2 * (4 + kOffset.x) + extent.cx;
  EXPECT_EQ(gdi::SurfacePixel(two.surface, x, 2 * underline - 1), kWhite);
  EXPECT_EQ(gdi::SurfacePixel(two.surface, x, 2 * underline), kBlack);
  EXPECT_EQ(gdi::SurfacePixel(two.surface, x, 2 * underline + 1), kBlack);
  EXPECT_EQ(gdi::SurfacePixel(two.surface, x, 2 * underline + 2), kWhite);
  // Drawn from outlines at the larger size, not pixels doubled: some 2 x 2 block of device pixels
  // is not of one colour.
  bool finer = false;
  // Blocks are aligned to even device coordinates by clearing the low bit, so each block is the
  // image of a single program pixel. A block that is not one colour cannot come from doubling.
  for (int y = large.top; y < large.bottom && !finer; y += 2) {
    for (int x2 = large.left & ~1; x2 < large.right && !finer; x2 += 2) {
      const COLORREF c = gdi::SurfacePixel(two.surface, x2, y & ~1);
      finer = gdi::SurfacePixel(two.surface, x2 + 1, y & ~1) != c ||
              gdi::SurfacePixel(two.surface, x2, (y & ~1) + 1) != c ||
              gdi::SurfacePixel(two.surface, x2 + 1, (y & ~1) + 1) != c;
    }
  }
  EXPECT_TRUE(finer);
  EXPECT_TRUE(SameCalls(gdi::RecordedCalls(one.dc), gdi::RecordedCalls(two.dc)));
  SIZE oneExtent;
  GetTextExtentPoint(one.dc, "R", 1, &oneExtent);
  EXPECT_EQ(extent.cx, oneExtent.cx);  // measured in program pixels at every scale
}

TEST(DisplayScaleTest, ACopyWithinAScaledSurfaceMovesWholeDevicePixels) {
  Canvas one(1);
  Canvas two(2);
  for (HDC dc : {one.dc, two.dc}) {
    PaintShapes(dc);
    // Scrolling-style overlapping copies, both ways.
    BitBlt(dc, 10, 8, 60, 30, dc, 4, 2, SRCCOPY);
    BitBlt(dc, 1, 0, 50, 40, dc, 9, 6, SRCCOPY);
  }
  for (int y = 0; y < 2 * kHeight; ++y) {
    for (int x = 0; x < 2 * kWidth; ++x) {
      ASSERT_EQ(gdi::SurfacePixel(two.surface, x, y), gdi::SurfacePixel(one.surface, x / 2, y / 2))
          << x << "," << y;
    }
  }
}

TEST(DisplayScaleTest, ResizingKeepsTheScale) {
  Canvas two(2);
  gdi::ResizeSurface(two.surface, 30, 20);
  EXPECT_EQ(gdi::SurfaceScale(two.surface), 2);
  EXPECT_EQ(gdi::SurfaceWidth(two.surface), 30);
  // After resizing to 30 x 20 program pixels the device surface is 60 x 40: (59,39) is its last
  // pixel and (60,39) lies outside it.
  EXPECT_EQ(gdi::SurfacePixel(two.surface, 59, 39), kWhite);
  EXPECT_EQ(gdi::SurfacePixel(two.surface, 60, 39), CLR_INVALID);
}

TEST(DisplayScaleTest, TheScaleFollowsTheDisplaysDensity) {
  const struct {
    double dpi;
    int scale;
  } cases[] = {{0, 1},   {-5, 1},  {96, 1},  {120, 1}, {144, 1}, {167, 1}, {168, 2},
               {192, 2}, {240, 2}, {264, 3}, {288, 3}, {384, 4}, {1000, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(gdi::ScaleForDpi(c.dpi), c.scale) << c.dpi;
  }
}

TEST(DisplayScaleTest, EnvironmentBeatsProfileBeatsTheDisplay) {
  const struct {
    const char* environment;
    const char* profile;
    double dpi;
    int scale;
  } cases[] = {
      {nullptr, nullptr, 96, 1}, {nullptr, "", 192, 2},   {"", "", 288, 3},
      {nullptr, "2", 96, 2},     {"3", "2", 96, 3},       {"1", "3", 192, 1},
      {"auto", "3", 192, 2},     {"AUTO", "3", 96, 1},    {nullptr, "auto", 192, 2},
      {"9", nullptr, 96, 4},     {"0", nullptr, 192, 1},  {"-2", "3", 96, 1},
      {"big", "3", 96, 3},       {"2x", nullptr, 192, 2}, {" 2 ", nullptr, 96, 2},
      {nullptr, "wide", 288, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gdi::ChooseDisplayScale(c.environment, c.profile, c.dpi), c.scale)
        << (c.environment ? c.environment : "(unset)") << " / "
        << (c.profile ? c.profile : "(unset)") << " / " << c.dpi;
  }
}

TEST(DisplayScaleTest, TheSettingIsReadFromTheEnvironmentAndWinIni) {
  // The variable is unset and the prefix points into the scratch directory, so at first only the
  // 192 dpi display decides the scale. The profile value written next then overrides it, and
  // setting the variable overrides both.
  test_support::ScratchDir scratch;
  test_support::ScopedEnv prefix("RYDA_PREFIX", (scratch / "prefix").c_str());
  test_support::ScopedEnv unset(gdi::kDisplayScaleVariable, nullptr);
  EXPECT_EQ(gdi::DisplayScaleSetting(192), 2);
  ASSERT_TRUE(WriteProfileString(gdi::kDisplayScaleSection, gdi::kDisplayScaleKey, "3"));
  EXPECT_EQ(gdi::DisplayScaleSetting(192), 3);
  test_support::ScopedEnv two(gdi::kDisplayScaleVariable, "2");
  EXPECT_EQ(gdi::DisplayScaleSetting(96), 2);
}

}  // namespace
