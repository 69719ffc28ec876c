/*
 * Reads and writes the parameter file and the ride file, and reports each failure in a message box
 * owned by gFileMessageOwner. LoadRideFile locks the ride file and reads it into
 * gMasterCollection. It also records in gFileState whether a later save may write the file and
 * which stamp the file had. SaveRideFile checks those flags, asks before replacing a file that
 * changed since that stamp, writes the master collection and takes the new stamp.
 * WriteParameterFile writes nothing once the parameter file could not be read, and
 * RideFileHoldsTheRides compares the file on disk with memory record by record.
 */
#include "app/ride_files.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "app/string_ids.h"
#include "framework/texts.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/ride_file_io.h"
#include "rides/ride_state.h"

// Made current before the parameter file is written, because kParameterFileName is used as a name
// relative to the current directory.
std::string gProgramDirectory;
// The owner window of every message box shown here.
HWND gFileMessageOwner = nullptr;

namespace {

void ReportBadFileName() {
  const std::string text = FormatText(IDS_INVALID_FILE_NAME, {gParameters.rideFileName});
  MessageBox(gFileMessageOwner, text.c_str(), LoadText(IDS_BAD_FILE_NAME).c_str(),
             MB_OK | MB_ICONEXCLAMATION);
}

void ReportUnreadableRideFile(int dosError) {
  const std::string text =
      FormatText(IDS_RIDE_FILE_NOT_READ, {gParameters.rideFileName, ReadFailureReason(dosError)});
  MessageBox(gFileMessageOwner, text.c_str(), LoadText(IDS_FILE_NOT_READ).c_str(),
             MB_OK | MB_ICONEXCLAMATION);
}

void ReportRideFileKeptAsItIs() {
  const std::string text = FormatText(IDS_RIDE_FILE_KEPT, {gParameters.rideFileName});
  MessageBox(gFileMessageOwner, text.c_str(), LoadText(IDS_SAVE_FAILED).c_str(),
             MB_OK | MB_ICONEXCLAMATION);
}

void ReportUnlockedRideFile(const std::string& name) {
  char lockName[4096];
  if (DosLockFileName(name.c_str(), lockName, sizeof lockName) != DOSERR_OK) {
    lockName[0] = '\0';
  }
  const std::string text = FormatText(IDS_LOCK_FILE_UNUSABLE, {name, lockName});
  MessageBox(gFileMessageOwner, text.c_str(), LoadText(IDS_FILE_NOT_LOCKED).c_str(),
             MB_OK | MB_ICONEXCLAMATION);
}

// Tells the user what a failed save left in the files.
void ReportSaveFailure(int dosError, const DosReplaceResult& result) {
  // replaced tells whether the ride file was written and backupChanged whether the backup was;
  // each of the four combinations has its own text.
  const UINT message =
      result.replaced
          ? (result.backupChanged ? IDS_WRITTEN_UNCONFIRMED_BACKUP : IDS_WRITTEN_UNCONFIRMED)
          : (result.backupChanged ? IDS_NOT_SAVED_BACKUP_SAME : IDS_NOT_SAVED);
  const std::string text =
      FormatText(message, {gParameters.rideFileName, SaveFailureReason(dosError)});
  MessageBox(gFileMessageOwner, text.c_str(), LoadText(IDS_SAVE_FAILED).c_str(),
             MB_OK | MB_ICONEXCLAMATION);
}

// Takes the lock on the ride file that keeps other writers (rydatool) out while it is ours. One
// that holds it now is likely a short import, so it is given a few seconds.
int LockRideFile(const std::string& name) {
  // 50 tries with a 60 ms pause give another writer about 3 seconds.
  constexpr int kTries = 50;
  constexpr auto kPause = std::chrono::milliseconds(60);
  int error = DOSERR_OK;
  for (int i = 0; i < kTries; ++i) {
    error = DosLockFile(name.c_str(), &gFileState.lock);
    // Success or any other error ends the loop at once. Only a sharing violation is retried, and
    // after the last try it is returned.
    if (error != DOSERR_SHARING_VIOLATION) {
      break;
    }
    std::this_thread::sleep_for(kPause);
  }
  return error;
}

// Whether the ride file may be written: it is still the one this run read or wrote, or the rider
// agrees to replace the other program's version. *changed tells that it was not.
bool MayReplace(const std::string& name, bool* changed) {
  *changed = false;
  // A file that this run has not read or written has no stamp to compare, so writing goes ahead.
  if (gFileState.stampedName != name) {
    return true;
  }
  DosFileStamp now;
  // A stamp that cannot be read, is unchanged, or shows the file gone lets the save go on.
  if (DosGetFileStampByName(name.c_str(), &now) != DOSERR_OK || now == gFileState.stamp ||
      !now.exists) {
    return true;
  }
  *changed = true;
  // The other version is kept where no later save moves it, before the rider is asked.
  std::string kept;
  if (const int error = KeepOtherVersion(name, &kept); error != DOSERR_OK) {
    // The empty result means nothing was replaced and the backup did not change, so IDS_NOT_SAVED
    // is shown.
    ReportSaveFailure(error, DosReplaceResult());
    return false;
  }
  const std::string question = FormatText(IDS_REPLACE_CHANGED_FILE, {name, kept});
  if (MessageBox(gFileMessageOwner, question.c_str(), LoadText(IDS_FILE_CHANGED).c_str(),
                 MB_YESNO | MB_ICONQUESTION) == IDYES) {
    return true;
  }
  // The ride file itself still holds it.
  DosDelete(kept.c_str());
  return false;
}

bool MakeProgramDirectoryCurrent() {
  const std::string& dir = gProgramDirectory;
  // For "C:\RYDA", 'C' | 0x20 is 'c', and 'c' - 'a' gives drive number 2.
  if (dir.size() >= 2 && dir[1] == ':') {
    char letter = static_cast<char>(dir[0] | 0x20);
    if (DosSetDrive(letter - 'a') != DOSERR_OK) {
      return false;
    }
  }
  return DosChangeDir(dir.c_str()) == DOSERR_OK;
}

}  // namespace

void ReadParameterFile() {
  // Temporary files left beside the parameter file are removed before it is read.
  RemoveStaleTemporariesBeside(kParameterFileName);
  int error = DOSERR_OK;
  // Only kUnreadable sets the flag; any other result leaves later writes allowed.
  gFileState.parameterFileUnreadable =
      ReadParameterRecord(kParameterFileName, &gParameters, &error) == ParameterRead::kUnreadable;
  if (gFileState.parameterFileUnreadable) {
    const std::string text =
        FormatText(IDS_PARAMETER_FILE_NOT_READ, {kParameterFileName, ReadFailureReason(error)});
    MessageBox(gFileMessageOwner, text.c_str(), LoadText(IDS_FILE_NOT_READ).c_str(),
               MB_OK | MB_ICONEXCLAMATION);
  }
}

void WriteParameterFile() {
  if (gFileState.parameterFileUnreadable) {
    return;
  }
  // Makes the relative parameter file name refer to the file in gProgramDirectory.
  MakeProgramDirectoryCurrent();
  SaveParameterRecord(kParameterFileName, gParameters);
}

void LoadRideFile() {
  const std::string name = gParameters.rideFileName;
  // The previous file's lock and stamp are dropped first, so a failed load leaves neither behind.
  DosUnlockFile(gFileState.lock);
  gFileState.lock = 0;
  gFileState.stampedName.clear();
  std::vector<RideRecord> rides;
  RideReadOutcome outcome;
  // An empty name takes no lock and is treated as a file not found, which is not opened and so
  // leads to the bad-name report.
  const int lockError = name.empty() ? DOSERR_OK : LockRideFile(name);
  if (name.empty()) {
    outcome.error = DOSERR_FILE_NOT_FOUND;
  } else if (lockError == DOSERR_SHARING_VIOLATION) {
    outcome.error = DOSERR_SHARING_VIOLATION;
    outcome.opened = true;
  } else {
    RemoveStaleTemporariesBeside(name.c_str());
    outcome = ReadRides(name, &rides);
  }
  // Only a file that is not there may be made anew by a save.
  gFileState.rideFileWritable = outcome.error == DOSERR_OK || IsBadNameError(outcome.error);
  // When a save is refused, this flag chooses between the bad-name and the "kept as it is"
  // messages.
  gFileState.rideFileUnopened = !outcome.opened;
  if (gFileState.rideFileWritable) {
    gFileState.stampedName = name;
    gFileState.stamp = outcome.stamp;
  }
  if (outcome.error != DOSERR_OK) {
    if (outcome.opened) {
      ReportUnreadableRideFile(outcome.error);
    } else {
      ReportBadFileName();
    }
  }
  // A lock violation is reported only for a file that may be written, and after any read report.
  if (lockError == DOSERR_LOCK_VIOLATION && gFileState.rideFileWritable) {
    ReportUnlockedRideFile(name);
  }
  // A failed read adds no rides, so the collection keeps whatever it held.
  if (outcome.error != DOSERR_OK) {
    return;
  }
  gMasterCollection.Reserve(rides.size());
  for (const RideRecord& ride : rides) {
    gMasterCollection.Append(std::make_unique<RideRecord>(ride));
  }
}

bool SaveRideFile() {
  const std::string name = gParameters.rideFileName;
  if (name.empty()) {
    ReportBadFileName();
    return false;
  }
  // A file that failed to load is never written over.
  if (!gFileState.rideFileWritable) {
    if (gFileState.rideFileUnopened) {
      ReportBadFileName();
    } else {
      ReportRideFileKeptAsItIs();
    }
    return false;
  }
  // The pointers follow the master collection's order.
  std::vector<const RideRecord*> rides;
  rides.reserve(static_cast<std::size_t>(gMasterCollection.size()));
  for (const auto& ride : gMasterCollection) {
    rides.push_back(ride.get());
  }
  bool changed = false;
  if (!MayReplace(name, &changed)) {
    return false;
  }
  const RideSaveOutcome outcome = SaveRides(name, rides, changed);
  // The stamp follows every replaced file, even when an error came later, so that the next
  // MayReplace compares against what this run wrote.
  if (outcome.replace.replaced) {
    gFileState.stampedName = name;
    gFileState.stamp = outcome.stamp;
  }
  if (outcome.error == DOSERR_OK) {
    return true;
  }
  // A bad name with nothing written gets the bad-name message; every other failure gets the report
  // of what the files now hold.
  if (!outcome.written && IsBadNameError(outcome.error)) {
    ReportBadFileName();
  } else {
    ReportSaveFailure(outcome.error, outcome.replace);
  }
  return false;
}

// Reads the ride file again. The rides must match in count, and then byte for byte in the
// collection's order; any read error gives false.
bool RideFileHoldsTheRides() {
  std::vector<RideRecord> onDisk;
  if (ReadRides(gParameters.rideFileName, &onDisk).error != DOSERR_OK ||
      onDisk.size() != static_cast<std::size_t>(gMasterCollection.size())) {
    return false;
  }
  std::size_t i = 0;
  for (const auto& ride : gMasterCollection) {
    if (std::memcmp(ride.get(), &onDisk[i++], sizeof(RideRecord)) != 0) {
      return false;
    }
  }
  return true;
}
