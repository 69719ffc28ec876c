#include "rides/statistics_text.h"

#include <cmath>
#include <cstdio>

#include "rides/real48.h"
#include "rides/ride_format.h"

namespace {

std::string FixedOneDecimal(long double value, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.1Lf", width, value);
  return text;
}

std::string WholeNumber(int value, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

// To the nearest minute, a half going to the even minute.
std::string MinutesText(long double minutes) {
  return FormatRideTime(static_cast<int>(std::nearbyint(minutes)));
}

}  // namespace

std::array<std::string, kStatisticsTextCount> StatisticsTexts(const RideSummary& summary,
                                                              int rideCount) {
  const long double distanceTotal = Real48ToExtended(summary.distanceTotal);
  const long double timeTotal = Real48ToExtended(summary.timeTotal);
  // The average speed is over all riding time, so rides without a time add only their distance.
  const long double averageSpeed = timeTotal == 0 ? 0.0L : distanceTotal / timeTotal * 60;
  return {
      FixedOneDecimal(distanceTotal, 7),
      FormatRideNumber(Real48ToExtended(summary.speedLow)),
      FormatRideNumber(Real48ToExtended(summary.speedHigh)),
      FormatRideNumber(averageSpeed),
      FormatRideNumber(Real48ToExtended(summary.distanceLow)),
      FormatRideNumber(Real48ToExtended(summary.distanceHigh)),
      FormatRideNumber(distanceTotal / rideCount),
      MinutesText(Real48ToExtended(summary.timeLow)),
      MinutesText(Real48ToExtended(summary.timeHigh)),
      MinutesText(timeTotal / rideCount),
      WholeNumber(rideCount, 5),
  };
}
