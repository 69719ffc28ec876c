/*
 * Opens a ride file by mapping its host path to a DOS path and reading its records, then reads the
 * parameter file in the same directory. Each failure is reported under the host name.
 */
#include "tools/rydatool/ride_source.h"

#include <filesystem>

#include "platform/dos/dos.h"
#include "rides/ride_file_io.h"
#include "rides/ride_format.h"
#include "tools/rydatool/ride_file_names.h"

bool OpenRideSource(const ToolIO& io, const std::string& hostPath, bool missingIsEmpty,
                    RideSource* source) {
  source->hostPath = hostPath;
  const std::optional<std::string> dosPath = HostToDosPath(hostPath);
  if (!dosPath) {
    Complain(io, hostPath + ": the name has characters a ride file name cannot hold");
    return false;
  }
  source->dosPath = *dosPath;
  const RideReadOutcome outcome = ReadRides(source->dosPath, &source->rides);
  // A missing file succeeds only when the caller allows it, and trailingBytes is then left
  // unchanged.
  if (outcome.error == DOSERR_FILE_NOT_FOUND && missingIsEmpty) {
    return true;
  }
  if (outcome.error != DOSERR_OK) {
    Complain(io, hostPath + ": cannot be read: " + ReadFailureReason(outcome.error));
    return false;
  }
  source->trailingBytes = outcome.trailingBytes;
  return true;
}

bool ParametersBeside(const ToolIO& io, const RideSource& source, ParameterRecord* parameters) {
  *parameters = StartParameters();
  int error = DOSERR_OK;
  // Every outcome except kUnreadable succeeds, so StartParameters is loaded first to cover a
  // missing file.
  if (ReadParameterRecord(ParameterFileBeside(source.dosPath).c_str(), parameters, &error) ==
      ParameterRead::kUnreadable) {
    // The message names the host path, built from the ride file's host directory, not the DOS
    // path.
    const std::filesystem::path host =
        std::filesystem::path(source.hostPath).parent_path() / kParameterFileName;
    Complain(io, host.string() + ": cannot be read: " + ReadFailureReason(error));
    return false;
  }
  return true;
}
