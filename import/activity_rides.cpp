/*
 * Turns one imported activity into a ride record with the checks the ride dialog makes. MakeRide
 * tests the date, distance and minutes, works out the speed from the stored fields and stores the
 * texts. RideBicycle picks the bicycle name beforehand: an explicit choice, else the activity's
 * name as stored, else a case-blind match against the three names from BicycleNames, else the
 * first of them.
 */
#include "import/activity_rides.h"

#include <cstdio>

#include "rides/calendar.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_format.h"
#include "rides/ride_input.h"
#include "rides/ride_keys.h"

namespace {

// Lengths must match first; each byte is cast to unsigned char before UpperAscii, so Windows-1252
// bytes above 127 are never passed as negative values.
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(static_cast<unsigned char>(a[i])) !=
        UpperAscii(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The year range is the one the fault text names; month and day go to DayOfSomeYear.
bool RideDay(int year, int month, int day) {
  return year >= 1980 && year <= 2107 && DayOfSomeYear(month, day);
}

// One decimal for the fault texts, e.g. 3 miles shows as "3.0".
std::string MilesText(long double miles) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1Lf", miles);
  return text;
}

}  // namespace

std::vector<std::string> BicycleNames(const ParameterRecord& parameters) {
  return {RideText(parameters.bicycleName1, sizeof parameters.bicycleName1),
          RideText(parameters.bicycleName2, sizeof parameters.bicycleName2),
          RideText(parameters.bicycleName3, sizeof parameters.bicycleName3)};
}

std::optional<std::string> MatchingBicycle(const std::string& name,
                                           const std::vector<std::string>& names) {
  for (const std::string& candidate : names) {
    // Empty names are skipped, so an empty gear name never matches an unset bicycle slot; the
    // candidate is returned to keep the parameter file's spelling.
    if (!candidate.empty() && EqualIgnoringCase(candidate, name)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::string RideBicycle(const Activity& activity, const std::vector<std::string>& names,
                        const std::optional<std::string>& chosen) {
  if (chosen) {
    return *chosen;
  }
  if (activity.bicycleAsStored) {
    return activity.bicycle;
  }
  // names.front() needs a non-empty list; BicycleNames always gives three.
  return MatchingBicycle(activity.bicycle, names).value_or(names.front());
}

ActivityRide MakeRide(const Activity& activity, const std::string& bicycle) {
  if (!RideDay(activity.year, activity.month, activity.day)) {
    return {std::nullopt, "the date " + std::to_string(activity.year) + "-" +
                              std::to_string(activity.month) + "-" + std::to_string(activity.day) +
                              " is no day a ride can have (1980 to 2107)"};
  }
  // The distance must fit the 6-byte real before ExtendedToReal48 takes it.
  if (!FitsReal48(activity.miles)) {
    return {std::nullopt,
            "the distance " + MilesText(activity.miles) + " is not a number of miles"};
  }
  // The range of the 16-bit ride time, checked so that the cast below cannot wrap.
  if (activity.minutes < -32768 || activity.minutes > 32767) {
    return {std::nullopt, "the time of " + std::to_string(activity.minutes) +
                              " minutes is longer than a ride can be"};
  }
  RideRecord ride{};
  ride.date = PackRideDate(activity.year, activity.month, activity.day);
  ride.distance = ExtendedToReal48(activity.miles);
  ride.time = static_cast<std::int16_t>(activity.minutes);
  // The speed is worked from the already converted distance and time, so it agrees with what the
  // record holds.
  const long double speed = RideSpeed(ride.distance, ride.time);
  if (!FitsReal48(speed)) {
    return {std::nullopt, "the speed of " + MilesText(activity.miles) + " miles in " +
                              std::to_string(activity.minutes) + " minutes is out of range"};
  }
  ride.speed = ExtendedToReal48(speed);
  StoreRideText(ride.bicycle, sizeof ride.bicycle, bicycle);
  StoreRideText(ride.route, sizeof ride.route, activity.route);
  // An empty fault goes with a record.
  return {ride, ""};
}
