// Week and month totals of the daily distance series.
#pragma once

struct WeekTotalsResult {
  long double total[52];
  long double maximum;
};

struct MonthTotalsResult {
  long double total[12];  // January first
  long double maximum;
};

// Weeks run Sunday to Saturday from the first Sunday of the graph year. Sums are rounded to the
// 6-byte real after every addition, stopping at the largest one; the values returned are those
// rounded values.
WeekTotalsResult WeekTotals();
MonthTotalsResult MonthTotals();
