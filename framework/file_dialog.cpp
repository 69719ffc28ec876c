/*
 * Runs the File Open dialog. SetupWindow copies the caller's text, takes a default extension from
 * its last part and lists it. ListPath fills both lists through DlgDirList, which also changes the
 * current directory, and then resets the working path and pattern. Ok expands the typed text to a
 * full path. A wildcard, a directory or focus on the directories list leads to a new listing, and
 * otherwise the name is written back to the caller's buffer. List notifications put names into the
 * edit field.
 */
#include "framework/file_dialog.h"

#include <algorithm>
#include <cstring>

#include "framework/command_ids.h"
#include "platform/dos/dos.h"
#include "platform/user/dialog.h"
#include "platform/user/resource_registry.h"

namespace {

constexpr int kFileNameId = IDC_FILE_NAME;
constexpr int kDirectoryTextId = IDC_FILE_DIRECTORY;
constexpr int kFilesListId = IDC_FILE_FILES;
constexpr int kDirectoriesListId = IDC_FILE_DIRECTORIES;

// 79 characters, leaving room for the terminator in the caller's 80 bytes.
constexpr std::size_t kMaxPath = FileDialog::kPathSize - 1;
constexpr std::size_t kMaxExtension = 4;
// Room for an 8.3 name such as "12345678.abc".
constexpr std::size_t kMaxPattern = 12;
// DlgDirSelect writes up to this many bytes.
constexpr int kSelectSize = 128;

// Lower case of Windows-1252 text.
std::string AnsiLower(std::string text) {
  for (char& ch : text) {
    // Bytes are taken unsigned, so values above 0x7F compare as codes rather than as negative
    // chars; the length never changes.
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c = static_cast<unsigned char>(c + 0x20);
    } else if (c == 0x8A || c == 0x8C || c == 0x8E) {
      c = static_cast<unsigned char>(c + 0x10);
    } else if (c == 0x9F) {
      c = 0xFF;
    }
    ch = static_cast<char>(c);
  }
  return text;
}

// The part of a path after its last backslash, slash or drive colon.
std::string LastNamePart(const std::string& path) {
  // For example, "C:\DATA\*.RYD" gives "*.RYD", and "A:X" gives "X".
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool HasWildcard(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

}  // namespace

FileDialog::FileDialog(Window* parent, char* filePath)
    : Dialog(parent, MAKEINTRESOURCE(IDD_FILE_OPEN)), filePath_(filePath) {}

const MessageMap& FileDialog::ClassMap() {
  static const MessageMap map =
      MessageMapOf<FileDialog, Dialog>()
          .OnCommand(kFileNameId, &FileDialog::FileNameChanged)
          .OnCommand(kFilesListId, &FileDialog::FilesListCommand)
          .OnCommand(kDirectoriesListId, &FileDialog::DirectoriesListCommand);
  return map;
}

void FileDialog::SetupWindow() {
  Dialog::SetupWindow();
  fileName_.LimitText(static_cast<int>(kMaxPath));
  // Copying stops at the first NUL within 79 bytes, so an unterminated buffer is read no further.
  workingPath_.assign(filePath_, std::find(filePath_, filePath_ + kMaxPath, '\0'));
  std::string lastPart = LastNamePart(workingPath_);
  std::size_t dot = lastPart.rfind('.');
  // For example, "*.ryd" gives ".ryd", a longer extension is cut to 4 characters, and "*.*" gives
  // ".*", which the wildcard check clears.
  defaultExtension_ =
      dot == std::string::npos ? std::string() : lastPart.substr(dot, kMaxExtension);
  if (HasWildcard(defaultExtension_)) {
    defaultExtension_.clear();
  }
  if (!ListPath(workingPath_)) {
    // The fallback applies when the start path's directory does not exist.
    ListPath("*.*");
  }
  fileName_.SetSelection(0, -1);
  // Because the focus is set here, WmInitDialog returns FALSE and the field keeps it.
  SetFocus(fileName_.Handle());
}

void FileDialog::Ok(Message& message) {
  std::string typed = fileName_.GetText(static_cast<int>(kMaxPath));
  char full[kPathSize];
  // Empty text or a failed expansion beeps and keeps the dialog open.
  if (typed.empty() || DosFullPath(typed.c_str(), full, sizeof full) != DOSERR_OK) {
    RejectFileName();
    return;
  }
  std::string path = full;
  // The expansion drops a closing backslash, which says "this directory, current pattern".
  if ((typed.back() == '\\' || typed.back() == '/') && path.back() != '\\') {
    path += '\\';
  }
  if (path.back() == '\\') {
    // For example, "C:\DATA\" becomes "C:\DATA\*.RYD" with pattern "*.RYD".
    path += pattern_;
  }
  // Enter while the directories list has the focus always lists, never ends the dialog.
  if (HasWildcard(path) || GetFocus() == directories_.Handle()) {
    if (!ListPath(path)) {
      RejectFileName();
    }
    return;
  }
  // A success here shows the path was a directory, which is listed while the dialog stays open. A
  // path that is too long simply fails and falls through.
  if (ListPath(path + '\\' + pattern_)) {
    return;
  }
  if (LastNamePart(path).find('.') == std::string::npos) {
    // "report" becomes "report.ryd"; an empty default extension adds nothing.
    path += defaultExtension_;
  }
  path = AnsiLower(path.substr(0, kMaxPath));
  // The copy is at most 80 bytes. It happens before Dialog::Ok asks CanClose.
  std::memcpy(filePath_, path.c_str(), path.size() + 1);
  Dialog::Ok(message);
}

void FileDialog::FileNameChanged(Message& message) {
  if (CommandNotification(message.wParam) == EN_CHANGE) {
    // OK is enabled exactly when the field holds at least one character.
    EnableWindow(GetDlgItem(Handle(), IDOK), GetWindowTextLength(fileName_.Handle()) > 0);
  }
}

void FileDialog::FilesListCommand(Message& message) {
  UINT code = CommandNotification(message.wParam);
  if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
    char name[kSelectSize];
    DlgDirSelect(Handle(), name, kFilesListId);
    ShowFileName(AnsiLower(name));
    if (code == LBN_DBLCLK) {
      // Ok reads the name back from the field just filled.
      Ok(message);
    }
  } else if (code == LBN_KILLFOCUS) {
    files_.SetSelIndex(-1);
  }
}

void FileDialog::DirectoriesListCommand(Message& message) {
  UINT code = CommandNotification(message.wParam);
  if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
    char directory[kSelectSize];
    DlgDirSelect(Handle(), directory, kDirectoriesListId);
    // The selected directory or drive, as DlgDirSelect gives it, followed by the current pattern.
    std::string path = std::string(directory) + pattern_;
    if (code == LBN_SELCHANGE) {
      fileName_.SetText(path.c_str());
    } else if (!ListPath(path)) {
      MessageBeep(0);
    }
  } else if (code == LBN_KILLFOCUS) {
    directories_.SetSelIndex(-1);
  }
}

bool FileDialog::ListPath(const std::string& path) {
  // Overlong paths are refused before the copy, so the memcpy fits the buffer.
  if (path.size() > kMaxPath) {
    return false;
  }
  char listing[kPathSize];
  // DlgDirList writes into its path argument and leaves only the last name part there, so it needs
  // a writable copy.
  std::memcpy(listing, path.c_str(), path.size() + 1);
  char everything[] = "*.*";
  // The files list shows plain files. The directories list shows only drives and directories,
  // always listed as "*.*" in the directory just made current.
  if (!DlgDirList(Handle(), listing, kFilesListId, kDirectoryTextId, DDL_READWRITE) ||
      !DlgDirList(Handle(), everything, kDirectoriesListId, 0,
                  DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY)) {
    return false;
  }
  workingPath_ = listing;
  // listing now holds just the pattern, so working path and pattern are both that last part.
  pattern_ = workingPath_.substr(0, kMaxPattern);
  ShowFileName(AnsiLower(workingPath_));
  return true;
}

void FileDialog::ShowFileName(const std::string& text) {
  fileName_.SetText(text.c_str());
  fileName_.SetSelection(0, -1);
}

void FileDialog::RejectFileName() {
  MessageBeep(0);
  fileName_.SetSelection(0, -1);
}
