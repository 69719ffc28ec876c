/*
 * Each drawing call on a surface DC is appended to a per-DC record. An entry holds the call's
 * kind, its points, rectangle and text as the program passed them, and the state in effect at that
 * moment: origin, font request, pen, brush, colours, mode and alignment. RecordedCalls reads the
 * record and TakeRecordedCalls hands it over and empties it.
 */
#include <string>

#include "tests/platform/gdi/surface_fixture.h"

namespace {

using RecordingTest = SurfaceTest;

TEST_F(RecordingTest, EachCallIsRecordedWithTheStateInEffect) {
  HFONT font = CreateFont(10, 8, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 2, "arial");
  HPEN pen = CreatePen(PS_SOLID, 2, kBlue);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kBlue);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ oldFont = SelectObject(dc_, font);
  SetViewportOrg(dc_, -16, -36000);
  SetTextColor(dc_, kRed);
  SetBkColor(dc_, kGrey);
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_RIGHT);
  // The text state set just above is captured by this call alone, before any other drawing.
  TextOut(dc_, 48, 36010, "  10", 4);
  MoveTo(dc_, 50, 20);
  LineTo(dc_, 50, 250);
  HGDIOBJ oldPen = SelectObject(dc_, pen);
  HGDIOBJ oldBrush = SelectObject(dc_, hatch);
  Rectangle(dc_, 51, 250, 82, 200);
  RECT fill{1, 2, 3, 4};
  FillRect(dc_, &fill, red);
  RECT box{0, 0, 100, 20};
  DrawText(dc_, "route", 5, &box, DT_WORDBREAK | DT_NOCLIP);
  const POINT corners[] = {{0, 0}, {5, 0}, {0, 5}};
  Polyline(dc_, corners, 3);

  const std::vector<gdi::DrawCall>& calls = gdi::RecordedCalls(dc_);
  // Seven calls are recorded from six drawing calls, because the three-point Polyline is recorded
  // as two Line entries, calls 5 and 6.
  ASSERT_EQ(calls.size(), 7u);
  const gdi::DrawKind kinds[] = {gdi::DrawKind::Text,      gdi::DrawKind::Line,
                                 gdi::DrawKind::Rectangle, gdi::DrawKind::FillRect,
                                 gdi::DrawKind::DrawText,  gdi::DrawKind::Line,
                                 gdi::DrawKind::Line};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].kind, kinds[i]);
    // The origin and the font request are the ones in effect at each call. The points stay in the
    // program's logical coordinates, such as 48,36010, and are not shifted by the origin.
    EXPECT_EQ(calls[i].origin.x, -16);
    EXPECT_EQ(calls[i].origin.y, -36000);
    EXPECT_EQ(calls[i].font.face, "arial");
    EXPECT_EQ(calls[i].font.height, 10);
    EXPECT_EQ(calls[i].font.width, 8);
    EXPECT_EQ(calls[i].font.weight, 700);
  }
  const gdi::DrawCall& text = calls[0];
  EXPECT_EQ(text.text, "  10");
  EXPECT_EQ(text.points[0].x, 48);
  EXPECT_EQ(text.points[0].y, 36010);
  EXPECT_EQ(text.align, TA_RIGHT);
  EXPECT_EQ(text.textColor, kRed);
  EXPECT_EQ(text.bkColor, kGrey);
  EXPECT_EQ(text.bkMode, TRANSPARENT);

  const gdi::DrawCall& line = calls[1];
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_EQ(line.points[0].y, 20);
  EXPECT_EQ(line.points[1].y, 250);
  EXPECT_EQ(line.pen.style, PS_SOLID);
  EXPECT_EQ(line.pen.width, 1);
  // The line was drawn before the 2-pixel pen was selected, so it records the stock 1-pixel solid
  // black pen.
  EXPECT_EQ(line.pen.color, kBlack);

  const gdi::DrawCall& bar = calls[2];
  // Rectangle was given 250 as top and 200 as bottom, and the record stores the rectangle ordered.
  EXPECT_EQ(bar.rect, (RECT{51, 200, 82, 250}));
  EXPECT_EQ(bar.pen.width, 2);
  EXPECT_EQ(bar.pen.color, kBlue);
  EXPECT_EQ(bar.brush.style, BS_HATCHED);
  EXPECT_EQ(bar.brush.hatch, HS_DIAGCROSS);
  EXPECT_EQ(bar.brush.color, kBlue);

  EXPECT_EQ(calls[3].rect, fill);
  // FillRect records the brush passed to it, not the selected hatch.
  EXPECT_EQ(calls[3].brush.style, BS_SOLID);
  EXPECT_EQ(calls[3].brush.color, kRed);

  EXPECT_EQ(calls[4].text, "route");
  EXPECT_EQ(calls[4].rect, box);
  EXPECT_EQ(calls[4].format, DT_WORDBREAK | DT_NOCLIP);

  // The second Polyline segment runs from (5,0) to (0,5).
  EXPECT_EQ(calls[6].points[0].x, 5);
  EXPECT_EQ(calls[6].points[1].y, 5);

  // The stock objects go back before the deletes, which would otherwise fail on selected objects.
  SelectObject(dc_, oldFont);
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
  for (HGDIOBJ object : {font, pen, hatch, red}) {
    EXPECT_TRUE(DeleteObject(object));
  }
}

TEST_F(RecordingTest, TakingTheCallsEmptiesTheRecord) {
  TextOut(dc_, 0, 0, "a", 1);
  TextOut(dc_, 0, 12, "b", 1);
  // The taken calls keep their drawing order, and the DC's record is left empty. A null DC yields
  // empty results from both calls.
  const std::vector<gdi::DrawCall> taken = gdi::TakeRecordedCalls(dc_);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[1].text, "b");
  EXPECT_TRUE(gdi::RecordedCalls(dc_).empty());
  EXPECT_TRUE(gdi::RecordedCalls(nullptr).empty());
  EXPECT_TRUE(gdi::TakeRecordedCalls(nullptr).empty());
}

}  // namespace
