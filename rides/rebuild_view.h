// Refilling the view collection from the master collection.
#pragma once

#include "rides/ride_record.h"

// True when the current bicycle filter admits the ride to the view collection.
bool RideAdmitted(const RideRecord& ride);

// Empties gViewCollection and refills it with the admitted rides of gMasterCollection in the
// order that inserting them one by one in master order would give; refreshes the ride summary
// and the day series. The selection index is left alone.
void RebuildView();
