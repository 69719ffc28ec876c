// Importing files into a collection of rides: each file's activities made into rides as the ride
// dialog makes them, rides that no ride can be left out (the rule of `rydatool check`), and rides
// already there skipped. Rydatool's import and a drop on the ride log both go through here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "rides/ride_record.h"

struct FileImport {
  // What stops the file, each naming where in it; a file with any adds no ride.
  std::vector<std::string> faults;
  // Rides left out, each "where: what is wrong with it".
  std::vector<std::string> leftOut;
  std::vector<RideRecord> rides;  // the rides it adds, in its order
  int duplicates = 0;             // rides skipped as already there
  int others = 0;                 // activities that are not rides (runs, walks)
  bool unknownKind = false;       // none of the kinds of file the readers know
};

class RideImport {
 public:
  // `bicycleNames`: the three of the parameter file; `chosen`: the bicycle every ride gets, else
  // each takes its gear's name when that is one of the three, else the first.
  explicit RideImport(std::vector<std::string> bicycleNames,
                      std::optional<std::string> chosen = std::nullopt);

  // A ride of the collection. Rides count as the same when date, distance to a tenth of a mile and
  // time agree; each ride there is the duplicate of one imported ride at most, so two equal rides
  // of one day both come in once and never again.
  void AddExisting(const RideRecord& ride);

  // The rides of one file's bytes, of any kind the readers know. The rides it adds do not count as
  // there for the files read after it (two files of one commute are two rides); a file with a
  // fault adds nothing and matches nothing.
  FileImport Read(const std::string& content);

 private:
  using Key = std::tuple<std::uint32_t, long long, std::int16_t>;
  static Key KeyOf(const RideRecord& ride);

  std::vector<std::string> names_;
  std::optional<std::string> chosen_;
  std::map<Key, int> unmatched_;  // rides there that no imported ride has matched yet
};
