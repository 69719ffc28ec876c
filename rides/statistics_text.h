// The texts of the statistics dialog, formatted from the ride summary and the number of listed
// rides. No window code.
#pragma once

#include <array>
#include <string>

#include "rides/ride_locale.h"
#include "rides/ride_summary.h"

constexpr int kStatisticsTextCount = 11;

// In the order of the dialog's statics: total distance; speed low, high, average; distance low,
// high, average; time low, high, average; the number of rides, in the locale's unit and decimal
// sign. rideCount must be positive.
std::array<std::string, kStatisticsTextCount> StatisticsTexts(
    const RideSummary& summary, int rideCount, const RideLocale& locale = gRideLocale);
