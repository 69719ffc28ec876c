#include <fstream>
#include <sstream>

#include "import/activity_rides.h"
#include "import/ride_import.h"
#include "import/text_1252.h"
#include "platform/dos/codepage.h"
#include "platform/kernel/instance.h"
#include "rides/real48.h"
#include "rides/ride_file_io.h"
#include "rides/ride_format.h"
#include "tools/rydatool/commands.h"
#include "tools/rydatool/options.h"
#include "tools/rydatool/ride_source.h"
#include "tools/rydatool/ride_values_text.h"

namespace {

constexpr const char kUsage[] =
    "usage: rydatool import RIDEFILE FILE... [--bicycle NAME] [--dry-run]\n"
    "\n"
    "Adds one ride to RIDEFILE for every cycling activity in each FILE, known by its content:\n"
    "  CSV  rydatool's own export, or a ride-sharing service's activity export (Activity Date,\n"
    "       Activity Type, Distance in km, Moving Time or Elapsed Time in seconds, Activity\n"
    "       Gear, Activity Name); only ride activities are taken\n"
    "  GPX  1.0 and 1.1 tracks: the distance over the track points, the time from the first\n"
    "       to the last, the track's name as route\n"
    "  TCX  Biking activities, their laps' distances and times summed\n"
    "  FIT  activity files: each cycling session's start, distance and timer time; without\n"
    "       sessions, the laps together, else the records from the first to the last\n"
    "The ride's date is the activity's local date and its speed is derived as the ride dialog\n"
    "derives it. The bicycle is NAME, else the activity's gear when it is one of the three\n"
    "names in the rdparams.db beside RIDEFILE, else the first of them; rides of our own CSV\n"
    "keep theirs. A ride already in the file (same date, distance to 0.1 mile and time) is\n"
    "skipped, each ride of the file matching one imported ride; a ride that check would report\n"
    "(out of range, 50,000 miles in a minute) is left out and named. When any FILE cannot be\n"
    "read, nothing is written. The previous RIDEFILE is kept in its .bak file. RIDEFILE is not\n"
    "written while ryda runs.\n"
    "  --dry-run  show what would be added and write nothing\n"
    "Exit status 0 when done, 1 for a problem with a file, 2 for wrong arguments.\n";

std::optional<std::string> ReadHostFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) {
    return std::nullopt;
  }
  return content.str();
}

// Refuses while ryda runs; holding the lock ourselves keeps it from starting until we are done.
bool MayWrite(const ToolIO& io, const std::string& rideFile) {
  std::string why;
  switch (KernelInstanceState("Ryda", &why)) {
    case InstanceState::kFirst:
      return true;
    case InstanceState::kAnotherRuns:
      Complain(io, rideFile +
                       ": not written, because ryda is running and may save over it; close ryda "
                       "and import again");
      return false;
    case InstanceState::kUnknown:
      Complain(io, rideFile + ": not written, because it cannot be told whether ryda is running (" +
                       why + ")");
      return false;
  }
  return false;
}

// "1 ride", "2 rides", "1 other activity", "0 other activities".
std::string Count(int count, const std::string& thing) {
  std::string text = std::to_string(count) + " " + thing;
  if (count != 1) {
    text = text.back() == 'y' ? text.substr(0, text.size() - 1) + "ies" : text + "s";
  }
  return text;
}

std::string RideLine(const RideRecord& ride) {
  return IsoRideDate(ride.date) + "  " + AnsiToUtf8(RideText(ride.bicycle, sizeof ride.bicycle)) +
         "  " + FormatRideNumber(Real48ToExtended(ride.distance)) + " mi  " +
         FormatRideTime(ride.time) + "  " + AnsiToUtf8(RideText(ride.route, sizeof ride.route));
}

}  // namespace

int ImportCommand(const std::vector<std::string>& args, const ToolIO& io) {
  const ParsedOptions options = ParseOptions(args, {"--bicycle"}, {"--dry-run"});
  if (options.help) {
    io.out << kUsage;
    return kExitDone;
  }
  if (!options.error.empty() || options.plain.size() < 2) {
    return UsageError(io,
                      options.error.empty()
                          ? "import takes a ride file and at least one file to read"
                          : options.error,
                      kUsage);
  }
  const bool dryRun = options.flags.count("--dry-run") != 0;
  const std::string& rideFile = options.plain[0];
  if (!dryRun && !MayWrite(io, rideFile)) {
    return kExitInputProblem;
  }
  RideSource source;
  if (!OpenRideSource(io, rideFile, true, &source)) {
    return kExitInputProblem;
  }
  const std::vector<std::string> names = BicycleNames(ParametersBeside(source.dosPath));
  std::optional<std::string> chosen;
  if (const std::optional<std::string> wanted = options.Value("--bicycle")) {
    chosen = MatchingBicycle(Utf8To1252(*wanted), names);
    if (!chosen) {
      Complain(io, "--bicycle " + *wanted + " is none of the bicycles " + AnsiToUtf8(names[0]) +
                       ", " + AnsiToUtf8(names[1]) + " and " + AnsiToUtf8(names[2]));
      return kExitUsage;
    }
  }

  RideImport import(names, chosen);
  for (const RideRecord& ride : source.rides) {
    import.AddExisting(ride);
  }
  std::vector<RideRecord> added;
  int duplicates = 0, others = 0, leftOut = 0;
  bool faulty = false;
  for (std::size_t i = 1; i < options.plain.size(); ++i) {
    const std::string& path = options.plain[i];
    const std::optional<std::string> content = ReadHostFile(path);
    if (!content) {
      Complain(io, path + ": cannot be read");
      faulty = true;
      continue;
    }
    const FileImport file = import.Read(*content);
    for (const std::string& fault : file.faults) {
      Complain(io, path + ": " + fault);
      faulty = true;
    }
    for (const std::string& why : file.leftOut) {
      Complain(io, path + ": " + why + "; left out");
    }
    others += file.others;
    duplicates += file.duplicates;
    leftOut += static_cast<int>(file.leftOut.size());
    added.insert(added.end(), file.rides.begin(), file.rides.end());
  }
  if (faulty) {
    Complain(io, rideFile + ": nothing was added");
    return kExitInputProblem;
  }
  if (dryRun) {
    for (const RideRecord& ride : added) {
      io.out << "would add  " << RideLine(ride) << "\n";
    }
  }
  const auto summary = [&](const char* verb) {
    io.out << rideFile << ": " << verb << " " << Count(static_cast<int>(added.size()), "ride")
           << "; skipped " << duplicates << " already there, " << leftOut
           << " that no ride can be and " << Count(others, "other activity") << "\n";
  };
  if (dryRun || added.empty()) {
    summary(dryRun ? "would add" : "added");
    return kExitDone;
  }
  if (source.trailingBytes != 0) {
    Complain(io, rideFile +
                     ": the partial record at its end is left out, as ryda leaves it out; "
                     "the .bak file keeps it");
  }
  std::vector<const RideRecord*> all;
  all.reserve(source.rides.size() + added.size());
  for (const RideRecord& ride : source.rides) {
    all.push_back(&ride);
  }
  for (const RideRecord& ride : added) {
    all.push_back(&ride);
  }
  const RideSaveOutcome outcome = SaveRides(source.dosPath, all);
  if (outcome.error == DOSERR_OK) {
    summary("added");
    return kExitDone;
  }
  const std::string reason = SaveFailureReason(outcome.error);
  if (outcome.replace.replaced) {
    Complain(io, rideFile + " was written, but the disk did not confirm it: " + reason +
                     "; it holds the new rides, but a power failure now could undo that");
  } else {
    Complain(io, rideFile + " could not be written: " + reason + "; " +
                     (outcome.replace.backupChanged
                          ? "the file is unchanged, and its backup now holds the same rides"
                          : "the file and its backup are unchanged"));
  }
  return kExitInputProblem;
}
