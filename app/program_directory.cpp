#include "app/program_directory.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/whole_file.h"
#include "rides/parameter_record.h"
#include "rides/ride_file_io.h"

namespace {

// Larger distribution files are not ours: the shipped ride file is a few kilobytes.
constexpr long kMaxShippedBytes = 16L << 20;

bool ReadWhole(const std::string& path, std::string* bytes) {
  bool overLimit = false;
  return DosReadFile(path.c_str(), bytes, kMaxShippedBytes, &overLimit) == DOSERR_OK && !overLimit;
}

// Writes `bytes` whole under `target`, which keeps its file if it has one; true when the file of
// that name is there afterwards.
bool PutWhenMissing(const std::string& target, const std::string& bytes) {
  DosWriteOptions options;
  options.keepExisting = true;
  const int error =
      DosWriteFile(target.c_str(), bytes.data(), static_cast<unsigned>(bytes.size()), options);
  return error == DOSERR_OK || error == DOSERR_FILE_EXISTS;
}

}  // namespace

int PrepareSharedProgramDirectory(const std::string& directory) {
  char shared[260];
  if (DosGetSharedDataDir(shared, sizeof shared) == 0) {
    return DOSERR_OK;
  }
  const std::string parameterFile = directory + "\\" + kParameterFileName;
  DosHandle existing = -1;
  if (DosOpen(parameterFile.c_str(), DOS_READ, &existing) == DOSERR_OK) {
    DosClose(existing);
    return DOSERR_OK;
  }
  const int made = DosMakeDir(directory.c_str());
  std::string parameters;
  if (!ReadWhole(std::string(shared) + "\\" + kParameterFileName, &parameters) ||
      parameters.size() < kParameterRecordSize) {
    return made;
  }
  ParameterRecord record;
  std::memcpy(&record, parameters.data(), sizeof record);
  // The ride file keeps the name it has in the distribution, as an installer's copy does.
  const std::string source =
      std::string(shared) + "\\" + std::string(DosFileName(record.rideFileName.Text()));
  DosFindData found;
  if (DosFileName(source).empty() ||
      DosFindFirst(source.c_str(), DOS_ATTR_NORMAL, &found) != DOSERR_OK) {
    return made;
  }
  const std::string rideFile = found.name;
  DosFindClose(&found);
  std::string rides;
  // The parameter file comes last: without its ride file it would name a missing file.
  if (!ReadWhole(source, &rides) || !PutWhenMissing(directory + "\\" + rideFile, rides)) {
    return made;
  }
  PlaceRideFileIn(&record, directory);
  PutWhenMissing(parameterFile, std::string(reinterpret_cast<const char*>(&record), sizeof record));
  return made;
}
