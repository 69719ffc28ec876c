/*
 * Checks the handle bookkeeping of GDI objects: live counts per kind, what SelectObject returns
 * and refuses, when DeleteObject fails, how SaveDC and RestoreDC hold and release selected
 * objects, and the one-DC rule for bitmaps. Each test selects stock objects back before deleting
 * its own, since a selected object cannot be deleted.
 */
#include "tests/platform/gdi/surface_fixture.h"

namespace {

using ObjectsTest = SurfaceTest;

// Compares the five counts of GdiObjectCounts field by field.
bool SameCounts(const GdiObjectCounts& a, const GdiObjectCounts& b) {
  return a.pens == b.pens && a.brushes == b.brushes && a.fonts == b.fonts &&
         a.bitmaps == b.bitmaps && a.dcs == b.dcs;
}

// Solid, hatch and pattern brushes each add one to brushes, for +3. The bitmap behind the pattern
// brush counts once, under bitmaps, and the memory DC counts under dcs.
TEST_F(ObjectsTest, LiveCountsFollowCreateAndDeleteOfEveryKind) {
  const GdiObjectCounts before = GdiLiveObjects();
  const COLORREF pixels[4] = {kRed, kBlue, kBlue, kRed};
  HPEN pen = CreatePen(PS_DOT, 1, kRed);
  HBRUSH solid = CreateSolidBrush(kRed);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, kRed);
  HBITMAP bitmap = CreateBitmapFromPixels(2, 2, pixels);
  HBRUSH pattern = CreatePatternBrush(bitmap);
  HFONT font = CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 2, "arial");
  HDC memory = CreateCompatibleDC(dc_);
  ASSERT_TRUE(pen && solid && hatch && bitmap && pattern && font && memory);
  const GdiObjectCounts during = GdiLiveObjects();
  EXPECT_EQ(during.pens, before.pens + 1);
  EXPECT_EQ(during.brushes, before.brushes + 3);
  EXPECT_EQ(during.bitmaps, before.bitmaps + 1);
  EXPECT_EQ(during.fonts, before.fonts + 1);
  EXPECT_EQ(during.dcs, before.dcs + 1);

  for (HGDIOBJ object : {pen, solid, hatch, bitmap, pattern, font}) {
    EXPECT_TRUE(DeleteObject(object));
  }
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(SameCounts(GdiLiveObjects(), before));
  // Stock objects are shared and not counted.
  GetStockObject(ANSI_VAR_FONT);
  EXPECT_TRUE(SameCounts(GdiLiveObjects(), before));
}

// A fresh DC holds BLACK_PEN, WHITE_BRUSH and SYSTEM_FONT. Each SelectObject returns only the
// object of the same kind that it replaced: selecting the second pen returns the first pen, not
// the brush.
TEST_F(ObjectsTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
  HPEN first = CreatePen(PS_SOLID, 1, kRed);
  HPEN second = CreatePen(PS_SOLID, 2, kBlue);
  HBRUSH brush = CreateSolidBrush(kRed);
  HFONT font = CreateFont(10, 8, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 2, "arial");

  EXPECT_EQ(SelectObject(dc_, first), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc_, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc_, second), first);
  EXPECT_EQ(SelectObject(dc_, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_PEN)), second);
  // A bad handle changes nothing.
  EXPECT_EQ(SelectObject(dc_, reinterpret_cast<HGDIOBJ>(0x12345)), nullptr);
  // NULL_PEN is still selected after the bad handle was refused.
  EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_PEN)), GetStockObject(NULL_PEN));
  EXPECT_EQ(SelectObject(nullptr, first), nullptr);

  // The stock brush and font go back in so that DeleteObject below can succeed for all four
  // objects.
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  for (HGDIOBJ object : {first, second, brush, font}) {
    EXPECT_TRUE(DeleteObject(object));
  }
}

TEST_F(ObjectsTest, DeleteObjectRefusesSelectedStaleAndBadHandles) {
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  SelectObject(dc_, pen);
  // Deletion is refused while the pen is selected and succeeds once after deselection. The stale
  // handle then fails both DeleteObject and SelectObject.
  EXPECT_FALSE(DeleteObject(pen));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(dc_, pen), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));

  // Deleting a stock object leaves it usable.
  HGDIOBJ gray = GetStockObject(GRAY_BRUSH);
  // Deleting a stock object reports success but leaves the same handle valid and still painting
  // RGB(128,128,128).
  EXPECT_TRUE(DeleteObject(gray));
  EXPECT_EQ(GetStockObject(GRAY_BRUSH), gray);
  RECT r{0, 0, 2, 2};
  EXPECT_TRUE(FillRect(dc_, &r, gray));
  EXPECT_EQ(Pixel(1, 1), RGB(128, 128, 128));
}

TEST_F(ObjectsTest, RestoreDCBringsBackStateAndReleasesWhatItDropped) {
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  HPEN blue = CreatePen(PS_SOLID, 1, kBlue);
  SelectObject(dc_, red);
  // SaveDC returns the new stack depth: 1 here and 2 on the next call.
  const int saved = SaveDC(dc_);
  ASSERT_EQ(saved, 1);
  SelectObject(dc_, blue);
  SetTextColor(dc_, kBlue);
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_RIGHT);
  SetViewportOrg(dc_, 5, -70000);
  // The saved state still holds the red pen.
  EXPECT_FALSE(DeleteObject(red));
  EXPECT_EQ(SaveDC(dc_), 2);

  // Restoring to level 1 drops level 2 as well. The stack is then empty, which is why
  // RestoreDC(dc_, -1) fails afterwards.
  EXPECT_TRUE(RestoreDC(dc_, saved));
  EXPECT_EQ(GetTextColor(dc_), kBlack);
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
  EXPECT_EQ(GetTextAlign(dc_), TA_LEFT);
  EXPECT_EQ(GetViewportOrg(dc_), 0u);
  EXPECT_TRUE(DeleteObject(blue));  // neither selected nor held by the discarded state
  EXPECT_FALSE(RestoreDC(dc_, -1));
  // The red pen that was held by the saved state is selected again after the restore.
  EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_PEN)), red);
  EXPECT_TRUE(DeleteObject(red));
}

// A bitmap can be selected into only one memory DC at a time, and never into the surface DC. While
// it is selected it cannot be deleted. Putting the memory DC's original bitmap back frees it.
TEST_F(ObjectsTest, ABitmapLivesInOneMemoryDCAtATime) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc_, 4, 4);
  HDC a = CreateCompatibleDC(dc_);
  HDC b = CreateCompatibleDC(nullptr);
  HGDIOBJ original = SelectObject(a, bitmap);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  EXPECT_EQ(SelectObject(dc_, bitmap), nullptr);  // not a memory DC
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(SelectObject(a, original), bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(a));
  EXPECT_TRUE(DeleteDC(b));
  // A DC that has already been deleted is refused a second time.
  EXPECT_FALSE(DeleteDC(b));
}

}  // namespace
