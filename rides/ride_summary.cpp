/*
 * Keeps the global lows, highs and totals of ride speed, distance and time as 6-byte reals.
 * RideSummaryBuilder copies gRideSummary into working forms when it is constructed and folds rides
 * in with Add. It writes back only in Finish, so the global stays unchanged until Finish runs.
 * AddRideToSummary does all three steps for a single ride.
 */
#include "rides/ride_summary.h"

#include "rides/real48.h"

RideSummary gRideSummary;

namespace {

// The sum test in Add is strict, so a time total reaching 2^40 leaves the integer path.
constexpr std::int64_t kWholeLimit = std::int64_t{1} << 40;

void TakeExtremes(std::uint64_t& lowKey, std::uint64_t& highKey, Real48& low, Real48& high,
                  Real48 value) {
  // Order is judged by Real48OrderKey rather than by the raw bytes. On a tie the value already
  // held is kept.
  const std::uint64_t key = Real48OrderKey(value);
  if (lowKey > key) {
    lowKey = key;
    low = value;
  }
  if (highKey < key) {
    highKey = key;
    high = value;
  }
}

}  // namespace

void ResetRideSummary() {
  const Real48 zero = ExtendedToReal48(0.0L);
  const Real48 million = ExtendedToReal48(1000000.0L);
  // The values follow the field order of RideSummary: speed low and high; distance low, high and
  // total; time low, high and total.
  gRideSummary = {million, zero, million, zero, zero, million, zero, zero};
}

RideSummaryBuilder::RideSummaryBuilder()
    : speed_{Real48OrderKey(gRideSummary.speedLow), Real48OrderKey(gRideSummary.speedHigh),
             gRideSummary.speedLow, gRideSummary.speedHigh},
      distance_{Real48OrderKey(gRideSummary.distanceLow), Real48OrderKey(gRideSummary.distanceHigh),
                gRideSummary.distanceLow, gRideSummary.distanceHigh},
      timeLow_{gRideSummary.timeLow, Real48ToExtended(gRideSummary.timeLow)},
      timeHigh_{gRideSummary.timeHigh, Real48ToExtended(gRideSummary.timeHigh)},
      distanceTotal_(Real48ToExtended(gRideSummary.distanceTotal)),
      timeTotal_(Real48ToExtended(gRideSummary.timeTotal)) {
  // A starting total that has a fraction, or lies outside ±2^40, uses the rounded long double path
  // from the first ride on.
  timeWhole_ = timeTotal_ > -kWholeLimit && timeTotal_ < kWholeLimit &&
               timeTotal_ == static_cast<long double>(static_cast<std::int64_t>(timeTotal_));
  if (timeWhole_) {
    timeSum_ = static_cast<std::int64_t>(timeTotal_);
  }
}

void RideSummaryBuilder::Add(const RideRecord& ride) {
  TakeExtremes(speed_.lowKey, speed_.highKey, speed_.low, speed_.high, ride.speed);
  TakeExtremes(distance_.lowKey, distance_.highKey, distance_.low, distance_.high, ride.distance);
  distanceTotal_ = SaturatedReal48Value(distanceTotal_ + Real48ToExtended(ride.distance));
  // A time is a 16-bit whole number, which a 6-byte real holds exactly.
  const long double time = ride.time;
  if (timeLow_.value > time) {
    timeLow_ = {ExtendedToReal48(time), time};
  }
  if (timeHigh_.value < time) {
    timeHigh_ = {ExtendedToReal48(time), time};
  }
  timeAdded_ = true;
  // For example, timeSum_ 100 plus a 45-minute ride gives 145, which is kept as an integer with no
  // rounding.
  const std::int64_t sum = timeSum_ + ride.time;
  if (timeWhole_ && sum > -kWholeLimit && sum < kWholeLimit) {
    timeSum_ = sum;
    return;
  }
  // When the sum would reach the limit, the integer moves into timeTotal_ once. Every later ride
  // is then rounded after its addition.
  if (timeWhole_) {
    timeWhole_ = false;
    timeTotal_ = static_cast<long double>(timeSum_);
  }
  timeTotal_ = SaturatedReal48Value(timeTotal_ + time);
}

void RideSummaryBuilder::Finish() const {
  gRideSummary.speedLow = speed_.low;
  gRideSummary.speedHigh = speed_.high;
  gRideSummary.distanceLow = distance_.low;
  gRideSummary.distanceHigh = distance_.high;
  gRideSummary.distanceTotal = SaturatedReal48(distanceTotal_);
  gRideSummary.timeLow = timeLow_.stored;
  gRideSummary.timeHigh = timeHigh_.stored;
  // With no Add call, timeAdded_ is false, and the total is written back from timeTotal_ as it was
  // read.
  gRideSummary.timeTotal =
      timeWhole_ && timeAdded_ ? ExtendedToReal48(timeSum_) : SaturatedReal48(timeTotal_);
}

void AddRideToSummary(const RideRecord& ride) {
  RideSummaryBuilder builder;
  builder.Add(ride);
  builder.Finish();
}
