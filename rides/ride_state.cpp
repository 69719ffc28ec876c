/*
 * Defines the program-wide ride state and the two ride collections. The master collection owns
 * each record through a unique_ptr, while the view collection holds bare pointers to those same
 * records, so a record removed from the master must leave the view first.
 */
#include "rides/ride_state.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::size_t kInitialRoom = 500;
}

MasterCollection gMasterCollection;
ViewCollection gViewCollection;
std::int16_t gSortKey = kSortByDate;
bool gSortReversed = false;
std::uint16_t gBicycleFilter = kFilterAll;
int gSelectionIndex = -1;
ParameterRecord gParameters = StartParameters();
FileState gFileState;

MasterCollection::MasterCollection() {
  // Both collections start with room for 500 rides, so early appends do not reallocate.
  rides_.reserve(kInitialRoom);
}

RideRecord* MasterCollection::Append(std::unique_ptr<RideRecord> ride) {
  rides_.push_back(std::move(ride));
  // The pointer stays valid through later reallocation, since only the unique_ptr moves and the
  // record stays where it is.
  return rides_.back().get();
}

bool MasterCollection::RemoveByIdentity(const RideRecord* ride) {
  const auto found = std::find_if(rides_.begin(), rides_.end(),
                                  [ride](const auto& owned) { return owned.get() == ride; });
  if (found == rides_.end()) {
    return false;
  }
  // Erasing destroys the unique_ptr, which frees the record.
  rides_.erase(found);
  return true;
}

void MasterCollection::FreeAll() {
  rides_.clear();
}

void MasterCollection::Reserve(std::size_t more) {
  rides_.reserve(rides_.size() + more);
}

ViewCollection::ViewCollection() {
  rides_.reserve(kInitialRoom);
}

void ViewCollection::Insert(int index, RideRecord* ride) {
  // index must lie in 0..size(); size() appends at the end.
  rides_.insert(rides_.begin() + index, ride);
}

void ViewCollection::Swap(Storage& rides) {
  rides_.swap(rides);
}

void ViewCollection::Clear() {
  rides_.clear();
}
