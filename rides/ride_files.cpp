#include "rides/ride_files.h"

#include <cstring>
#include <memory>
#include <vector>

#include "framework/buf_stream.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/ride_state.h"

std::string gProgramDirectory;
HWND gFileMessageOwner = nullptr;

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

void ReportBadFileName() {
  std::string text = std::string(gParameters.rideFileName) + " is an invalid file name.";
  MessageBox(gFileMessageOwner, text.c_str(), "Bad File Name", MB_OK | MB_ICONEXCLAMATION);
}

std::string ReasonText(int dosError) {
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

// Tells the user what a failed save left in the files.
void ReportSaveFailure(int dosError, const DosReplaceResult& result) {
  const std::string name = gParameters.rideFileName;
  std::string text;
  if (result.replaced) {
    text = name + " was written, but the disk did not confirm it: " + ReasonText(dosError) +
           ". The file holds the rides in memory" +
           (result.backupChanged ? " and its backup the previous version" : "") +
           ", but a power failure now could undo that. Save again to make sure.";
  } else {
    text = name + " could not be saved: " + ReasonText(dosError) +
           ". The rides are still in memory; " +
           (result.backupChanged
                ? "the file is unchanged, and its backup now holds the same rides as the file."
                : "the file and its backup are unchanged.");
  }
  MessageBox(gFileMessageOwner, text.c_str(), "Save Failed", MB_OK | MB_ICONEXCLAMATION);
}

// Errors that mean the name itself leads nowhere, as opposed to a disk that refuses the data.
bool IsBadNameError(int dosError) {
  return dosError == DOSERR_FILE_NOT_FOUND || dosError == DOSERR_PATH_NOT_FOUND ||
         dosError == DOSERR_INVALID_DRIVE;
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

// Removes what interrupted saves left beside the file `name` stands for.
void RemoveStaleTemporariesBeside(const std::string& name) {
  std::string resolved;
  if (ResolveLinks(name, &resolved) == DOSERR_OK) {
    DosRemoveStaleTemporaries(resolved.c_str());
  }
}

// Writes new contents to a temporary file beside `target` and makes them durable.
template <typename WriteContents>
int WriteTemporary(const std::string& target, std::size_t bufferSize, WriteContents write,
                   std::string* tempName) {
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
  bool closed = stream.Close();
  if (!committed || !closed) {
    error = stream.ErrorInfo() != DOSERR_OK ? stream.ErrorInfo() : DOSERR_WRITE_FAULT;
    DosDelete(tempName->c_str());
    return error;
  }
  return DOSERR_OK;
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

std::string BackupFileName(const std::string& rideFileName) {
  std::size_t nameStart = rideFileName.find_last_of("\\:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = rideFileName.rfind('.');
  if (dot == std::string::npos || dot < nameStart) {
    return rideFileName + ".bak";
  }
  return rideFileName.substr(0, dot) + ".bak";
}

void ReadParameterFile() {
  RemoveStaleTemporariesBeside(kParameterFileName);
  BufStream stream(kParameterFileName, BufStream::OpenRead, kParameterBufferSize);
  if (stream.Status() != BufStream::stOk) {
    return;
  }
  ParameterRecord record;
  if (stream.Read(&record, sizeof record) == sizeof record) {
    gParameters = record;
  } else {
    gParameters = ParameterRecord{};
  }
}

void WriteParameterFile() {
  MakeProgramDirectoryCurrent();
  std::string target, tempName;
  if (ResolveLinks(kParameterFileName, &target) != DOSERR_OK) {
    return;
  }
  DosRemoveStaleTemporaries(target.c_str());
  auto write = [](BufStream& s) { s.Write(&gParameters, sizeof gParameters); };
  if (WriteTemporary(target, kParameterBufferSize, write, &tempName) != DOSERR_OK) {
    return;
  }
  DosReplaceResult result;
  if (DosReplaceFile(tempName.c_str(), target.c_str(), nullptr, &result) != DOSERR_OK &&
      !result.replaced) {
    DosDelete(tempName.c_str());
  }
}

void LoadRideFile() {
  const std::string name = gParameters.rideFileName;
  if (!name.empty()) {
    RemoveStaleTemporariesBeside(name.c_str());
  }
  BufStream stream(name.c_str(), BufStream::OpenRead, kRideBufferSize);
  if (name.empty() || stream.Status() != BufStream::stOk) {
    ReportBadFileName();
    return;
  }
  // The size is only a hint: a file that cannot tell it is still read to its end.
  const long size = stream.GetSize();
  if (size > 0) {
    gMasterCollection.Reserve(static_cast<std::size_t>(size) / sizeof(RideRecord));
  } else if (size < 0) {
    stream.Reset();
  }
  std::vector<unsigned char> block(kRidesPerBlock * sizeof(RideRecord));
  std::size_t got = block.size();
  while (got == block.size()) {
    got = stream.Read(block.data(), block.size());
    for (std::size_t at = 0; at + sizeof(RideRecord) <= got; at += sizeof(RideRecord)) {
      auto ride = std::make_unique<RideRecord>();
      std::memcpy(ride.get(), block.data() + at, sizeof(RideRecord));
      gMasterCollection.Append(std::move(ride));
    }
  }
}

bool SaveRideFile() {
  const std::string name = gParameters.rideFileName;
  if (name.empty()) {
    ReportBadFileName();
    return false;
  }
  // A link is saved through: the new contents and the backup go beside the file it points to.
  std::string target, tempName;
  auto write = [](BufStream& s) {
    std::vector<unsigned char> block(kRidesPerBlock * sizeof(RideRecord));
    std::size_t filled = 0;
    for (const auto& ride : gMasterCollection) {
      std::memcpy(block.data() + filled, ride.get(), sizeof(RideRecord));
      filled += sizeof(RideRecord);
      if (filled == block.size()) {
        s.Write(block.data(), filled);
        filled = 0;
      }
    }
    s.Write(block.data(), filled);
  };
  int error = ResolveLinks(name, &target);
  if (error == DOSERR_OK) {
    DosRemoveStaleTemporaries(target.c_str());
    error = WriteTemporary(target, kRideBufferSize, write, &tempName);
  }
  if (error != DOSERR_OK) {
    if (IsBadNameError(error)) {
      ReportBadFileName();
    } else {
      ReportSaveFailure(error, DosReplaceResult());
    }
    return false;
  }
  const bool retry = UnconfirmedSave() == target;
  const std::string backup = BackupFileName(target);
  DosReplaceResult result;
  error =
      DosReplaceFile(tempName.c_str(), target.c_str(), retry ? nullptr : backup.c_str(), &result);
  if (error == DOSERR_OK) {
    if (retry) {
      UnconfirmedSave().clear();
    }
    return true;
  }
  if (result.replaced) {
    UnconfirmedSave() = target;
  } else {
    DosDelete(tempName.c_str());
  }
  ReportSaveFailure(error, result);
  return false;
}
