#include "graphs/graph_paint.h"

#include <cstdio>
#include <cstring>

#include "graphs/day_series.h"
#include "graphs/graph_frame.h"
#include "graphs/period_totals.h"
#include "graphs/ride_summary.h"
#include "platform/gdi/gdi.h"
#include "rides/real48.h"

namespace {

constexpr int kWeekWidth = 7;
constexpr int kMonthValueAboveBar = 15;  // the month total's text stands this far above its bar

long double Value(const Real48& value) {
  return Real48ToExtended(value);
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
  const GraphPaint paint(
      dc, {.maximum = weeks.maximum, .labelStep = TotalsLabelStep(weeks.maximum), .hatched = true});
  for (int w = 0; w < 52; ++w) {
    const long double total = weeks.total[w];
    if (total != 0.0L) {
      const int left = kFirstColumnX + kWeekWidth * w;
      Rectangle(dc, left, kBarFootY, left + kWeekWidth, kBarFootY - paint.Height(total));
    }
  }
}

void PaintMonthlyGraph(HDC dc) {
  const MonthTotalsResult months = MonthTotals();
  const GraphPaint paint(dc, {.maximum = months.maximum,
                              .labelStep = TotalsLabelStep(months.maximum),
                              .penWidth = 2,
                              .hatched = true});
  for (int m = 0; m < 12; ++m) {
    const long double total = months.total[m];
    if (total == 0.0L) {
      continue;
    }
    const int left = kFirstColumnX + kMonthSpacing * m;
    const int height = paint.Height(total);
    Rectangle(dc, left, kBarFootY, left + kMonthSpacing, kBarFootY - height);
    char text[64];  // the largest 6-byte real has 39 digits
    std::snprintf(text, sizeof text, "%6.1Lf", total);
    TextOut(dc, kMonthCentreX + kMonthSpacing * m, kBarFootY - kMonthValueAboveBar - height, text,
            static_cast<int>(std::strlen(text)));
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
