// Lows, highs and totals over the rides of the view collection.
#pragma once

#include "rides/ride_record.h"

struct RideSummary {
  Real48 speedLow, speedHigh;
  Real48 distanceLow, distanceHigh, distanceTotal;
  Real48 timeLow, timeHigh, timeTotal;
};

extern RideSummary gRideSummary;

// Lows 1,000,000, highs and totals 0.
void ResetRideSummary();
// Folds in one admitted ride; totals are rounded to the 6-byte real after every addition and
// stop at the largest one.
void AddRideToSummary(const RideRecord& ride);
