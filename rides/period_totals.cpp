/*
 * Sums the daily distance series into 52 weeks and 12 months of the graph year, rounding each
 * running sum to the 6-byte real after every addition, and tracks each kind's largest total.
 */
#include "rides/period_totals.h"

#include "rides/calendar.h"
#include "rides/day_series.h"
#include "rides/real48.h"

namespace {

long double AddRounded(long double total, const Real48& value) {
  // Saturating holds a sum of absurd file values at the largest 6-byte real instead of
  // overflowing.
  return SaturatedReal48Value(total + Real48ToExtended(value));
}

}  // namespace

WeekTotalsResult WeekTotals() {
  WeekTotalsResult result{};
  // With gFirstWeekday 3, week 0 covers days 4 to 10.
  const int firstSunday = 7 - gFirstWeekday;
  for (int week = 0; week < 52; ++week) {
    long double total = 0.0L;
    for (int j = 0; j < 7; ++j) {
      const int day = firstSunday + 7 * week + j;
      if (day < kDaysInSeries) {  // days beyond the series count as nothing
        total = AddRounded(total, gDailyDistance[day]);
      }
    }
    result.total[week] = total;
    // Maximum starts at 0, so all-negative totals leave it 0.
    if (total > result.maximum) {
      result.maximum = total;
    }
  }
  return result;
}

MonthTotalsResult MonthTotals() {
  MonthTotalsResult result{};
  for (int month = 1; month <= 12; ++month) {
    const int first = DaysBeforeMonth(gGraphYear, month);
    long double total = 0.0L;
    for (int day = 0; day < DaysInMonth(gGraphYear, month); ++day) {
      total = AddRounded(total, gDailyDistance[first + day]);
    }
    result.total[month - 1] = total;
    if (total > result.maximum) {
      result.maximum = total;
    }
  }
  return result;
}
