// The ordering of the view collection under the current sort key.
#pragma once

#include <cstdint>

#include "rides/ride_record.h"

// +1 when a sorts after b under gSortKey, -1 otherwise (never 0: equal keys give -1). Reversed, the
// result is the opposite one, so that a ride entered last goes before the others of its key, as
// it does in the reversed list that RebuildView makes.
std::int16_t CompareRides(const RideRecord& a, const RideRecord& b);

// The index in gViewCollection at which the ride belongs: after every entry that does not sort
// after it.
int FindInsertPosition(const RideRecord& ride);

// Inserts the ride into gViewCollection at FindInsertPosition and returns that index.
int InsertIntoView(RideRecord* ride);
