#include "app/ride_files.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/ride_file_io.h"
#include "rides/ride_state.h"

std::string gProgramDirectory;
HWND gFileMessageOwner = nullptr;

namespace {

void ReportBadFileName() {
  std::string text = std::string(gParameters.rideFileName) + " is an invalid file name.";
  MessageBox(gFileMessageOwner, text.c_str(), "Bad File Name", MB_OK | MB_ICONEXCLAMATION);
}

void ReportUnreadableRideFile(int dosError) {
  const std::string name = gParameters.rideFileName;
  const std::string text = name + " cannot be read: " + ReadFailureReason(dosError) +
                           ". No ride of it is shown, and Ryda will not save over it; choose a "
                           "ride file with Load to go on.";
  MessageBox(gFileMessageOwner, text.c_str(), "File Not Read", MB_OK | MB_ICONEXCLAMATION);
}

void ReportRideFileKeptAsItIs() {
  const std::string name = gParameters.rideFileName;
  const std::string text = name +
                           " was not saved: it could not be read when it was loaded, and saving "
                           "would write over the rides it holds. Choose a ride file with Load.";
  MessageBox(gFileMessageOwner, text.c_str(), "Save Failed", MB_OK | MB_ICONEXCLAMATION);
}

void ReportUnlockedRideFile(const std::string& name) {
  char lockName[4096];
  if (DosLockFileName(name.c_str(), lockName, sizeof lockName) != DOSERR_OK) {
    lockName[0] = '\0';
  }
  const std::string text = "Ryda cannot keep other programs from changing " + name +
                           ": its lock file " + lockName +
                           " is a link, a directory or a file Ryda cannot open. Ryda goes on, and "
                           "asks before it saves over changes another program made.";
  MessageBox(gFileMessageOwner, text.c_str(), "File Not Locked", MB_OK | MB_ICONEXCLAMATION);
}

// Tells the user what a failed save left in the files.
void ReportSaveFailure(int dosError, const DosReplaceResult& result) {
  const std::string name = gParameters.rideFileName;
  std::string text;
  if (result.replaced) {
    text = name + " was written, but the disk did not confirm it: " + SaveFailureReason(dosError) +
           ". The file holds the rides in memory" +
           (result.backupChanged ? " and its backup the previous version" : "") +
           ", but a power failure now could undo that. Save again to make sure.";
  } else {
    text = name + " could not be saved: " + SaveFailureReason(dosError) +
           ". The rides are still in memory; " +
           (result.backupChanged
                ? "the file is unchanged, and its backup now holds the same rides as the file."
                : "the file and its backup are unchanged.");
  }
  MessageBox(gFileMessageOwner, text.c_str(), "Save Failed", MB_OK | MB_ICONEXCLAMATION);
}

// Takes the lock on the ride file that keeps other writers (rydatool) out while it is ours. One
// that holds it now is likely a short import, so it is given a few seconds.
int LockRideFile(const std::string& name) {
  constexpr int kTries = 50;
  constexpr auto kPause = std::chrono::milliseconds(60);
  int error = DOSERR_OK;
  for (int i = 0; i < kTries; ++i) {
    error = DosLockFile(name.c_str(), &gFileState.lock);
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
  if (gFileState.stampedName != name) {
    return true;
  }
  DosFileStamp now;
  if (DosGetFileStampByName(name.c_str(), &now) != DOSERR_OK || now == gFileState.stamp ||
      !now.exists) {
    return true;
  }
  *changed = true;
  // The other version is kept where no later save moves it, before the rider is asked.
  std::string kept;
  if (const int error = KeepOtherVersion(name, &kept); error != DOSERR_OK) {
    ReportSaveFailure(error, DosReplaceResult());
    return false;
  }
  const std::string question = name +
                               " was changed by another program since it was read. Replace it "
                               "with the rides shown here? The other version is kept as " +
                               kept + ".";
  if (MessageBox(gFileMessageOwner, question.c_str(), "File Changed", MB_YESNO | MB_ICONQUESTION) ==
      IDYES) {
    return true;
  }
  // The ride file itself still holds it.
  DosDelete(kept.c_str());
  return false;
}

bool MakeProgramDirectoryCurrent() {
  const std::string& dir = gProgramDirectory;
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
  RemoveStaleTemporariesBeside(kParameterFileName);
  int error = DOSERR_OK;
  gFileState.parameterFileUnreadable =
      ReadParameterRecord(kParameterFileName, &gParameters, &error) == ParameterRead::kUnreadable;
  if (gFileState.parameterFileUnreadable) {
    const std::string text = std::string(kParameterFileName) +
                             " cannot be read: " + ReadFailureReason(error) +
                             ". Ryda starts with its first settings and leaves the file as it is "
                             "until it ends.";
    MessageBox(gFileMessageOwner, text.c_str(), "File Not Read", MB_OK | MB_ICONEXCLAMATION);
  }
}

void WriteParameterFile() {
  if (gFileState.parameterFileUnreadable) {
    return;
  }
  MakeProgramDirectoryCurrent();
  SaveParameterRecord(kParameterFileName, gParameters);
}

void LoadRideFile() {
  const std::string name = gParameters.rideFileName;
  DosUnlockFile(gFileState.lock);
  gFileState.lock = 0;
  gFileState.stampedName.clear();
  std::vector<RideRecord> rides;
  RideReadOutcome outcome;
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
  if (lockError == DOSERR_LOCK_VIOLATION && gFileState.rideFileWritable) {
    ReportUnlockedRideFile(name);
  }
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
  if (!gFileState.rideFileWritable) {
    if (gFileState.rideFileUnopened) {
      ReportBadFileName();
    } else {
      ReportRideFileKeptAsItIs();
    }
    return false;
  }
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
  if (outcome.replace.replaced) {
    gFileState.stampedName = name;
    gFileState.stamp = outcome.stamp;
  }
  if (outcome.error == DOSERR_OK) {
    return true;
  }
  if (!outcome.written && IsBadNameError(outcome.error)) {
    ReportBadFileName();
  } else {
    ReportSaveFailure(outcome.error, outcome.replace);
  }
  return false;
}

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
