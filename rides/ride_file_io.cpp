#include "rides/ride_file_io.h"

#include <cstring>

#include "platform/dos/whole_file.h"

namespace {

// Rides move between memory and the file this many at a time, so a long ride file takes a few
// hundred read or write calls instead of one per ride.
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

// Where the extension of the last name part of a DOS path starts: at its last ".", or at the end
// when it has none.
std::size_t ExtensionStart(const std::string& path) {
  const std::size_t nameStart = path.size() - DosFileName(path).size();
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < nameStart ? path.size() : dot;
}

}  // namespace

std::string BackupFileName(const std::string& rideFileName) {
  return rideFileName.substr(0, ExtensionStart(rideFileName)) + ".bak";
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
    case DOSERR_DISK_FULL:
      return "the disk is full";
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

int KeepOtherVersion(const std::string& dosName, std::string* kept) {
  // Enough numbers for every change a rider could ever be asked about.
  constexpr int kMostKept = 9999;
  std::string target;
  int error = ResolveLinks(dosName, &target);
  if (error != DOSERR_OK) {
    return error;
  }
  const std::size_t dot = ExtensionStart(target);
  for (int n = 1; n <= kMostKept; ++n) {
    *kept = target.substr(0, dot) + "-" + std::to_string(n) + target.substr(dot);
    error = DosKeepCopy(target.c_str(), kept->c_str());
    if (error != DOSERR_FILE_EXISTS) {
      return error;
    }
  }
  return DOSERR_FILE_EXISTS;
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
  std::string target;
  return ResolveLinks(dosName, &target) == DOSERR_OK &&
         DosWriteFile(target.c_str(), &record, sizeof record) == DOSERR_OK;
}

RideSaveOutcome SaveRides(const std::string& dosName, const std::vector<const RideRecord*>& rides,
                          bool otherVersionOnDisk) {
  RideSaveOutcome outcome;
  // A link is saved through: the new contents and the backup go beside the file it points to.
  std::string target;
  DosHandle file = -1;
  outcome.error = ResolveLinks(dosName, &target);
  if (outcome.error == DOSERR_OK) {
    outcome.error = DosBeginWrite(target.c_str(), &file);
  }
  if (outcome.error != DOSERR_OK) {
    return outcome;
  }
  outcome.written = true;
  std::vector<unsigned char> block(kRidesPerBlock * sizeof(RideRecord));
  std::size_t filled = 0;
  auto writeBlock = [&] {
    unsigned done = 0;
    outcome.error = DosWrite(file, block.data(), static_cast<unsigned>(filled), &done);
    filled = 0;
  };
  for (const RideRecord* ride : rides) {
    std::memcpy(block.data() + filled, ride, sizeof(RideRecord));
    filled += sizeof(RideRecord);
    if (filled == block.size()) {
      writeBlock();
      if (outcome.error != DOSERR_OK) {
        break;
      }
    }
  }
  if (outcome.error == DOSERR_OK && filled > 0) {
    writeBlock();
  }
  if (outcome.error != DOSERR_OK) {
    DosAbandonWrite(file);
    return outcome;
  }
  const bool retry = UnconfirmedSave() == target && !otherVersionOnDisk;
  const std::string backup = BackupFileName(target);
  DosWriteOptions options;
  options.backup = retry ? nullptr : backup.c_str();
  outcome.error = DosEndWrite(file, options, &outcome.replace);
  outcome.stamp = outcome.replace.stamp;
  if (outcome.error == DOSERR_OK) {
    if (retry) {
      UnconfirmedSave().clear();
    }
  } else if (outcome.replace.replaced) {
    UnconfirmedSave() = target;
  }
  return outcome;
}
