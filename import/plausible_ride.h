// The one rule of what a ride record may hold: `rydatool check` reports what it finds, and import
// leaves out the rides it finds anything in.
#pragma once

#include <string>
#include <vector>

#include "rides/ride_record.h"

// What the ride list would show oddly in this ride, each as a clause ("the distance 50000.0 is out
// of range"); empty for a plausible ride.
std::vector<std::string> RideFindings(const RideRecord& ride);
