#include "rides/ride_file_io.h"

#include <cstring>

#include "framework/streams/buf_stream.h"

namespace {

constexpr std::size_t kRideBufferSize = 1024;
constexpr std::size_t kParameterBufferSize = 200;
// Rides move between memory and the stream this many at a time. A block larger than the stream's
// buffer goes straight between the file and the block, so a long ride file takes a few hundred
// read or write calls instead of one per kilobyte.
constexpr std::size_t kRidesPerBlock = 504;  // 65,520 bytes
// Room for the DOS path a link leads to, which can be longer than a name the user typed.
constexpr int kLongPathSize = 4096;

// The ride file whose last replacement the disk did not confirm. Its backup already holds the
// version before it, so saving it again must not move the backup on once more.
std::string& UnconfirmedSave() {
  static std::string name;
  return name;
}

// The file that `name` stands for once symbolic links are followed.
int ResolveLinks(const std::string& name, std::string* resolved) {
  char buffer[kLongPathSize];
  int error = DosResolveLinks(name.c_str(), buffer, sizeof buffer);
  if (error == DOSERR_OK) {
    *resolved = buffer;
  }
  return error;
}

// Writes new contents to a temporary file beside `target` and makes them durable.
template <typename WriteContents>
int WriteTemporary(const std::string& target, std::size_t bufferSize, WriteContents write,
                   std::string* tempName, DosFileStamp* stamp = nullptr) {
  char name[kLongPathSize];
  DosHandle handle;
  int error = DosCreateTemporary(target.c_str(), name, sizeof name, &handle);
  if (error != DOSERR_OK) {
    return error;
  }
  *tempName = name;
  BufStream stream(handle, bufferSize);
  write(stream);
  bool committed = stream.Status() == BufStream::stOk && stream.Commit();
  if (committed && stamp != nullptr) {
    committed = DosGetFileStamp(handle, stamp) == DOSERR_OK;
  }
  bool closed = stream.Close();
  if (!committed || !closed) {
    error = stream.ErrorInfo() != DOSERR_OK ? stream.ErrorInfo() : DOSERR_WRITE_FAULT;
    DosDelete(tempName->c_str());
    return error;
  }
  return DOSERR_OK;
}

}  // namespace

std::string BackupFileName(const std::string& rideFileName) {
  std::size_t nameStart = rideFileName.find_last_of("\\:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = rideFileName.rfind('.');
  if (dot == std::string::npos || dot < nameStart) {
    return rideFileName + ".bak";
  }
  return rideFileName.substr(0, dot) + ".bak";
}

std::string SaveFailureReason(int dosError) {
  switch (dosError) {
    case DOSERR_DISK_FULL:
      return "the disk is full";
    case DOSERR_ACCESS_DENIED:
      return "access is denied (the file or its directory may be read-only)";
    case DOSERR_PATH_NOT_FOUND:
      return "its directory does not exist";
    case DOSERR_WRITE_FAULT:
      return "the disk reported an error";
    default:
      return "DOS error " + std::to_string(dosError);
  }
}

std::string ReadFailureReason(int dosError) {
  switch (dosError) {
    case DOSERR_FILE_NOT_FOUND:
      return "it does not exist";
    case DOSERR_PATH_NOT_FOUND:
      return "its directory does not exist";
    case DOSERR_ACCESS_DENIED:
      return "access is denied, or it is not a regular file";
    case DOSERR_WRITE_FAULT:
      return "the disk reported an error";
    case DOSERR_SHARING_VIOLATION:
      return "another program is changing it";
    default:
      return "DOS error " + std::to_string(dosError);
  }
}

bool IsBadNameError(int dosError) {
  return dosError == DOSERR_FILE_NOT_FOUND || dosError == DOSERR_PATH_NOT_FOUND ||
         dosError == DOSERR_INVALID_DRIVE;
}

void RemoveStaleTemporariesBeside(const std::string& dosName) {
  std::string resolved;
  if (ResolveLinks(dosName, &resolved) == DOSERR_OK) {
    DosRemoveStaleTemporaries(resolved.c_str());
  }
}

RideReadOutcome ReadRides(const std::string& dosName, std::vector<RideRecord>* rides) {
  RideReadOutcome outcome;
  DosHandle handle;
  outcome.error =
      dosName.empty() ? DOSERR_FILE_NOT_FOUND : DosOpen(dosName.c_str(), DOS_READ, &handle);
  if (outcome.error != DOSERR_OK) {
    return outcome;
  }
  outcome.opened = true;
  const std::size_t before = rides->size();
  outcome.error = DosGetFileStamp(handle, &outcome.stamp);
  if (outcome.error == DOSERR_OK) {
    rides->reserve(before + static_cast<std::size_t>(outcome.stamp.size) / sizeof(RideRecord));
  }
  std::vector<unsigned char> block(kRidesPerBlock * sizeof(RideRecord));
  unsigned got = static_cast<unsigned>(block.size());
  while (outcome.error == DOSERR_OK && got == block.size()) {
    outcome.error = DosRead(handle, block.data(), static_cast<unsigned>(block.size()), &got);
    std::size_t at = 0;
    for (; at + sizeof(RideRecord) <= got; at += sizeof(RideRecord)) {
      RideRecord& ride = rides->emplace_back();
      std::memcpy(&ride, block.data() + at, sizeof(RideRecord));
    }
    outcome.trailingBytes = static_cast<long>(got - at);
  }
  DosClose(handle);
  if (outcome.error != DOSERR_OK) {
    rides->resize(before);
    outcome.trailingBytes = 0;
  }
  return outcome;
}

ParameterRead ReadParameterRecord(const char* dosName, ParameterRecord* record, int* error) {
  int unused;
  if (error == nullptr) {
    error = &unused;
  }
  DosHandle handle;
  *error = DosOpen(dosName, DOS_READ, &handle);
  if (*error != DOSERR_OK) {
    return IsBadNameError(*error) ? ParameterRead::kMissing : ParameterRead::kUnreadable;
  }
  ParameterRecord read;
  unsigned got = 0;
  *error = DosRead(handle, &read, sizeof read, &got);
  DosClose(handle);
  if (*error != DOSERR_OK) {
    return ParameterRead::kUnreadable;
  }
  *record = got == sizeof read ? read : ParameterRecord{};
  return ParameterRead::kRead;
}

bool SaveParameterRecord(const char* dosName, const ParameterRecord& record) {
  std::string target, tempName;
  if (ResolveLinks(dosName, &target) != DOSERR_OK) {
    return false;
  }
  DosRemoveStaleTemporaries(target.c_str());
  auto write = [&record](BufStream& s) { s.Write(&record, sizeof record); };
  if (WriteTemporary(target, kParameterBufferSize, write, &tempName) != DOSERR_OK) {
    return false;
  }
  DosReplaceResult result;
  const bool saved =
      DosReplaceFile(tempName.c_str(), target.c_str(), nullptr, &result) == DOSERR_OK;
  if (!saved && !result.replaced) {
    DosDelete(tempName.c_str());
  }
  DosRemoveStaleTemporaries(target.c_str());
  return saved;
}

RideSaveOutcome SaveRides(const std::string& dosName, const std::vector<const RideRecord*>& rides,
                          bool otherVersionOnDisk) {
  RideSaveOutcome outcome;
  // A link is saved through: the new contents and the backup go beside the file it points to.
  std::string target, tempName;
  auto write = [&rides](BufStream& s) {
    std::vector<unsigned char> block(kRidesPerBlock * sizeof(RideRecord));
    std::size_t filled = 0;
    for (const RideRecord* ride : rides) {
      std::memcpy(block.data() + filled, ride, sizeof(RideRecord));
      filled += sizeof(RideRecord);
      if (filled == block.size()) {
        s.Write(block.data(), filled);
        filled = 0;
      }
    }
    s.Write(block.data(), filled);
  };
  outcome.error = ResolveLinks(dosName, &target);
  if (outcome.error == DOSERR_OK) {
    DosRemoveStaleTemporaries(target.c_str());
    outcome.error = WriteTemporary(target, kRideBufferSize, write, &tempName, &outcome.stamp);
  }
  if (outcome.error != DOSERR_OK) {
    return outcome;
  }
  outcome.written = true;
  const bool retry = UnconfirmedSave() == target && !otherVersionOnDisk;
  const std::string backup = BackupFileName(target);
  outcome.error = DosReplaceFile(tempName.c_str(), target.c_str(), retry ? nullptr : backup.c_str(),
                                 &outcome.replace);
  if (outcome.error == DOSERR_OK) {
    if (retry) {
      UnconfirmedSave().clear();
    }
  } else if (outcome.replace.replaced) {
    UnconfirmedSave() = target;
  } else {
    DosDelete(tempName.c_str());
  }
  // A temporary file whose removal failed on the way is given up by now; try once more.
  DosRemoveStaleTemporaries(target.c_str());
  return outcome;
}
