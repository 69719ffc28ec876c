/*
 * Keeps the running lows, highs and totals in gRideSummary. ResetRideSummary sets the starting
 * values; AddRideToSummary then folds in one ride at a time, through the two TakeExtremes forms
 * for lows and highs and through Add for totals.
 */
#include "graphs/ride_summary.h"

#include <cstdint>

#include "rides/real48.h"

RideSummary gRideSummary;

namespace {

// Compares by Real48OrderKey rather than by converted value; a value equal to the current low or
// high leaves it unchanged.
void TakeExtremes(Real48& low, Real48& high, Real48 value) {
  const std::uint64_t key = Real48OrderKey(value);
  if (Real48OrderKey(low) > key) {
    low = value;
  }
  if (Real48OrderKey(high) < key) {
    high = value;
  }
}

// The form for times: compares in long double and stores the winning value converted to the 6-byte
// real.
void TakeExtremes(Real48& low, Real48& high, long double value) {
  if (Real48ToExtended(low) > value) {
    low = ExtendedToReal48(value);
  }
  if (Real48ToExtended(high) < value) {
    high = ExtendedToReal48(value);
  }
}

// The sum is taken in long double and converted back each time, so every addition is rounded to
// the 6-byte real; SaturatedReal48 holds it at the largest one.
void Add(Real48& total, long double value) {
  total = SaturatedReal48(Real48ToExtended(total) + value);
}

}  // namespace

void ResetRideSummary() {
  const Real48 zero = ExtendedToReal48(0.0L);
  const Real48 million = ExtendedToReal48(1000000.0L);
  // Values go in field order: speed low and high, distance low, high and total, time low, high and
  // total. Lows start at 1,000,000 so the first smaller ride replaces them.
  gRideSummary = {million, zero, million, zero, zero, million, zero, zero};
}

void AddRideToSummary(const RideRecord& ride) {
  TakeExtremes(gRideSummary.speedLow, gRideSummary.speedHigh, ride.speed);
  TakeExtremes(gRideSummary.distanceLow, gRideSummary.distanceHigh, ride.distance);
  Add(gRideSummary.distanceTotal, Real48ToExtended(ride.distance));
  // The whole minutes are widened once and feed both the time extremes and the time total.
  const long double time = ride.time;
  TakeExtremes(gRideSummary.timeLow, gRideSummary.timeHigh, time);
  Add(gRideSummary.timeTotal, time);
}
