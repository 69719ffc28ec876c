// The drive table: which host directory each drive letter stands for, the current drive and the
// current directory of every drive.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_dirs.h"

namespace {

constexpr int kDrives = 26;

// A drive without a host directory is unmapped. currentDir holds the components of each drive's
// current directory, empty at its root. currentDrive 2 is C:.
struct DriveTable {
  std::array<std::optional<std::string>, kDrives> hostDir;
  std::array<std::vector<std::string>, kDrives> currentDir;
  int currentDrive = 2;
};

// A lone "/" is kept so the root stays the root; "/home/u//" becomes "/home/u".
std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') {
    dir.pop_back();
  }
  return dir;
}

void LoadFromEnvironment(DriveTable* table) {
  std::string driveC = dos_host::PrefixDir() + "/drive_c";
  // A failure is left for the first operation on the drive to report.
  dos_host::MakeDirectories(driveC);

  *table = DriveTable();
  table->hostDir['C' - 'A'] = driveC;
  table->hostDir['H' - 'A'] = WithoutTrailingSlashes(dos_host::HomeDir());
  table->hostDir['Z' - 'A'] = std::string("/");
}

DriveTable& Table() {
  static DriveTable table;
  static bool loaded = false;
  // Only the first access loads the environment mapping; later changes come from DosMapDrive or
  // DosResetDrives.
  if (!loaded) {
    loaded = true;
    LoadFromEnvironment(&table);
  }
  return table;
}

bool ValidDrive(int drive) {
  return drive >= 0 && drive < kDrives && Table().hostDir[drive].has_value();
}

}  // namespace

namespace dos_detail {

const std::string* DriveHostDir(int drive) {
  return ValidDrive(drive) ? &*Table().hostDir[drive] : nullptr;
}

int CurrentDrive() {
  return Table().currentDrive;
}

// The drive is not range-checked here; callers pass 0..25.
const std::vector<std::string>& CurrentDirParts(int drive) {
  return Table().currentDir[drive];
}

void SetCurrentDirParts(int drive, std::vector<std::string> parts) {
  Table().currentDir[drive] = std::move(parts);
}

}  // namespace dos_detail

void DosMapDrive(char letter, const char* hostDir) {
  // Either case gives the same drive: 'c' and 'C' are both 2. Anything outside A..Z is ignored.
  int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  if (drive < 0 || drive >= kDrives) {
    return;
  }
  DriveTable& table = Table();
  // An empty host directory removes the drive just as a null one does.
  if (hostDir == nullptr || *hostDir == '\0') {
    table.hostDir[drive].reset();
  } else {
    table.hostDir[drive] = WithoutTrailingSlashes(hostDir);
  }
  // Remapping or removing a drive puts its current directory back at the root.
  table.currentDir[drive].clear();
}

void DosResetDrives() {
  LoadFromEnvironment(&Table());
}

bool DosDriveExists(int drive) {
  return ValidDrive(drive);
}

int DosSetDrive(int drive) {
  if (!ValidDrive(drive)) {
    return DOSERR_INVALID_DRIVE;
  }
  Table().currentDrive = drive;
  return DOSERR_OK;
}

int DosGetDrive() {
  return Table().currentDrive;
}

int DosGetCurrentDir(int drive, char* out, int outSize) {
  // This call numbers drives from 1 with 0 meaning the current drive, unlike the rest of the
  // table. Drive 3 becomes index 2, C:.
  int index = drive == 0 ? Table().currentDrive : drive - 1;
  if (!ValidDrive(index)) {
    return DOSERR_INVALID_DRIVE;
  }
  std::string text;
  for (const std::string& part : Table().currentDir[index]) {
    if (!text.empty()) {
      text += '\\';
    }
    text += part;
  }
  // The text needs room for its terminator: "DIR\SUB" (7 characters) needs an outSize of at least
  // 8. A buffer that is too small is reported as DOSERR_PATH_NOT_FOUND.
  if (outSize <= 0 || text.size() >= static_cast<std::size_t>(outSize)) {
    return DOSERR_PATH_NOT_FOUND;
  }
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return DOSERR_OK;
}

int DosChangeDir(const char* path) {
  dos_detail::DosPath dosPath;
  struct stat st;
  bool found = false;
  int err = dos_detail::StatDosPath(path, &dosPath, &st, &found);
  if (err != DOSERR_OK || !found || !S_ISDIR(st.st_mode)) {
    // A missing path, or one that is not a directory, is DOSERR_PATH_NOT_FOUND; other errors pass
    // through unchanged.
    return err == DOSERR_OK || err == DOSERR_FILE_NOT_FOUND ? DOSERR_PATH_NOT_FOUND : err;
  }
  // Sets the current directory of the drive named in the path without changing the current drive.
  dos_detail::SetCurrentDirParts(dosPath.drive, std::move(dosPath.parts));
  return DOSERR_OK;
}
