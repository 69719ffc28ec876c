// The texts of the statistics dialog, formatted from the ride summary and the number of listed
// rides. No window code.
#pragma once

#include <array>
#include <string>

#include "graphs/ride_summary.h"

constexpr int kStatisticsTextCount = 11;

// In the order of the dialog's statics: total miles; speed low, high, average; distance low, high,
// average; time low, high, average; the number of rides. rideCount must be positive.
std::array<std::string, kStatisticsTextCount> StatisticsTexts(const RideSummary& summary,
                                                              int rideCount);
