#include "graphs/graph_paint.h"

#include <algorithm>
#include <optional>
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

// Where a text drawn centred at x shows ink: the blanks that pad it on the left show nothing.
struct TextSpan {
  int left = 0;
  int right = 0;
  int top = 0;
};

TextSpan CentredSpan(HDC dc, const std::string& text, int x, int top) {
  const int blanks = static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));
  SIZE whole{};
  SIZE padding{};
  GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &whole);
  GetTextExtentPoint(dc, text.c_str(), blanks, &padding);
  const int left = x - whole.cx / 2;
  return {left + padding.cx, left + whole.cx, top};
}

// Month totals of 100 or more are wider than a bar. A total that would run into the one before it
// (closer than a blank, on rows that meet) stands one line above that one, or one line below it
// where the window ends above, so that close totals alternate on two rows as the month names do.
int MonthTotalTop(HDC dc, const TextSpan& span, const std::optional<TextSpan>& previous) {
  if (!previous) {
    return span.top;
  }
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SIZE blank{};
  GetTextExtentPoint(dc, " ", 1, &blank);
  const bool apart = span.left >= previous->right + blank.cx ||
                     span.top >= previous->top + tm.tmHeight ||
                     previous->top >= span.top + tm.tmHeight;
  if (apart) {
    return span.top;
  }
  return previous->top >= kLabelLine ? previous->top - kLabelLine : previous->top + kLabelLine;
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
  std::optional<TextSpan> previous;
  for (int m = 0; m < 12; ++m) {
    const long double total = ShownDistance(months.total[m]);
    if (total == 0.0L) {
      continue;
    }
    const int left = kFirstColumnX + kMonthSpacing * m;
    const int height = paint.Height(total);
    Rectangle(dc, left, kBarFootY, left + kMonthSpacing, kBarFootY - height);
    const std::string text = FormatOneDecimal(total, 6);
    const int x = kMonthCentreX + kMonthSpacing * m;
    TextSpan span = CentredSpan(dc, text, x, kBarFootY - kMonthValueAboveBar - height);
    span.top = MonthTotalTop(dc, span, previous);
    TextOut(dc, x, span.top, text.c_str(), static_cast<int>(text.size()));
    previous = span;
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
