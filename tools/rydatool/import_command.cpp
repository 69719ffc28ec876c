/*
 * Implements rydatool import. Unless --dry-run is given, it takes the ride file's lock against
 * ryda; it then loads the ride file and the rdparams.db beside it and registers every existing
 * ride with a RideImport so that duplicates can be told. Each input file is read and handed to
 * RideImport::Read, which returns its new rides, duplicates, other activities, left-out rides and
 * faults. A fault in any file stops the command before anything is written. Otherwise the old
 * rides, followed by the new ones, are saved together by SaveRides and the outcome is reported.
 */
#include <optional>
#include <string>

#include "import/activity_rides.h"
#include "import/ride_import.h"
#include "import/text_1252.h"
#include "platform/dos/codepage.h"
#include "platform/dos/host_path.h"
#include "platform/dos/messages.h"
#include "rides/real48.h"
#include "rides/ride_file_io.h"
#include "rides/ride_format.h"
#include "tools/rydatool/commands.h"
#include "tools/rydatool/options.h"
#include "tools/rydatool/ride_file_names.h"
#include "tools/rydatool/ride_source.h"
#include "tools/rydatool/ride_values_text.h"

namespace {

// The text of --help, in the host's language.
const char* Usage() {
  return Tr(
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
      "written while ryda has it open.\n"
      "  --dry-run  show what would be added and write nothing\n"
      "Exit status 0 when done, 1 for a problem with a file, 2 for wrong arguments.\n");
}

// The ride file's lock, which ryda holds while the file is its ride file: while we hold it, ryda
// cannot load the file, and we refuse while ryda has it, whatever the environment says.
class RideFileLock {
 public:
  // The handle starts at 0 and is set by DosLockFile in Take. Copying is deleted so that one
  // handle is never unlocked twice.
  RideFileLock() = default;
  RideFileLock(const RideFileLock&) = delete;
  RideFileLock& operator=(const RideFileLock&) = delete;
  // Runs on every return from ImportCommand, the early ones included, so the lock is held until
  // the command ends.
  ~RideFileLock() { DosUnlockFile(lock_); }

  // Returns false, after complaining, only when writing must be refused. A fault that
  // OpenRideSource will report on its own is let through with true.
  bool Take(const ToolIO& io, const std::string& rideFile) {
    const std::optional<std::string> dosPath = HostToDosPath(rideFile);
    if (!dosPath) {
      return true;  // OpenRideSource names the fault
    }
    const int error = DosLockFile(dosPath->c_str(), &lock_);
    // A sharing violation means that the lock is held elsewhere, by ryda or by another rydatool.
    if (error == DOSERR_SHARING_VIOLATION) {
      Complain(io, rideFile +
                       ": not written, because ryda (or another rydatool) is using it and may "
                       "save over it; close ryda and import again");
      return false;
    }
    if (error == DOSERR_LOCK_VIOLATION) {
      // The lock file's DOS name is turned back into a host path for the message; when that name
      // cannot be had, the message says "its lock file" instead.
      char lockName[4096];
      int ignored = DOSERR_OK;
      const std::string lockHost =
          DosLockFileName(dosPath->c_str(), lockName, sizeof lockName) == DOSERR_OK
              ? AnsiToUtf8(DosToHostPath(lockName, &ignored))
              : "its lock file";
      Complain(io, rideFile + ": not written, because its lock file " + lockHost +
                       " is a link, a directory or a file rydatool cannot open, so nothing keeps "
                       "ryda from saving over it meanwhile; remove " +
                       lockHost + " and import again");
      return false;
    }
    // A name that leads nowhere or to no regular file is for OpenRideSource to report.
    if (error != DOSERR_OK && error != DOSERR_ACCESS_DENIED && !IsBadNameError(error)) {
      Complain(io, rideFile + ": not written, because it cannot be locked against ryda (" +
                       ReadFailureReason(error) + ")");
      return false;
    }
    return true;
  }

 private:
  int lock_ = 0;
};

// "1 ride", "2 rides", "1 other activity", "0 other activities".
std::string Count(int count, const std::string& thing) {
  std::string text = std::to_string(count) + " " + thing;
  if (count != 1) {
    text = text.back() == 'y' ? text.substr(0, text.size() - 1) + "ies" : text + "s";
  }
  return text;
}

// One line of the dry-run listing: date, bicycle, distance in miles, time and route, two spaces
// apart, with the texts converted to UTF-8.
std::string RideLine(const RideRecord& ride) {
  return IsoRideDate(ride.date) + "  " + AnsiToUtf8(RideText(ride.bicycle, sizeof ride.bicycle)) +
         "  " + FormatRideNumber(Real48ToExtended(ride.distance)) + " mi  " +
         FormatRideTime(ride.time) + "  " + AnsiToUtf8(RideText(ride.route, sizeof ride.route));
}

}  // namespace

int ImportCommand(const std::vector<std::string>& args, const ToolIO& io) {
  const ParsedOptions options = ParseOptions(args, {"--bicycle"}, {"--dry-run"});
  if (options.help) {
    io.out << Usage();
    return kExitDone;
  }
  // At least two plain arguments are needed: the ride file and one file to read.
  if (!options.error.empty() || options.plain.size() < 2) {
    return UsageError(io,
                      options.error.empty()
                          ? "import takes a ride file and at least one file to read"
                          : options.error,
                      Usage());
  }
  const bool dryRun = options.flags.count("--dry-run") != 0;
  const std::string& rideFile = options.plain[0];
  // The lock is taken before the ride file is read, so ryda cannot load the file and later save
  // over it between this read and the save below. A dry run writes nothing and takes no lock.
  RideFileLock lock;
  if (!dryRun && !lock.Take(io, rideFile)) {
    return kExitInputProblem;
  }
  RideSource source;
  if (!OpenRideSource(io, rideFile, true, &source)) {
    return kExitInputProblem;
  }
  // Leftover temporaries beside the ride file are removed only when this run may write.
  if (!dryRun) {
    RemoveStaleTemporariesBeside(source.dosPath);
  }
  ParameterRecord parameters;
  if (!ParametersBeside(io, source, &parameters)) {
    return kExitInputProblem;
  }
  const std::vector<std::string> names = BicycleNames(parameters);
  std::optional<std::string> chosen;
  // The name is converted to Windows-1252 before matching, the encoding the rdparams.db names are
  // shown to be in by the conversions below. An unknown name is a usage error with status 2.
  if (const std::optional<std::string> wanted = options.Value("--bicycle")) {
    chosen = MatchingBicycle(Utf8To1252(*wanted), names);
    if (!chosen) {
      Complain(io, "--bicycle " + *wanted + " is none of the bicycles " + AnsiToUtf8(names[0]) +
                       ", " + AnsiToUtf8(names[1]) + " and " + AnsiToUtf8(names[2]));
      return kExitUsage;
    }
  }

  // Every ride already in the file is registered, so that Read can count an imported ride matching
  // one of them as a duplicate.
  RideImport import(names, chosen);
  for (const RideRecord& ride : source.rides) {
    import.AddExisting(ride);
  }
  std::vector<RideRecord> added;
  int duplicates = 0, others = 0, leftOut = 0;
  bool faulty = false;
  // Every file is read even after a fault, so that all faults are reported in one run.
  for (std::size_t i = 1; i < options.plain.size(); ++i) {
    const std::string& path = options.plain[i];
    std::string content;
    if (const int error = DosReadHostFile(path, &content); error != DOSERR_OK) {
      Complain(io, path + ": cannot be read: " + ReadFailureReason(error));
      faulty = true;
      continue;
    }
    const FileImport file = import.Read(content);
    for (const std::string& fault : file.faults) {
      Complain(io, path + ": " + fault);
      faulty = true;
    }
    // Left-out rides are named but, unlike faults, do not stop the import.
    for (const std::string& why : file.leftOut) {
      Complain(io, path + ": " + why + "; left out");
    }
    others += file.others;
    duplicates += file.duplicates;
    leftOut += static_cast<int>(file.leftOut.size());
    added.insert(added.end(), file.rides.begin(), file.rides.end());
  }
  // When any file is unreadable or faulty, nothing is written, and the rides from the good files
  // are dropped too.
  if (faulty) {
    Complain(io, rideFile + ": nothing was added");
    return kExitInputProblem;
  }
  // A dry run lists the rides it would add, prints the summary and never saves.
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
  // With nothing to add, the ride file is not rewritten, and the summary reports 0 rides.
  if (dryRun || added.empty()) {
    summary(dryRun ? "would add" : "added");
    return kExitDone;
  }
  // The loaded rides hold only complete records, so the save below drops the partial tail, which
  // the .bak file keeps.
  if (source.trailingBytes != 0) {
    Complain(io, rideFile +
                     ": the partial record at its end is left out, as ryda leaves it out; "
                     "the .bak file keeps it");
  }
  // The pointers into source.rides and added stay valid because neither vector changes after this
  // point. The old rides come first, in file order, then the new ones in the order they were read.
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
  // Three outcomes are told apart: the new file in place but not confirmed by the disk, the file
  // unchanged but its backup rewritten, and both unchanged. All three give status 1.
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
