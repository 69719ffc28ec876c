/*
 * Moves gParameters and the rides of gMasterCollection to and from their files, showing message
 * boxes owned by gFileMessageOwner. A load reads every record into a local vector before it
 * appends copies, so a failed read adds nothing. A save lends SaveRides pointers into
 * gMasterCollection and turns the outcome into one of two messages.
 */
#include "rides/ride_files.h"

#include <memory>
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

// Tells the user what a failed save left in the files.
void ReportSaveFailure(int dosError, const DosReplaceResult& result) {
  const std::string name = gParameters.rideFileName;
  std::string text;
  // replaced means the new contents took the file's name but the disk did not confirm them;
  // backupChanged decides whether the backup clause is added.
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

bool MakeProgramDirectoryCurrent() {
  const std::string& dir = gProgramDirectory;
  if (dir.size() >= 2 && dir[1] == ':') {
    // Setting bit 0x20 lowers an ASCII letter, so a directory starting with "C:" gives 'c' and
    // drive index 2.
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
  ReadParameterRecord(kParameterFileName, &gParameters);
}

void WriteParameterFile() {
  MakeProgramDirectoryCurrent();
  SaveParameterRecord(kParameterFileName, gParameters);
}

void LoadRideFile() {
  const std::string name = gParameters.rideFileName;
  if (!name.empty()) {
    RemoveStaleTemporariesBeside(name.c_str());
  }
  std::vector<RideRecord> rides;
  // An empty name or any nonzero ReadRides result reports the name and leaves gMasterCollection as
  // it was.
  if (name.empty() || ReadRides(name.c_str(), &rides) != 0) {
    ReportBadFileName();
    return;
  }
  // Appends after whatever the collection already holds; nothing is cleared first.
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
  // These pointers are borrowed and stay valid only while gMasterCollection is not changed during
  // the save.
  std::vector<const RideRecord*> rides;
  rides.reserve(static_cast<std::size_t>(gMasterCollection.size()));
  for (const auto& ride : gMasterCollection) {
    rides.push_back(ride.get());
  }
  const RideSaveOutcome outcome = SaveRides(name, rides);
  if (outcome.error == DOSERR_OK) {
    return true;
  }
  // The short bad-name message appears only when nothing was written; any other failure explains
  // what the file and its backup now hold.
  if (!outcome.written && IsBadNameError(outcome.error)) {
    ReportBadFileName();
  } else {
    ReportSaveFailure(outcome.error, outcome.replace);
  }
  return false;
}
