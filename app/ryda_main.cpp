/*
 * Prepares the run before the application object exists: it takes the directory of the program's
 * module file, makes it the current drive and directory, and sets the three default bicycle names.
 * A directory that cannot be made current is reported as fatal, and the run ends with exit code 0,
 * the same as a normal end.
 */
#include "app/ryda_main.h"

#include <cstring>
#include <string>

#include "app/program_directory.h"
#include "app/ride_files.h"
#include "app/ride_log_application.h"
#include "app/string_ids.h"
#include "framework/texts.h"
#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "rides/ride_state.h"

namespace {

// The module file name is taken as at most this many characters.
constexpr int kModulePathLimit = 73;

bool MakeCurrent(const std::string& directory) {
  if (directory.size() >= 2 && directory[1] == ':') {
    // Bit 0x20 folds the drive letter to lower case, so 'C' and 'c' both give drive 2.
    const int drive = (directory[0] | 0x20) - 'a';
    if (DosSetDrive(drive) != DOSERR_OK) {
      return false;
    }
  }
  return DosChangeDir(directory.c_str()) == DOSERR_OK;
}

void SetName(char (&field)[11], const char* name) {
  std::memset(field, 0, sizeof field);
  // strncpy copies at most 10 characters, and the memset leaves the rest zero, so the name always
  // ends in a NUL.
  std::strncpy(field, name, sizeof field - 1);
}

}  // namespace

bool PrepareProgramStart() {
  char modulePath[kModulePathLimit + 1];
  GetModuleFileName(modulePath, sizeof modulePath);
  std::string directory = modulePath;
  const std::size_t lastBackslash = directory.rfind('\\');
  directory = directory.substr(0, lastBackslash == std::string::npos ? 0 : lastBackslash);
  gProgramDirectory = directory;
  PrepareSharedProgramDirectory(directory);
  if (!MakeCurrent(directory)) {
    const std::string text = FormatText(IDS_BAD_DIRECTORY, {directory});
    MessageBox(nullptr, text.c_str(), LoadText(IDS_FATAL_ERROR).c_str(), MB_OK);
    return false;
  }
  SetName(gParameters.bicycleName1, "Ryda 1");
  SetName(gParameters.bicycleName2, "Ryda 2");
  SetName(gParameters.bicycleName3, "Ryda 3");
  return true;
}

int RydaMain() {
  if (!PrepareProgramStart()) {
    return 0;
  }
  RideLogApplication application;
  application.Run();
  return 0;
}
