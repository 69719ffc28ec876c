// Reading and safely replacing ride and parameter files by name, with no reporting: the program
// tells its user in message boxes, the command-line tool on standard error.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "rides/parameter_record.h"
#include "rides/ride_record.h"

// The parameter file name, always in the program directory.
inline constexpr const char kParameterFileName[] = "rdparams.db";

// What a save did, so that the caller can say what the files now hold.
struct RideSaveOutcome {
  int error = DOSERR_OK;
  // The new file was begun beside the file: a failure after it is none of the name's.
  bool written = false;
  DosReplaceResult replace;
  // The new file, once it has taken the ride file's name.
  DosFileStamp stamp;
};

// What reading a ride file found.
struct RideReadOutcome {
  // DOSERR_OK, or the error of opening (opened false) or reading (opened true) the file.
  int error = DOSERR_OK;
  bool opened = false;
  // The bytes of a partial last record, which are left out.
  long trailingBytes = 0;
  // The file as it was read.
  DosFileStamp stamp;
};

// Appends the rides of a ride file in file order. Only the end of the file ends the reading: on
// any error *rides is left as it was.
RideReadOutcome ReadRides(const std::string& dosName, std::vector<RideRecord>* rides);

enum class ParameterRead {
  kRead,        // the file's first 147 bytes, or a zeroed record when it is shorter
  kMissing,     // no such file: *record unchanged
  kUnreadable,  // it exists but cannot be opened or read whole: *record unchanged
};

ParameterRead ReadParameterRecord(const char* dosName, ParameterRecord* record,
                                  int* error = nullptr);

// Replaces the ride file with these rides, the previous contents going to its ".bak" file. A link
// is saved through. The new contents reach the disk before they take the ride file's name, so a
// failure before that leaves the ride file and its backup as they were; a backup is never
// removed. After a failure the disk did not confirm, the next save of the same file leaves the
// backup, which already holds the version before, as it is, unless `otherVersionOnDisk` tells that
// another program has written the file since.
RideSaveOutcome SaveRides(const std::string& dosName, const std::vector<const RideRecord*>& rides,
                          bool otherVersionOnDisk = false);

// Keeps the ride file as it is now (links followed) under a new name beside it that no save
// replaces, the ride file's name with "-1" before its extension, or the first number free:
// "ROAD.RYD" is kept as "ROAD-1.RYD". *kept gets that name.
int KeepOtherVersion(const std::string& dosName, std::string* kept);

// Writes the parameter record to the file (through a link, if it is one), safely; false on a
// failure, which leaves the previous file whole.
bool SaveParameterRecord(const char* dosName, const ParameterRecord& record);

// Removes what interrupted saves left beside the file `dosName` stands for.
void RemoveStaleTemporariesBeside(const std::string& dosName);

// Why a DOS error stopped a save, as a phrase for a message.
std::string SaveFailureReason(int dosError);

// Why a DOS error stopped reading a file, as a phrase for a message.
std::string ReadFailureReason(int dosError);

// Errors that mean the name itself leads nowhere, as opposed to a disk that refuses the data.
bool IsBadNameError(int dosError);

// The backup name of a ride file: its extension replaced by ".bak", or ".bak" appended when the
// last name part has none.
std::string BackupFileName(const std::string& rideFileName);
