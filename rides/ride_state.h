// Program-wide ride state: the collections, sort key, bicycle filter, selection and parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "rides/parameter_record.h"
#include "rides/ride_record.h"

// Owns every ride record, in file order followed by entry order.
class MasterCollection {
 public:
  using Storage = std::vector<std::unique_ptr<RideRecord>>;

  MasterCollection();

  // Takes ownership and returns the stored record.
  RideRecord* Append(std::unique_ptr<RideRecord> ride);
  // Removes and frees the record at this address; false when it is not in the collection.
  bool RemoveByIdentity(const RideRecord* ride);
  void FreeAll();
  // Makes room for this many more rides without moving the stored ones again.
  void Reserve(std::size_t more);

  int size() const { return static_cast<int>(rides_.size()); }
  bool empty() const { return rides_.empty(); }
  RideRecord* at(int index) const { return rides_[static_cast<std::size_t>(index)].get(); }
  Storage::const_iterator begin() const { return rides_.begin(); }
  Storage::const_iterator end() const { return rides_.end(); }

 private:
  Storage rides_;
};

// Borrows the listed rides, in the order of the current sort key.
class ViewCollection {
 public:
  using Storage = std::vector<RideRecord*>;

  ViewCollection();

  void Insert(int index, RideRecord* ride);
  // Replaces the whole content with rides already in view order, which `rides` takes in exchange.
  void Swap(Storage& rides);
  void Clear();

  int size() const { return static_cast<int>(rides_.size()); }
  bool empty() const { return rides_.empty(); }
  RideRecord* at(int index) const { return rides_[static_cast<std::size_t>(index)]; }
  Storage::const_iterator begin() const { return rides_.begin(); }
  Storage::const_iterator end() const { return rides_.end(); }

 private:
  Storage rides_;
};

// Sort keys.
constexpr std::int16_t kSortByDate = 0;
constexpr std::int16_t kSortByBicycle = 1;
constexpr std::int16_t kSortByDistance = 2;
constexpr std::int16_t kSortByTime = 3;
constexpr std::int16_t kSortBySpeed = 4;
constexpr std::int16_t kSortByRoute = 5;

// Bicycle filter flags; with kFilterAll set the other bits are not looked at.
constexpr std::uint16_t kFilterBicycle1 = 1;
constexpr std::uint16_t kFilterBicycle2 = 2;
constexpr std::uint16_t kFilterBicycle3 = 4;
constexpr std::uint16_t kFilterAll = 8;

extern MasterCollection gMasterCollection;
extern ViewCollection gViewCollection;
extern std::int16_t gSortKey;
// The sort key's order reversed (the newest ride first under the date), which choosing the checked
// Sort item again turns on and off.
extern bool gSortReversed;
extern std::uint16_t gBicycleFilter;
extern int gSelectionIndex;  // row of the view collection, -1 for none
extern ParameterRecord gParameters;

// What this run knows of the files the rides and the parameters came from.
struct FileState {
  // False after a ride file that exists could not be read whole, until another is loaded: saving
  // the rides read so far (often none) over it would lose the rest.
  bool rideFileWritable = true;
  // The ride file that is not written could not even be opened: a save says the same as the load.
  bool rideFileUnopened = false;
  // A parameter file that exists but could not be read stays as it is for the whole run.
  bool parameterFileUnreadable = false;
  // The ride file as this run last read or wrote it, to tell whether another program changed it.
  std::string stampedName;
  DosFileStamp stamp;
  // The lock on the current ride file (DosLockFile) that keeps other writers out.
  int lock = 0;
};
extern FileState gFileState;
