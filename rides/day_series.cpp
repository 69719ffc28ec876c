/*
 * Turns the rides of the view into per-day distance and speed for one graph year. The overload
 * without arguments collects the view's packed dates and passes them on. The other one clears both
 * series, fixes the year and its first weekday, and then reads only the records whose date lies in
 * that year. The series and the year are globals shared with their readers.
 */
#include "rides/day_series.h"

#include <algorithm>
#include <iterator>

#include "rides/calendar.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_state.h"

std::int16_t gGraphYear = 0;
std::int16_t gChosenGraphYear = 0;
std::int16_t gFirstWeekday = 0;
Real48 gDailyDistance[kDaysInSeries];
Real48 gDailySpeed[kDaysInSeries];

void BuildDaySeries() {
  std::vector<std::uint32_t> dates;
  dates.reserve(static_cast<std::size_t>(gViewCollection.size()));
  for (const RideRecord* ride : gViewCollection) {
    dates.push_back(ride->date);
  }
  BuildDaySeries(dates);
}

bool ViewYearRange(int* earliest, int* latest) {
  if (gViewCollection.empty()) {
    return false;
  }
  // Packed dates compare as unsigned numbers in the order of time.
  const auto [first, last] = std::minmax_element(
      gViewCollection.begin(), gViewCollection.end(),
      [](const RideRecord* a, const RideRecord* b) { return a->date < b->date; });
  *earliest = UnpackRideDate((*first)->date).year;
  *latest = UnpackRideDate((*last)->date).year;
  return true;
}

void BuildDaySeries(const std::vector<std::uint32_t>& viewDates) {
  std::fill(std::begin(gDailyDistance), std::end(gDailyDistance), Real48{});
  std::fill(std::begin(gDailySpeed), std::end(gDailySpeed), Real48{});
  // An empty view leaves the year and weekday as they were, with both series zero.
  if (viewDates.empty()) {
    return;
  }
  // A chosen year wins; otherwise the first date in view order, not the earliest, sets the year.
  gGraphYear = gChosenGraphYear != 0 ? gChosenGraphYear
                                     : static_cast<std::int16_t>(UnpackRideDate(viewDates[0]).year);
  gFirstWeekday = static_cast<std::int16_t>(FirstWeekdayOfYear(gGraphYear));
  for (std::size_t i = 0; i < viewDates.size(); ++i) {
    const RideDate date = UnpackRideDate(viewDates[i]);
    // Month 0 or 13-15 and day 0 come only from damaged files; such a ride has no day.
    if (date.year != gGraphYear || date.month < 1 || date.month > 12 || date.day < 1) {
      continue;
    }
    // Index i of viewDates must be the same ride's index in gViewCollection.
    const RideRecord* ride = gViewCollection.at(static_cast<int>(i));
    // At most 335 + 31 - 1 = 365.
    const int day = DaysBeforeMonth(gGraphYear, date.month) + date.day - 1;
    // Several rides on one day add up, capped at the Real48 range instead of overflowing.
    gDailyDistance[day] =
        SaturatedReal48(Real48ToExtended(gDailyDistance[day]) + Real48ToExtended(ride->distance));
    gDailySpeed[day] = ride->speed;
  }
}
