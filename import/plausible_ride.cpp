/*
 * Checks one ride record field by field and collects a clause for each thing the ride list would
 * show oddly. The checks cover a month and day that fall in no year, a time of day inside the
 * packed date, an unterminated bicycle or route, and a distance, speed or time beyond what the
 * list can print. A last check flags a stored speed that differs from the speed recomputed from
 * distance and time. Every check runs, so one ride can yield several findings.
 */
#include "import/plausible_ride.h"

#include <cmath>
#include <cstring>

#include "rides/calendar.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_input.h"

namespace {

// The ride list shows numbers in five characters and times as two-digit hours.
constexpr long double kMostMiles = 9999.9L;
constexpr long double kMostSpeed = 999.9L;
// 99 * 60 + 59 = 5999 minutes, which is 99:59, the longest time whose hours fit in two digits.
constexpr int kMostMinutes = 99 * 60 + 59;

// Half a shown tenth: a speed further off than that is not one the ride dialog stored.
constexpr long double kSpeedTolerance = 0.05L;

// Drops the leading spaces of the formatted number, so a finding reads "50000.0" rather than the
// padded column text.
std::string Shown(long double value) {
  const std::string text = FormatRideNumber(value);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace

std::vector<std::string> RideFindings(const RideRecord& ride) {
  std::vector<std::string> findings;
  const RideDate date = UnpackRideDate(ride.date);
  if (!DayOfSomeYear(date.month, date.day)) {
    findings.push_back("the date (year " + std::to_string(date.year) + ", month " +
                       std::to_string(date.month) + ", day " + std::to_string(date.day) +
                       ") is no day of the calendar");
  }
  // Any set bit in the low 16 bits of the packed date is reported, even when month and day are
  // valid.
  if ((ride.date & 0xFFFF) != 0) {
    findings.push_back("the date has a time of day, which changes the order of rides");
  }
  // A field filled to its full size with no zero byte would be read past its end by anything that
  // treats it as a C string.
  if (std::memchr(ride.bicycle, 0, sizeof ride.bicycle) == nullptr) {
    findings.push_back("the bicycle has no terminating zero");
  }
  if (std::memchr(ride.route, 0, sizeof ride.route) == nullptr) {
    findings.push_back("the route has no terminating zero");
  }
  const long double miles = Real48ToExtended(ride.distance);
  const long double speed = Real48ToExtended(ride.speed);
  if (miles < 0 || miles > kMostMiles) {
    findings.push_back("the distance " + Shown(miles) + " is out of range");
  }
  if (speed < 0 || speed > kMostSpeed) {
    findings.push_back("the speed " + Shown(speed) + " is out of range");
  }
  if (ride.time < 0 || ride.time > kMostMinutes) {
    findings.push_back("the time of " + std::to_string(ride.time) + " minutes is out of range");
  }
  // This is derived from the stored distance and minutes, so a ride whose three fields each sit in
  // range can still fail here. For example, a derived 10.0 against a stored 10.1 is 0.1 apart,
  // more than 0.05.
  const long double derived = RideSpeed(ride.distance, ride.time);
  if (std::fabs(derived - speed) > kSpeedTolerance) {
    findings.push_back("the speed " + Shown(speed) + " is not distance over time (" +
                       Shown(derived) + ")");
  }
  return findings;
}
