#include "graphs/graph_paint.h"

#include <string>

#include "graphs/graph_frame.h"
#include "platform/gdi/gdi.h"
#include "rides/day_series.h"
#include "rides/period_totals.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_locale.h"
#include "rides/ride_summary.h"

namespace {

constexpr int kWeekWidth = 7;
constexpr int kMonthValueAboveBar = 15;  // the month total's text stands this far above its bar

// Distances and speeds in the unit shown.
long double Value(const Real48& value) {
  return ShownDistance(Real48ToExtended(value));
}

}  // namespace

void PaintDailyGraph(HDC dc) {
  const GraphPaint paint(dc, {.maximum = Value(gRideSummary.distanceHigh), .labelStep = 10});
  for (int i = 0; i < kDaysInSeries; ++i) {
    MoveTo(dc, kFirstColumnX + i, kLineFootY);
    LineTo(dc, kFirstColumnX + i, kLineFootY - paint.Height(Value(gDailyDistance[i])));
  }
}

void PaintWeeklyGraph(HDC dc) {
  const WeekTotalsResult weeks = WeekTotals();
  const long double maximum = ShownDistance(weeks.maximum);
  const GraphPaint paint(
      dc, {.maximum = maximum, .labelStep = TotalsLabelStep(maximum), .hatched = true});
  for (int w = 0; w < 52; ++w) {
    const long double total = ShownDistance(weeks.total[w]);
    if (total != 0.0L) {
      const int left = kFirstColumnX + kWeekWidth * w;
      Rectangle(dc, left, kBarFootY, left + kWeekWidth, kBarFootY - paint.Height(total));
    }
  }
}

void PaintMonthlyGraph(HDC dc) {
  const MonthTotalsResult months = MonthTotals();
  const long double maximum = ShownDistance(months.maximum);
  const GraphPaint paint(
      dc,
      {.maximum = maximum, .labelStep = TotalsLabelStep(maximum), .penWidth = 2, .hatched = true});
  for (int m = 0; m < 12; ++m) {
    const long double total = ShownDistance(months.total[m]);
    if (total == 0.0L) {
      continue;
    }
    const int left = kFirstColumnX + kMonthSpacing * m;
    const int height = paint.Height(total);
    Rectangle(dc, left, kBarFootY, left + kMonthSpacing, kBarFootY - height);
    const std::string text = FormatOneDecimal(total, 6);
    TextOut(dc, kMonthCentreX + kMonthSpacing * m, kBarFootY - kMonthValueAboveBar - height,
            text.c_str(), static_cast<int>(text.size()));
  }
}

void PaintSpeedGraph(HDC dc) {
  const GraphPaint paint(dc, {.maximum = Value(gRideSummary.speedHigh), .labelStep = 2});
  bool started = false;
  for (int i = 0; i < kDaysInSeries; ++i) {
    const long double speed = Value(gDailySpeed[i]);
    if (speed <= 0.0L) {
      continue;
    }
    const int y = kLineFootY - paint.Height(speed);
    if (started) {
      LineTo(dc, kFirstColumnX + i, y);
    } else {
      MoveTo(dc, kFirstColumnX + i, y);
      started = true;
    }
  }
}
