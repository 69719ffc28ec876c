// The frame every graph draws: axes, value labels, month labels, the label font and the objects
// made for one paint.
#include <functional>

#include "graphs/graph_frame.h"
#include "graphs/graph_paint.h"
#include "rides/day_series.h"
#include "tests/graphs/graph_fixture.h"

namespace {

using GraphFrame = GraphPaintTest;

// Pairs a name for SCOPED_TRACE with a painter, so frame checks run over all four graph kinds.
struct Kind {
  const char* name;
  void (*paint)(HDC);
};

constexpr Kind kKinds[] = {{"daily", PaintDailyGraph},
                           {"weekly", PaintWeeklyGraph},
                           {"monthly", PaintMonthlyGraph},
                           {"speed", PaintSpeedGraph}};

// Centres sit 31 pixels apart from x = 65 (Dec at 406). Rows alternate between y = 252 and 264 so
// neighbouring names do not touch.
std::vector<TextAt> MonthLabels() {
  const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<TextAt> out;
  for (int i = 0; i < 12; ++i) {
    out.push_back({names[i], 65 + 31 * i, i % 2 == 0 ? 252 : 264, TA_CENTER});
  }
  return out;
}

// With no data, each kind draws a vertical axis at x = 50 from y = 20 to 250 and a horizontal one
// at y = 250 to x = 430. It adds the zero label at (48, 244) and the twelve month names, but no
// rectangles.
TEST_F(GraphFrame, AnEmptyGraphShowsTheAxesTheZeroLabelAndTheMonthsOnly) {
  std::vector<TextAt> expectedTexts = {{"   0", 48, 244, TA_RIGHT}};
  for (const TextAt& month : MonthLabels()) {
    expectedTexts.push_back(month);
  }
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // Live GDI objects are counted around the paint to prove it frees what it makes.
    const GdiObjectCounts before = GdiLiveObjects();
    const std::vector<gdi::DrawCall> calls = Paint(kind.paint);
    const GdiObjectCounts after = GdiLiveObjects();

    const std::vector<Segment> axes = {{50, 20, 50, 250}, {50, 250, 430, 250}};
    EXPECT_EQ(VisibleLines(calls), axes);
    // The two axes are the first two calls, drawn with the context's default pen.
    ASSERT_GE(calls.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(calls[i].kind, gdi::DrawKind::Line);
      EXPECT_EQ(calls[i].pen.color, RGB(0, 0, 0));  // the device context's own pen
      EXPECT_EQ(calls[i].pen.width, 1);
    }
    EXPECT_TRUE(Rectangles(calls).empty());
    EXPECT_EQ(Texts(calls), expectedTexts);
    for (const gdi::DrawCall& c : calls) {
      if (c.kind == gdi::DrawKind::Text) {
        EXPECT_EQ(c.font.face, "arial");
        EXPECT_EQ(c.font.height, 10);
        EXPECT_EQ(c.font.width, 8);
        EXPECT_EQ(c.font.weight, 700);
        EXPECT_FALSE(c.font.italic);
        EXPECT_EQ(c.bkMode, TRANSPARENT);
        EXPECT_EQ(c.textColor, RGB(0, 0, 0));
      }
    }
    // The font, pen and brush of the paint are deselected and deleted.
    EXPECT_EQ(after.fonts, before.fonts);
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
  }
}

// N = maximum / step rounded to nearest, halves to even; labels 0, step, ..., N * step.
TEST_F(GraphFrame, ValueLabelsFollowTheMaximumAndTheStepOfTheKind) {
  struct Case {
    const char* name;
    void (*paint)(HDC);
    // Sets the global value after the ride state and summary are reset.
    std::function<void()> set;
    int step;
    int last;
  };
  // The daily scale comes from the summary's distance high.
  const auto dailyHigh = [](long double v) { return [v] { gRideSummary.distanceHigh = R48(v); }; };
  const auto weekTotal = [](long double v) {
    return [v] {
      gFirstWeekday = 7;  // week 0 starts on 1 January
      // With week 0 starting on day 0, this amount is that week's total.
      gDailyDistance[0] = R48(v);
    };
  };
  const auto januaryTotal = [](long double v) {
    return [v] {
      gGraphYear = 1995;
      // Day 0 of 1995 falls in January, so this is the January total.
      gDailyDistance[0] = R48(v);
    };
  };
  const auto speedHigh = [](long double v) { return [v] { gRideSummary.speedHigh = R48(v); }; };
  // The weekly cases show the step growing from 10 to 20 just above 200 and to 50 by 401. There N
  // is 200.5 / 20 = 10.025 -> 10 and 401 / 50 = 8.02 -> 8.
  const Case cases[] = {
      {"daily 25: 2.5 rounds to 2", PaintDailyGraph, dailyHigh(25), 10, 20},
      {"daily 35: 3.5 rounds to 4", PaintDailyGraph, dailyHigh(35), 10, 40},
      {"weekly 200 keeps step 10", PaintWeeklyGraph, weekTotal(200), 10, 200},
      {"weekly 200.5 takes step 20", PaintWeeklyGraph, weekTotal(200.5L), 20, 200},
      {"weekly 401 takes step 50", PaintWeeklyGraph, weekTotal(401), 50, 400},
      {"monthly 250: step 20, 12.5 rounds to 12", PaintMonthlyGraph, januaryTotal(250), 20, 240},
      {"monthly 400 keeps step 20", PaintMonthlyGraph, januaryTotal(400), 20, 400},
      {"speed 23: step 2, 11.5 rounds to 12", PaintSpeedGraph, speedHigh(23), 2, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets run first so an earlier case's value cannot raise a later maximum.
    ResetRideState();
    ResetRideSummary();
    c.set();
    EXPECT_EQ(ValueLabels(Paint(c.paint)), LabelRange(c.step, c.last));
  }
}

// A daily maximum of 920 gives k = 0.25, so label j stands 2.5 j pixels above y = 244.
TEST_F(GraphFrame, ValueLabelHeightsRoundHalvesToEven) {
  // Label j stands 2.5 j above 244: 2.5 -> 2 gives 242, 5 gives 239, 7.5 -> 8 gives 236, 10 gives
  // 234, 12.5 -> 12 gives 232.
  gRideSummary.distanceHigh = R48(920);
  const std::vector<TextAt> texts = Texts(Paint(PaintDailyGraph));
  // 920 / 10 = 92 steps give 93 labels, the last at 244 - 230 = 14.
  ASSERT_EQ(ValueLabels(Paint(PaintDailyGraph)).size(), 93u);
  const std::vector<TextAt> first = {{"   0", 48, 244, TA_RIGHT}, {"  10", 48, 242, TA_RIGHT},
                                     {"  20", 48, 239, TA_RIGHT}, {"  30", 48, 236, TA_RIGHT},
                                     {"  40", 48, 234, TA_RIGHT}, {"  50", 48, 232, TA_RIGHT}};
  EXPECT_EQ(std::vector<TextAt>(texts.begin(), texts.begin() + 6), first);
  EXPECT_EQ(texts[92], (TextAt{" 920", 48, 14, TA_RIGHT}));
}

// Values far outside any real ride still give a paint that ends and positions that fit an int.
TEST_F(GraphFrame, AbsurdValuesStayBounded) {
  // A huge speed high does not make labels without end: their count stops at kMaxValueLabelIndex +
  // 1.
  gRideSummary.speedHigh = R48(9e37L);
  const std::vector<std::string> labels = ValueLabels(Paint(PaintSpeedGraph));
  ASSERT_EQ(labels.size(), static_cast<std::size_t>(kMaxValueLabelIndex + 1));
  EXPECT_EQ(labels.front(), "   0");

  ResetRideSummary();
  gRideSummary.distanceHigh = R48(1e-30L);
  gDailyDistance[0] = R48(1e30L);
  const std::vector<Segment> lines = VisibleLines(Paint(PaintDailyGraph));
  // Two axes plus day 0's line at x = 51, which rises far above the window but still ends at an
  // int position.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].x0, 51);
  EXPECT_LT(lines[2].y1, -1000);
}

}  // namespace
