#include "tools/rydatool/ride_source.h"

#include "platform/dos/dos.h"
#include "rides/ride_file_io.h"
#include "rides/ride_format.h"
#include "tools/rydatool/ride_file_names.h"

namespace {

// The length of the file, or -1 when it cannot be opened.
long DosFileLength(const std::string& dosPath) {
  DosHandle handle;
  if (DosOpen(dosPath.c_str(), DOS_READ, &handle) != DOSERR_OK) {
    return -1;
  }
  long length = -1;
  if (DosSeek(handle, 0, DOS_SEEK_END, &length) != DOSERR_OK) {
    length = -1;
  }
  DosClose(handle);
  return length;
}

}  // namespace

bool OpenRideSource(const ToolIO& io, const std::string& hostPath, bool missingIsEmpty,
                    RideSource* source) {
  source->hostPath = hostPath;
  const std::optional<std::string> dosPath = HostToDosPath(hostPath);
  if (!dosPath) {
    Complain(io, hostPath + ": the name has characters a ride file name cannot hold");
    return false;
  }
  source->dosPath = *dosPath;
  const int error = ReadRides(source->dosPath, &source->rides);
  if (error == DOSERR_FILE_NOT_FOUND && missingIsEmpty) {
    return true;
  }
  if (error != DOSERR_OK) {
    Complain(io, hostPath + ": cannot be read (" + SaveFailureReason(error) + ")");
    return false;
  }
  const long length = DosFileLength(source->dosPath);
  if (length > 0) {
    source->trailingBytes = length % static_cast<long>(kRideRecordSize);
  }
  return true;
}

ParameterRecord ParametersBeside(const std::string& dosPath) {
  ParameterRecord parameters = StartParameters();
  ReadParameterRecord(ParameterFileBeside(dosPath).c_str(), &parameters);
  return parameters;
}
