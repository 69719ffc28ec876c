/*
 * Turns a ride summary into the eleven statistics strings. It converts the 6-byte reals to long
 * double, formats them with the ride formatting helpers, and divides totals by rideCount to get
 * the averages.
 */
#include "rides/statistics_text.h"

#include <cmath>
#include <cstdio>

#include "rides/real48.h"
#include "rides/ride_format.h"

namespace {

std::string WholeNumber(int value, int width) {
  char text[64];
  // %*d right-aligns the number in width columns; a longer number is printed whole.
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

// To the nearest minute, a half going to the even minute.
std::string MinutesText(long double minutes) {
  // nearbyint follows the current floating-point rounding mode. Under the default mode, 2.5 gives
  // 2 and 3.5 gives 4.
  return FormatRideTime(static_cast<int>(std::nearbyint(minutes)));
}

}  // namespace

std::array<std::string, kStatisticsTextCount> StatisticsTexts(const RideSummary& summary,
                                                              int rideCount,
                                                              const RideLocale& locale) {
  const long double distanceTotal = Real48ToExtended(summary.distanceTotal);
  const long double timeTotal = Real48ToExtended(summary.timeTotal);
  // The average speed is over all riding time, so rides without a time add only their distance.
  const long double averageSpeed = timeTotal == 0 ? 0.0L : distanceTotal / timeTotal * 60;
  return {
      FormatOneDecimal(ShownDistance(distanceTotal, locale), 7, locale),
      FormatRideDistance(Real48ToExtended(summary.speedLow), locale),
      FormatRideDistance(Real48ToExtended(summary.speedHigh), locale),
      FormatRideDistance(averageSpeed, locale),
      FormatRideDistance(Real48ToExtended(summary.distanceLow), locale),
      FormatRideDistance(Real48ToExtended(summary.distanceHigh), locale),
      FormatRideDistance(distanceTotal / rideCount, locale),
      MinutesText(Real48ToExtended(summary.timeLow)),
      MinutesText(Real48ToExtended(summary.timeHigh)),
      MinutesText(timeTotal / rideCount),
      WholeNumber(rideCount, 5),
  };
}
