// RunInstall: the target directory, the update question, the size count and the copy with its
// progress label. Each file is copied to a temporary name beside its destination, synced, and put
// in place by a rename only when whole, so a failed copy leaves the earlier version of the file
// (and a running program keeps its own file).
#include <string>

#include "install/file_lists.h"
#include "install/installer_window.h"
#include "install/progress_text.h"
#include "platform/dos/dos.h"
#include "platform/user/dialog.h"

namespace {

constexpr unsigned kRecordSize = 128;
constexpr unsigned kBufferSize = 1024;

constexpr char kFileError[] = "File Error";
constexpr char kSourceError[] = "Source file error";
constexpr char kDestinationError[] = "Destination file error";

std::string FieldText(HWND window, int id, int limit) {
  char text[256] = {};
  GetDlgItemText(window, id, text, limit + 1);
  return text;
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

}  // namespace

void InstallerWindow::RunInstall() {
  InstallDirectory = FieldText(Handle(), kDirectoryField, kDirectoryLimit);
  if (!InstallDirectory.empty() && InstallDirectory.back() == '\\') {
    InstallDirectory.pop_back();
  }
  GroupName = FieldText(Handle(), kGroupField, kGroupNameLimit);

  std::span<const char* const> files;
  long double total = 0;
  const int made = DosMakeDir(InstallDirectory.c_str());
  if (made == DOSERR_OK) {
    files = FullInstallFiles;
    if (!CountSize(files, &total)) {
      return;
    }
  } else if (made == DOSERR_ACCESS_DENIED) {
    files = UpdateFiles;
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
  if (CopyFiles(files, total)) {
    SendGroupCommand();
  }
}

bool InstallerWindow::CountSize(std::span<const char* const> files, long double* total) {
  *total = 0;
  for (const char* name : files) {
    long double bytes = 0;
    if (!RecordBytes(name, &bytes)) {
      EndWith(kSourceError, kFileError, MB_ICONHAND);
      return false;
    }
    *total += bytes;
  }
  return true;
}

bool InstallerWindow::CopyFiles(std::span<const char* const> files, long double total) {
  char buffer[kBufferSize];
  long double copied = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!CopyFile(files[i], i, buffer, total, &copied)) {
      return false;
    }
  }
  return true;
}

bool InstallerWindow::CopyFile(const char* name, std::size_t index, char* buffer, long double total,
                               long double* copied) {
  DosHandle source = -1;
  if (DosOpen(name, DOS_READ, &source) != DOSERR_OK) {
    EndWith(kSourceError, kFileError, MB_ICONHAND);
    return false;
  }
  const std::string destination = InstallDirectory + "\\" + FullInstallFiles[index];
  if (index == 0) {
    ProgramPath = destination;
  }
  // The same extension as the destination, so that a program file is made executable.
  const std::string temporary = InstallDirectory + "\\~" + FullInstallFiles[index];
  DosDelete(temporary.c_str());
  DosHandle target = -1;
  if (DosCreateNew(temporary.c_str(), &target) != DOSERR_OK) {
    DosClose(source);
    EndWith(kDestinationError, kFileError, MB_ICONHAND);
    return false;
  }
  const char* failure = nullptr;
  for (;;) {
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
  if (failure == nullptr && DosCommit(target) != DOSERR_OK) {
    failure = kDestinationError;
  }
  if (DosClose(target) != DOSERR_OK && failure == nullptr) {
    failure = kDestinationError;
  }
  if (failure == nullptr &&
      DosReplaceFile(temporary.c_str(), destination.c_str(), nullptr) != DOSERR_OK) {
    failure = kDestinationError;
  }
  if (failure != nullptr) {
    DosDelete(temporary.c_str());
    EndWith(failure, kFileError, MB_ICONHAND);
    return false;
  }
  return true;
}

void InstallerWindow::ShowProgress(long double copied, long double total) {
  SetDlgItemText(Handle(), kProgressLabel, ProgressText(copied, total).c_str());
  UpdateWindow(GetDlgItem(Handle(), kProgressLabel));
}
