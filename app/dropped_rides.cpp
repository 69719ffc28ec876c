/*
 * Imports the files dropped on the main window into the ride log. One RideImport is given the
 * bicycle names and every ride already in gMasterCollection, and each path is then read whole and
 * handed to it. Files that cannot be read, are of an unknown kind or have faults become troubles
 * and add nothing, while the accepted rides are copied into new records appended to the master
 * collection. The counts and troubles are finally joined into the one sentence of the result's
 * message.
 */
#include "app/dropped_rides.h"

#include <memory>

#include "import/activity_rides.h"
#include "import/ride_import.h"
#include "platform/dos/dos.h"
#include "platform/dos/whole_file.h"
#include "rides/ride_file_io.h"
#include "rides/ride_state.h"

namespace {

// A message box stays readable: beyond this many, troubles are counted, not named.
constexpr int kMostNamed = 6;

// Rides(1) gives "1 ride", Rides(3) gives "3 rides".
std::string Rides(int count) {
  return count == 1 ? "1 ride" : std::to_string(count) + " rides";
}

}  // namespace

DroppedRides AddDroppedRides(const std::vector<std::string>& dosPaths) {
  // The log's rides are registered before any file is read, so that Read can compare each file
  // against them; the matches come back as file.duplicates.
  RideImport import(BicycleNames(gParameters));
  for (const auto& ride : gMasterCollection) {
    import.AddExisting(*ride);
  }
  DroppedRides result;
  int duplicates = 0, others = 0;
  std::vector<std::string> troubles;
  for (const std::string& path : dosPaths) {
    const std::string name(DosFileName(path));
    std::string content;
    const int error = DosReadFile(path.c_str(), &content);
    // The reason comes from SaveFailureReason even though this is a read.
    if (error != DOSERR_OK) {
      troubles.push_back(name + " cannot be read (" + SaveFailureReason(error) + ")");
      continue;
    }
    const FileImport file = import.Read(content);
    if (file.unknownKind) {
      troubles.push_back(name + " is not a ride file");
      continue;
    }
    // Only the first fault is named, and a file with any fault adds none of its rides.
    if (!file.faults.empty()) {
      troubles.push_back(name + " was not imported: " + file.faults.front());
      continue;
    }
    // Rides that were left out are named, but the file's other rides are still added.
    for (const std::string& why : file.leftOut) {
      troubles.push_back(name + ", " + why + ": left out");
    }
    gMasterCollection.Reserve(file.rides.size());
    for (const RideRecord& ride : file.rides) {
      gMasterCollection.Append(std::make_unique<RideRecord>(ride));
    }
    result.added += static_cast<int>(file.rides.size());
    duplicates += file.duplicates;
    others += file.others;
  }
  // Only troubles set the flag; duplicates and activities that are not rides do not.
  result.trouble = !troubles.empty();
  std::string& text = result.message;
  // With 3 rides added, 1 duplicate and 2 others, the text becomes "3 rides added; 1 was already
  // in the log; 2 activities were not a ride."
  text = result.added == 0 ? "No ride added" : Rides(result.added) + " added";
  if (duplicates > 0) {
    text += duplicates == 1 ? "; 1 was already in the log"
                            : "; " + std::to_string(duplicates) + " were already in the log";
  }
  if (others > 0) {
    text += "; " + std::to_string(others) + (others == 1 ? " activity was" : " activities were") +
            " not a ride";
  }
  // With 8 troubles, the first six are named and then "; and 2 more files or rides with trouble"
  // follows.
  for (std::size_t i = 0; i < troubles.size(); ++i) {
    if (static_cast<int>(i) == kMostNamed) {
      text += "; and " + std::to_string(troubles.size() - i) + " more files or rides with trouble";
      break;
    }
    text += "; " + troubles[i];
  }
  text += ".";
  return result;
}
