#include "rides/ride_files.h"

#include <cstdio>
#include <memory>

#include "framework/buf_stream.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/ride_state.h"

std::string gProgramDirectory;
HWND gFileMessageOwner = nullptr;

namespace {

constexpr std::size_t kRideBufferSize = 1024;
constexpr std::size_t kParameterBufferSize = 200;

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
      return "the disk could not be written";
    default:
      return "DOS error " + std::to_string(dosError);
  }
}

void ReportSaveFailure(int dosError) {
  std::string text = std::string(gParameters.rideFileName) +
                     " could not be saved: " + ReasonText(dosError) +
                     ". The rides are still in memory; the file and its backup are unchanged.";
  MessageBox(gFileMessageOwner, text.c_str(), "Save Failed", MB_OK | MB_ICONEXCLAMATION);
}

// Errors that mean the name itself leads nowhere, as opposed to a disk that refuses the data.
bool IsBadNameError(int dosError) {
  return dosError == DOSERR_FILE_NOT_FOUND || dosError == DOSERR_PATH_NOT_FOUND ||
         dosError == DOSERR_INVALID_DRIVE;
}

// A fresh file beside `target` that no one else uses, created exclusively.
std::unique_ptr<BufStream> CreateTemporaryBeside(const std::string& target, std::size_t bufferSize,
                                                 std::string* name, int* dosError) {
  const std::string backup = BackupFileName(target);
  const std::string stem = backup.substr(0, backup.size() - 4);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, attempt == 0 ? ".$$$" : ".$%02d", attempt);
    *name = stem + suffix;
    auto stream = std::make_unique<BufStream>(name->c_str(), BufStream::CreateNew, bufferSize);
    if (stream->Status() == BufStream::stOk) {
      return stream;
    }
    *dosError = stream->ErrorInfo();
    if (*dosError != DOSERR_FILE_EXISTS) {
      return nullptr;
    }
  }
  return nullptr;
}

// Writes new contents to a temporary file beside `target` and makes them durable.
template <typename WriteContents>
int WriteTemporary(const std::string& target, std::size_t bufferSize, WriteContents write,
                   std::string* tempName) {
  int error = DOSERR_OK;
  std::unique_ptr<BufStream> stream = CreateTemporaryBeside(target, bufferSize, tempName, &error);
  if (!stream) {
    return error;
  }
  write(*stream);
  bool committed = stream->Status() == BufStream::stOk && stream->Commit();
  bool closed = stream->Close();
  if (!committed || !closed) {
    error = stream->ErrorInfo() != DOSERR_OK ? stream->ErrorInfo() : DOSERR_WRITE_FAULT;
    DosDelete(tempName->c_str());
    return error;
  }
  return DOSERR_OK;
}

bool FileExists(const std::string& name) {
  DosHandle h;
  if (DosOpen(name.c_str(), DOS_READ, &h) != DOSERR_OK) {
    return false;
  }
  DosClose(h);
  return true;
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
  std::string tempName;
  auto write = [](BufStream& s) { s.Write(&gParameters, sizeof gParameters); };
  if (WriteTemporary(kParameterFileName, kParameterBufferSize, write, &tempName) != DOSERR_OK) {
    return;
  }
  if (DosReplaceFile(tempName.c_str(), kParameterFileName, nullptr) != DOSERR_OK) {
    DosDelete(tempName.c_str());
  }
}

void LoadRideFile() {
  const std::string name = gParameters.rideFileName;
  BufStream stream(name.c_str(), BufStream::OpenRead, kRideBufferSize);
  if (name.empty() || stream.Status() != BufStream::stOk) {
    ReportBadFileName();
    return;
  }
  for (;;) {
    auto ride = std::make_unique<RideRecord>();
    if (stream.Read(ride.get(), sizeof(RideRecord)) != sizeof(RideRecord)) {
      break;
    }
    gMasterCollection.Append(std::move(ride));
  }
}

bool SaveRideFile() {
  const std::string target = gParameters.rideFileName;
  if (target.empty()) {
    ReportBadFileName();
    return false;
  }
  std::string tempName;
  auto write = [](BufStream& s) {
    for (const auto& ride : gMasterCollection) {
      s.Write(ride.get(), sizeof(RideRecord));
    }
  };
  int error = WriteTemporary(target, kRideBufferSize, write, &tempName);
  if (error != DOSERR_OK) {
    if (IsBadNameError(error)) {
      ReportBadFileName();
    } else {
      ReportSaveFailure(error);
    }
    return false;
  }
  const std::string backup = BackupFileName(target);
  const bool hadRideFile = FileExists(target);
  error = DosReplaceFile(tempName.c_str(), target.c_str(), backup.c_str());
  if (error != DOSERR_OK) {
    DosDelete(tempName.c_str());
    ReportSaveFailure(error);
    return false;
  }
  if (!hadRideFile) {
    // A new ride file has no previous contents; a backup left from another file would mislead.
    DosDelete(backup.c_str());
  }
  return true;
}
