// Activities made into ride records as the ride dialog makes them, and the rides already there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/activity.h"
#include "rides/parameter_record.h"
#include "rides/ride_record.h"

// The three bicycle names of a parameter record, as stored.
std::vector<std::string> BicycleNames(const ParameterRecord& parameters);

// The bicycle a ride gets: `chosen` when given, else the activity's gear name when it is one of
// the three names (letter case ignored, stored as the parameter file spells it), else the first.
std::string RideBicycle(const Activity& activity, const std::vector<std::string>& names,
                        const std::optional<std::string>& chosen);

// The one of the three names that `name` is, letter case ignored, as the parameter file spells it.
std::optional<std::string> MatchingBicycle(const std::string& name,
                                           const std::vector<std::string>& names);

// The record, or a fault naming what the ride dialog would not take.
struct ActivityRide {
  std::optional<RideRecord> ride;
  std::string fault;
};
ActivityRide MakeRide(const Activity& activity, const std::string& bicycle);
