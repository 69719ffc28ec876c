/*
 * Orders rides for gViewCollection under gSortKey and gSortReversed. CompareRides never returns 0.
 * FindInsertPosition binary-searches gViewCollection assuming it is already in CompareRides order,
 * and InsertIntoView keeps that order.
 */
#include "rides/ride_order.h"

#include <cstddef>

#include "rides/real48.h"
#include "rides/ride_keys.h"
#include "rides/ride_state.h"

namespace {

// Byte-wise, a-z mapped to A-Z only where the raw bytes differ; the terminating zero takes part,
// and a field without one ends at its last byte.
int CompareTextIgnoringCase(const char* a, const char* b, std::size_t fieldSize) {
  for (std::size_t i = 0; i < fieldSize; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // Bytes are mapped only where they differ raw, so equal bytes skip the mapping and a shared
    // zero ends the comparison.
    if (ca != cb) {
      const unsigned char ua = UpperAscii(ca);
      const unsigned char ub = UpperAscii(cb);
      if (ua != ub) {
        return ua < ub ? -1 : 1;
      }
    } else if (ca == 0) {
      return 0;
    }
  }
  return 0;
}

bool SortsAfter(const RideRecord& a, const RideRecord& b) {
  switch (gSortKey) {
    case kSortByDate:
      return a.date > b.date;
    case kSortByBicycle:
      return CompareTextIgnoringCase(a.bicycle, b.bicycle, sizeof a.bicycle) > 0;
    case kSortByDistance:
      return Real48ToExtended(a.distance) > Real48ToExtended(b.distance);
    case kSortByTime:
      return a.time > b.time;
    case kSortBySpeed:
      // Speeds are compared by their rounded tenths, so two speeds in the same tenth count as
      // equal.
      return SpeedTenths(a.speed) > SpeedTenths(b.speed);
    case kSortByRoute:
      return CompareTextIgnoringCase(a.route, b.route, sizeof a.route) > 0;
    default:
      return false;
  }
}

}  // namespace

std::int16_t CompareRides(const RideRecord& a, const RideRecord& b) {
  // With equal keys SortsAfter is false, giving -1, or +1 when reversed because false != true.
  return SortsAfter(a, b) != gSortReversed ? 1 : -1;
}

int FindInsertPosition(const RideRecord& ride) {
  int low = 0;
  // An empty view gives high = -1, so the loop is skipped and 0 is returned.
  int high = gViewCollection.size() - 1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    // With keys 1, 2, 2, 3 and a new 2, both 2s compare as -1, so low ends at 3, after them.
    if (CompareRides(*gViewCollection.at(mid), ride) < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

int InsertIntoView(RideRecord* ride) {
  const int index = FindInsertPosition(*ride);
  gViewCollection.Insert(index, ride);
  return index;
}
