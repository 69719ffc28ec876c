// Lows, highs and totals over the rides of the view collection.
#pragma once

#include <cstdint>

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

// Folds many rides into gRideSummary with the same result as AddRideToSummary for each in turn,
// but keeps the running values in forms that need no conversion for each ride. The summary is
// written back by Finish.
class RideSummaryBuilder {
 public:
  RideSummaryBuilder();  // starts from gRideSummary
  void Add(const RideRecord& ride);
  void Finish() const;

 private:
  struct Extremes {
    std::uint64_t lowKey, highKey;  // Real48OrderKey of low and high
    Real48 low, high;
  };
  struct Stored {
    Real48 stored;
    long double value;  // the value of `stored`
  };

  Extremes speed_, distance_;
  Stored timeLow_, timeHigh_;
  // Totals as the values their 6-byte reals hold; stored once, at the end.
  long double distanceTotal_, timeTotal_;
  // While the time total is a whole number below 2^40 the 6-byte real holds it exactly, and it
  // is kept as an integer.
  bool timeWhole_;
  bool timeAdded_ = false;
  std::int64_t timeSum_ = 0;
};
