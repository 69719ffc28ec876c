// The texts of the statistics dialog, formatted from the ride summary and the number of listed
// rides. No window code.
#pragma once

#include <array>
#include <string>

#include "entry/dialog_ids.h"
#include "graphs/ride_summary.h"

// The first static of the dialog; the texts follow it id by id.
constexpr int kFirstStatisticsId = IDC_STATISTICS_FIRST;
constexpr int kStatisticsTextCount = 11;

// In id order 101 to 111: total miles; speed low, high, average; distance low, high, average;
// time low, high, average; the number of rides. rideCount must be positive.
std::array<std::string, kStatisticsTextCount> StatisticsTexts(const RideSummary& summary,
                                                              int rideCount);
