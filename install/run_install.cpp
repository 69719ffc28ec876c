// RunInstall: the target directory, the update question, the size count and the copy with its
// progress label. Each file is copied as DosBeginWrite and DosEndWrite write a file, put in place
// only when whole, so a failed copy leaves the earlier version of the file (and a running program
// keeps its own file); a rider's file is put in place only where none is, and an update puts back
// the ones an interrupted installation never placed. The end of the session stops the copy between
// two blocks: the file being copied is dropped and no group is made, so that the next run finds
// an installation that it repairs.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "install/file_lists.h"
#include "install/installer_window.h"
#include "install/progress_text.h"
#include "platform/dos/dos.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "rides/parameter_record.h"

namespace {

constexpr unsigned kRecordSize = 128;
constexpr unsigned kBufferSize = 1024;

constexpr char kFileError[] = "File Error";
constexpr char kSourceError[] = "Source file error";
constexpr char kDestinationError[] = "Destination file error";

std::string ControlText(HWND window, int id, int limit) {
  char text[256] = {};
  GetDlgItemText(window, id, text, limit + 1);
  return text;
}

// A directory typed without a drive is taken on drive C:, from its root: the installer's current
// directory is the distribution, which is no place to install into.
std::string OnDriveC(const std::string& directory) {
  if (directory.empty() || (directory.size() >= 2 && directory[1] == ':')) {
    return directory;
  }
  const std::size_t start = directory.find_first_not_of('\\');
  return "C:\\" + (start == std::string::npos ? std::string() : directory.substr(start));
}

// The first character of an argument that Program Manager's command text cannot carry: a comma
// or a closing parenthesis ends the argument, a leading quotation mark starts a quoted one.
char UncarriedCharacter(const std::string& text) {
  const std::size_t found = text.find_first_of(",)");
  if (found != std::string::npos) {
    return text[found];
  }
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string::npos && text[first] == '"' ? '"' : '\0';
}

// True when `directory` is the per-user directory of the ride log installed for every user, which
// that program fills itself: a copy there would hide every upgrade of the shared one.
bool IsSharedProgramDirectory(const std::string& directory) {
  char shared[260];
  char module[260];
  char full[260];
  if (DosGetSharedDataDir(shared, sizeof shared) == 0 ||
      GetModuleFileName(module, sizeof module) == 0 ||
      DosFullPath(directory.c_str(), full, sizeof full) != DOSERR_OK) {
    return false;
  }
  std::string programDirectory = module;
  programDirectory.erase(programDirectory.rfind('\\'));
  return std::ranges::equal(std::string_view(full), programDirectory, [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  });
}

bool IsDirectory(const std::string& path) {
  DosFindData found;
  const bool directory =
      DosFindFirst(path.c_str(), DOS_ATTR_DIRECTORY | DOS_ATTR_HIDDEN, &found) == DOSERR_OK &&
      (found.attrib & DOS_ATTR_DIRECTORY) != 0;
  DosFindClose(&found);
  return directory;
}

bool Exists(const std::string& path) {
  DosFindData found;
  const bool exists =
      DosFindFirst(path.c_str(), DOS_ATTR_DIRECTORY | DOS_ATTR_HIDDEN, &found) == DOSERR_OK;
  DosFindClose(&found);
  return exists;
}

// The whole 128-byte records of a file, in bytes; false when it cannot be opened or measured.
bool RecordBytes(const char* name, long double* bytes) {
  DosHandle file = -1;
  if (DosOpen(name, DOS_READ, &file) != DOSERR_OK) {
    return false;
  }
  long size = 0;
  const bool measured = DosSeek(file, 0, DOS_SEEK_END, &size) == DOSERR_OK;
  DosClose(file);
  *bytes = static_cast<long double>(size / kRecordSize * kRecordSize);
  return measured;
}

// The parameter record at the start of the source file, naming the ride file in `directory`;
// false when the file is too short to hold one (it is then copied as it is).
bool PlacedParameters(DosHandle source, const std::string& directory, ParameterRecord* record) {
  unsigned read = 0;
  const bool whole = DosRead(source, record, sizeof *record, &read) == DOSERR_OK &&
                     read == sizeof *record &&
                     DosSeek(source, 0, DOS_SEEK_SET, nullptr) == DOSERR_OK;
  if (whole) {
    PlaceRideFileIn(record, directory);
  }
  return whole;
}

// The copy serves no messages; the peek only lets the queue read a signal that ends the session.
bool SessionEnds() {
  MSG message;
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
  return UserSessionEnding();
}

// A file in a folder of the installation gets its folder first; one that is there already is
// refused as access denied, and a folder that cannot be made fails the file's own write.
void MakeFolderFor(const std::string& destination, const std::string& installDirectory) {
  const std::size_t slash = destination.rfind('\\');
  if (slash > installDirectory.size()) {
    DosMakeDir(destination.substr(0, slash).c_str());
  }
}

}  // namespace

bool InstallerWindow::RefuseUnusableFields() {
  std::string text;
  int field = kGroupField;
  if (GroupName.find_first_not_of(' ') == std::string::npos) {
    text = "Type the name of the program group.";
  } else if (const char c = UncarriedCharacter(GroupName)) {
    text = std::string("The group name cannot contain \"") + c +
           "\": Program Manager would take the name only up to it.";
  } else if (const char d = UncarriedCharacter(InstallDirectory)) {
    field = kDirectoryField;
    text = std::string("The directory cannot contain \"") + d +
           "\": Program Manager would take the program's path only up to it.";
  } else if (const char e = ShellUnlaunchableCharacter(InstallDirectory.c_str())) {
    field = kDirectoryField;
    text = std::string("The directory cannot contain \"") + e +
           "\": the desktop cannot start a program from such a directory.";
  } else if (IsSharedProgramDirectory(InstallDirectory)) {
    field = kDirectoryField;
    text = "Ryda is already installed for every user and keeps your rides in " + InstallDirectory +
           " itself. To install a copy of your own, choose another directory.";
  } else {
    return false;
  }
  MessageBox(Handle(), text.c_str(), "Ryda Installation", MB_ICONEXCLAMATION);
  HWND control = GetDlgItem(Handle(), field);
  SetFocus(control);
  SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  return true;
}

void InstallerWindow::RunInstall() {
  InstallDirectory = ControlText(Handle(), kDirectoryField, kDirectoryLimit);
  if (!InstallDirectory.empty() && InstallDirectory.back() == '\\') {
    InstallDirectory.pop_back();
  }
  InstallDirectory = OnDriveC(InstallDirectory);
  GroupName = ControlText(Handle(), kGroupField, kGroupNameLimit);
  if (RefuseUnusableFields()) {
    return;
  }

  std::vector<CopyItem> files;
  const auto addTranslatedManuals = [&files] {
    for (const char* name : kTranslatedManuals) {
      if (Exists(name)) {
        files.push_back({name, false});
      }
    }
  };
  long double total = 0;
  const int made = DosMakeDir(InstallDirectory.c_str());
  // Making a directory that is there is refused as access denied; so is one on a disk that
  // cannot be written, where nothing is there to update.
  if (made == DOSERR_OK) {
    for (const char* name : kFullInstallFiles) {
      files.push_back({name, false});
    }
    addTranslatedManuals();
    if (!CountSize(files, &total)) {
      return;
    }
  } else if (made == DOSERR_ACCESS_DENIED && IsDirectory(InstallDirectory)) {
    for (const char* name : kUpdateFiles) {
      files.push_back({name, false});
    }
    for (const char* name : kRiderFiles) {
      if (!Exists(InstallDirectory + "\\" + name)) {
        files.push_back({name, true});
      }
    }
    addTranslatedManuals();
    if (!CountSize(files, &total)) {
      return;
    }
    if (MessageBox(Handle(),
                   "Path already exists.  Do you want to update the files other than the "
                   "database?",
                   "Directory Already Exists", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      PostQuitMessage(0);
      return;
    }
  } else {
    const std::string text = "Can not create directory " + InstallDirectory;
    EndWith(text.c_str(), "Directory Error", MB_ICONHAND);
    return;
  }
  // What a killed run left behind goes before anything new is copied: DosBeginWrite removes the
  // temporary files of ended writers, and these are the copies of installers that named theirs
  // "~name".
  for (const char* name : kFullInstallFiles) {
    DosDelete((InstallDirectory + "\\~" + name).c_str());
  }
  if (CopyFiles(files, total)) {
    SendGroupCommand();
  }
}

bool InstallerWindow::CountSize(std::span<const CopyItem> files, long double* total) {
  *total = 0;
  for (const CopyItem& file : files) {
    long double bytes = 0;
    if (!RecordBytes(file.name, &bytes)) {
      EndWith(kSourceError, kFileError, MB_ICONHAND);
      return false;
    }
    *total += bytes;
  }
  return true;
}

bool InstallerWindow::CopyFiles(std::span<const CopyItem> files, long double total) {
  char buffer[kBufferSize];
  long double copied = 0;
  for (const CopyItem& file : files) {
    if (!CopyFile(file, buffer, total, &copied)) {
      return false;
    }
  }
  return true;
}

bool InstallerWindow::CopyFile(const CopyItem& file, char* buffer, long double total,
                               long double* copied) {
  DosHandle source = -1;
  if (DosOpen(file.name, DOS_READ, &source) != DOSERR_OK) {
    EndWith(kSourceError, kFileError, MB_ICONHAND);
    return false;
  }
  const std::string destination = InstallDirectory + "\\" + file.name;
  if (std::strcmp(file.name, kFullInstallFiles[0]) == 0) {
    ProgramPath = destination;
  }
  ParameterRecord parameters{};
  const bool placeParameters = std::strcmp(file.name, kParameterFile) == 0 &&
                               PlacedParameters(source, InstallDirectory, &parameters);
  MakeFolderFor(destination, InstallDirectory);
  DosHandle target = -1;
  if (DosBeginWrite(destination.c_str(), &target) != DOSERR_OK) {
    DosClose(source);
    EndWith(kDestinationError, kFileError, MB_ICONHAND);
    return false;
  }
  const char* failure = nullptr;
  bool sessionEnded = false;
  for (;;) {
    if (SessionEnds()) {
      sessionEnded = true;
      break;
    }
    unsigned read = 0;
    if (DosRead(source, buffer, kBufferSize, &read) != DOSERR_OK) {
      failure = kSourceError;
      break;
    }
    if (read == 0) {
      break;
    }
    *copied += read;
    unsigned written = 0;
    if (DosWrite(target, buffer, read, &written) != DOSERR_OK || written < read) {
      failure = kDestinationError;
      break;
    }
    ShowProgress(*copied, total);
  }
  DosClose(source);
  if (failure == nullptr && !sessionEnded && placeParameters) {
    unsigned written = 0;
    if (DosSeek(target, 0, DOS_SEEK_SET, nullptr) != DOSERR_OK ||
        DosWrite(target, &parameters, sizeof parameters, &written) != DOSERR_OK ||
        written != sizeof parameters) {
      failure = kDestinationError;
    }
  }
  if (failure != nullptr || sessionEnded) {
    DosAbandonWrite(target);
  } else {
    // A rider's file that is there already stays as it is.
    DosWriteOptions options;
    options.keepExisting = file.keepExisting;
    const int ended = DosEndWrite(target, options);
    if (ended != DOSERR_OK && !(file.keepExisting && ended == DOSERR_FILE_EXISTS)) {
      failure = kDestinationError;
    }
  }
  if (sessionEnded) {
    // The installer closes with the session, the ordinary way.
    return false;
  }
  if (failure != nullptr) {
    EndWith(failure, kFileError, MB_ICONHAND);
    return false;
  }
  return true;
}

void InstallerWindow::ShowProgress(long double copied, long double total) {
  SetDlgItemText(Handle(), kProgressLabel, ProgressText(copied, total).c_str());
  UpdateWindow(GetDlgItem(Handle(), kProgressLabel));
}
