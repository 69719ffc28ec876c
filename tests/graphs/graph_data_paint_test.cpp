// The data each kind of graph draws over the frame.
#include "graphs/graph_paint.h"
#include "rides/day_series.h"
#include "rides/rebuild_view.h"
#include "rides/ride_locale.h"
#include "tests/graphs/graph_fixture.h"

namespace {

using GraphPlot = GraphPaintTest;

// The calls after the two axis lines and the labels, that is, those of the data.
std::vector<gdi::DrawCall> DataCalls(const std::vector<gdi::DrawCall>& calls) {
  std::vector<gdi::DrawCall> out;
  int lines = 0;
  for (const gdi::DrawCall& c : calls) {
    if (c.kind == gdi::DrawKind::Line && ++lines <= 2) {
      continue;
    }
    if (c.kind == gdi::DrawKind::Text && (c.align == TA_RIGHT || c.text.size() == 3)) {
      continue;
    }
    out.push_back(c);
  }
  return out;
}

// Distance high 92 gives k = 2.5: 1 -> 2.5 -> 2 and 3 -> 7.5 -> 8 pixels.
TEST_F(GraphPlot, DailyLinesRiseOnePixelApartFromJustAboveTheAxis) {
  gRideSummary.distanceHigh = R48(92);
  gDailyDistance[0] = R48(92);
  gDailyDistance[10] = R48(1);
  gDailyDistance[11] = R48(3);
  gDailyDistance[365] = R48(46);
  const std::vector<gdi::DrawCall> data = DataCalls(Paint(PaintDailyGraph));

  const std::vector<Segment> lines = Lines(data);
  ASSERT_EQ(lines.size(), 366u);  // one per day index, empty days drawing a point-long line
  for (int i = 0; i < 366; ++i) {
    EXPECT_EQ(lines[i].x0, 51 + i);
    EXPECT_EQ(lines[i].y0, 249);
    EXPECT_EQ(lines[i].x1, 51 + i);
  }
  const std::vector<Segment> visible = {
      {51, 249, 51, 19}, {61, 249, 61, 247}, {62, 249, 62, 241}, {416, 249, 416, 134}};
  EXPECT_EQ(VisibleLines(data), visible);
  for (const gdi::DrawCall& c : data) {
    EXPECT_EQ(c.pen.color, kBlue);
    EXPECT_EQ(c.pen.width, 1);
  }
}

// The scale is the longest single ride, so a day with two rides rises above the value axis.
TEST_F(GraphPlot, ADayAboveTheLongestSingleRideRisesAboveTheAxisTop) {
  AddRide({.year = 1995, .month = 1, .day = 2, .distance = 23});
  AddRide({.year = 1995, .month = 1, .day = 2, .distance = 23});
  RebuildView();
  const std::vector<Segment> expected = {{52, 249, 52, 249 - 460}};
  EXPECT_EQ(VisibleLines(DataCalls(Paint(PaintDailyGraph))), expected);
}

// 1996 starts on a Monday, so week 0 runs from Sunday 7 to Saturday 13 January and week 51 from
// day index 363; the days before 7 January belong to no week. Maximum 46 gives k = 5.
TEST_F(GraphPlot, WeeklyBarsStandOnTheAxisSevenPixelsWide) {
  AddRide({.year = 1996, .month = 1, .day = 1, .distance = 10});
  AddRide({.year = 1996, .month = 1, .day = 7, .distance = 20});
  AddRide({.year = 1996, .month = 1, .day = 13, .distance = 26});
  AddRide({.year = 1996, .month = 12, .day = 30, .distance = 11.5L});  // 57.5 -> 58 pixels
  RebuildView();
  const std::vector<gdi::DrawCall> calls = Paint(PaintWeeklyGraph);

  const std::vector<Box> bars = {{51, 20, 58, 250}, {408, 192, 415, 250}};
  EXPECT_EQ(Rectangles(calls), bars);
  EXPECT_EQ(ValueLabels(calls), LabelRange(10, 50));
  for (const gdi::DrawCall& c : calls) {
    if (c.kind == gdi::DrawKind::Rectangle) {
      EXPECT_EQ(c.pen.color, kBlue);
      EXPECT_EQ(c.pen.width, 1);
      EXPECT_EQ(c.brush.style, BS_HATCHED);
      EXPECT_EQ(c.brush.hatch, HS_DIAGCROSS);
      EXPECT_EQ(c.brush.color, kBlue);
    }
  }
}

// February of leap year 1996 covers 29 days; maximum 46 gives k = 5.
TEST_F(GraphPlot, MonthlyBarsCarryTheirTotalsAboveThem) {
  AddRide({.year = 1996, .month = 1, .day = 31, .distance = 23});
  AddRide({.year = 1996, .month = 2, .day = 1, .distance = 36});
  AddRide({.year = 1996, .month = 2, .day = 29, .distance = 10});
  RebuildView();
  const std::vector<gdi::DrawCall> data = DataCalls(Paint(PaintMonthlyGraph));

  const std::vector<Box> bars = {{51, 135, 82, 250}, {82, 20, 113, 250}};
  EXPECT_EQ(Rectangles(data), bars);
  const std::vector<TextAt> values = {{"  23.0", 65, 120, TA_CENTER}, {"  46.0", 96, 5, TA_CENTER}};
  EXPECT_EQ(Texts(data), values);
  for (const gdi::DrawCall& c : data) {
    if (c.kind == gdi::DrawKind::Rectangle) {
      EXPECT_EQ(c.pen.width, 2);
      EXPECT_EQ(c.pen.color, kBlue);
      EXPECT_EQ(c.brush.hatch, HS_DIAGCROSS);
    }
  }
}

TEST_F(GraphPlot, AMonthlyTotalIsWrittenWithOneDecimalInSixCharacters) {
  AddRide({.year = 1995, .month = 12, .day = 31, .distance = 123.4L});
  RebuildView();
  const std::vector<TextAt> values = {{" 123.4", 406, 5, TA_CENTER}};
  EXPECT_EQ(Texts(DataCalls(Paint(PaintMonthlyGraph))), values);
}

// Speed high 23 gives k = 10; days with speed 0 or below are passed over.
TEST_F(GraphPlot, TheSpeedLineRunsFromRidingDayToRidingDay) {
  gRideSummary.speedHigh = R48(23);
  gDailySpeed[0] = R48(23);
  gDailySpeed[5] = R48(0);
  gDailySpeed[10] = R48(11.5L);
  gDailySpeed[20] = R48(-3);
  gDailySpeed[30] = R48(2.3L);
  const std::vector<gdi::DrawCall> data = DataCalls(Paint(PaintSpeedGraph));
  const std::vector<Segment> expected = {{51, 19, 61, 134}, {61, 134, 81, 226}};
  EXPECT_EQ(Lines(data), expected);
  for (const gdi::DrawCall& c : data) {
    EXPECT_EQ(c.pen.color, kBlue);
  }
}

TEST_F(GraphPlot, ASpeedGraphWithOneRidingDayDrawsNoLine) {
  AddRide({.year = 1995, .month = 6, .day = 1, .distance = 10, .time = 30, .speed = 20});
  RebuildView();
  EXPECT_TRUE(Lines(DataCalls(Paint(PaintSpeedGraph))).empty());
}

}  // namespace

namespace {

// With metric settings every graph scales and labels kilometres (per hour): 25 miles are 40.2 km,
// so the daily scale runs to 40 in steps of 10; a month of 37.5 miles is written as 60,4 km; a
// speed high of 10 mph is 16.1 km/h, labelled 0 to 16 in steps of 2.
TEST_F(GraphPlot, MetricSettingsScaleAndLabelKilometres) {
  gRideLocale = RideLocale{true, DateOrder::kDayMonthYear, '.', ','};
  AddRide({.year = 1995, .month = 1, .day = 1, .distance = 25, .speed = 10});
  AddRide({.year = 1995, .month = 3, .day = 1, .distance = 25, .speed = 5});
  AddRide({.year = 1995, .month = 3, .day = 2, .distance = 12.5L, .speed = 5});
  RebuildView();
  EXPECT_EQ(ValueLabels(Paint(PaintDailyGraph)), LabelRange(10, 40));
  EXPECT_EQ(ValueLabels(Paint(PaintSpeedGraph)), LabelRange(2, 16));
  const std::vector<TextAt> months = Texts(DataCalls(Paint(PaintMonthlyGraph)));
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(months[0].text, "  40,2");
  EXPECT_EQ(months[1].text, "  60,4");
  // The same heights as in miles: the scale and the values change together.
  const std::vector<Segment> days = VisibleLines(DataCalls(Paint(PaintDailyGraph)));
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(days[0], (Segment{51, 249, 51, 19}));
}

}  // namespace

namespace {

// Month totals of 100 or more are wider than the bar pitch. Where two neighbours would run into
// each other, the second stands one line above the first (or, at the top of the window, one line
// below it); every other total keeps its place above its bar. Crossed with both units, since
// kilometres make every total wider.
TEST_F(GraphPlot, CloseMonthTotalsStaggerOnTwoRows) {
  const long double miles[12] = {602.4L, 587.6L, 533.2L, 20, 0, 150, 140, 0, 0, 0, 0, 0};
  // How each total stands: above its bar, or one line above or below the total before it.
  enum Place { kAboveBar, kRaised, kLowered };
  const Place places[] = {kAboveBar, kLowered, kAboveBar, kAboveBar, kAboveBar, kRaised};
  for (const RideLocale& locale :
       {RideLocale{}, RideLocale{true, DateOrder::kDayMonthYear, '.', ','}}) {
    SCOPED_TRACE(locale.metric ? "kilometres" : "miles");
    ResetRideState();
    gRideLocale = locale;
    for (int m = 0; m < 12; ++m) {
      if (miles[m] != 0) {
        AddRide({.year = 2026, .month = m + 1, .day = 1, .distance = miles[m]});
      }
    }
    RebuildView();
    const std::vector<gdi::DrawCall> data = DataCalls(Paint(PaintMonthlyGraph));
    const std::vector<Box> bars = Rectangles(data);
    const std::vector<TextAt> totals = Texts(data);
    ASSERT_EQ(totals.size(), std::size(places));
    ASSERT_EQ(bars.size(), totals.size());

    // The ink of each total, measured in the label font.
    HFONT font = CreateFont(10, 8, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                            VARIABLE_PITCH | FF_DONTCARE, "arial");
    HGDIOBJ old = SelectObject(dc_, font);
    SIZE blank;
    GetTextExtentPoint(dc_, " ", 1, &blank);
    std::vector<Box> ink;
    for (const TextAt& t : totals) {
      SIZE whole;
      SIZE padding;
      GetTextExtentPoint(dc_, t.text.c_str(), static_cast<int>(t.text.size()), &whole);
      const int blanks = static_cast<int>(t.text.find_first_not_of(' '));
      GetTextExtentPoint(dc_, t.text.c_str(), blanks, &padding);
      const int left = t.x - whole.cx / 2;
      ink.push_back({left + padding.cx, t.y, left + whole.cx, t.y + whole.cy});
    }
    SelectObject(dc_, old);
    DeleteObject(font);

    ASSERT_GT(ink[0].right - ink[0].left + blank.cx, 31) << "the totals would fit the bar pitch";
    for (std::size_t i = 0; i < totals.size(); ++i) {
      SCOPED_TRACE(totals[i]);
      EXPECT_GE(totals[i].y, 0);
      const int aboveBar = bars[i].top - 15;
      switch (places[i]) {
        case kAboveBar:
          EXPECT_EQ(totals[i].y, aboveBar);
          break;
        case kRaised:
          EXPECT_EQ(totals[i].y, totals[i - 1].y - 12);
          break;
        case kLowered:
          EXPECT_EQ(totals[i].y, totals[i - 1].y + 12);
          break;
      }
      if (i > 0) {
        const Box& a = ink[i - 1];
        const Box& b = ink[i];
        const bool apart = b.left >= a.right + blank.cx || b.top >= a.bottom || a.top >= b.bottom;
        EXPECT_TRUE(apart) << totals[i - 1] << " runs into " << totals[i];
      }
    }
  }
}

}  // namespace
