/*
 * Turns one file's activities into ride records, leaves out those with findings, and matches the
 * rest against a count of existing rides keyed by date, tenths of a mile and minutes. AddExisting
 * fills those counts before Read runs. Each Read uses up one count per duplicate it finds, and
 * gives the counts back when the file turns out to have faults.
 */
#include "import/ride_import.h"

#include <cmath>

#include "import/activity.h"
#include "import/activity_rides.h"
#include "import/plausible_ride.h"
#include "rides/real48.h"

RideImport::RideImport(std::vector<std::string> bicycleNames, std::optional<std::string> chosen)
    : names_(std::move(bicycleNames)), chosen_(std::move(chosen)) {}

RideImport::Key RideImport::KeyOf(const RideRecord& ride) {
  // Copies, since the record's packed fields cannot be bound to references.
  const std::uint32_t date = ride.date;
  const std::int16_t minutes = ride.time;
  // Distance is keyed in whole tenths, so rides that differ only below a tenth compare equal. For
  // example, 12.34 and 12.26 miles both key as 123.
  const auto tenths = static_cast<long long>(std::nearbyint(Real48ToExtended(ride.distance) * 10));
  return {date, tenths, minutes};
}

void RideImport::AddExisting(const RideRecord& ride) {
  // A count rather than a set lets two equal existing rides absorb two equal imported rides.
  ++unmatched_[KeyOf(ride)];
}

FileImport RideImport::Read(const std::string& content) {
  ImportResult result = ReadActivities(content);
  FileImport file;
  file.faults = std::move(result.faults);
  file.others = result.otherActivities;
  file.unknownKind = result.unknownKind;
  std::vector<Key> matched;
  for (const Activity& activity : result.activities) {
    const ActivityRide made = MakeRide(activity, RideBicycle(activity, names_, chosen_));
    if (!made.ride) {
      file.faults.push_back(activity.where + ": " + made.fault);
      continue;
    }
    const std::vector<std::string> findings = RideFindings(*made.ride);
    if (!findings.empty()) {
      std::string text = activity.where + ": ";
      for (std::size_t i = 0; i < findings.size(); ++i) {
        text += (i == 0 ? "" : "; ") + findings[i];
      }
      file.leftOut.push_back(text);
      continue;
    }
    const Key key = KeyOf(*made.ride);
    auto there = unmatched_.find(key);
    // A count of zero means each equal existing ride was already matched by an earlier imported
    // ride, so this one is added. Added rides never raise a count.
    if (there != unmatched_.end() && there->second > 0) {
      --there->second;
      matched.push_back(key);
      ++file.duplicates;
    } else {
      file.rides.push_back(*made.ride);
    }
  }
  // A fault discards the whole file, so the counts it used up are restored; otherwise a later file
  // would see those rides as already matched.
  if (!file.faults.empty()) {
    for (const Key& key : matched) {
      ++unmatched_[key];
    }
    file.rides.clear();
    file.duplicates = 0;
  }
  return file;
}
