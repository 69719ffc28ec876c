// Directory lists in dialogs: DlgDirList, DlgDirSelect and a list box's LB_DIR. Names are shown in
// lower case, as the platform shows them: files as they are, subdirectories as "[name]", the
// parent as "[..]", drives as "[-c-]".
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/user/control_classes.h"
#include "platform/user/control_list_items.h"
#include "platform/user/dialog.h"

namespace user::ctl {

namespace {

// Adds the entries that DosFindFirst finds for pattern and keep accepts, named by label; false when
// the pattern's directory is not there.
template <class Keep, class Label>
bool AddFound(HWND list, const char* pattern, unsigned attrib, Keep keep, Label label,
              LRESULT* last) {
  // DosFindFirst's result decides the case: only a missing path or drive counts as failure. Any
  // other error, such as no matching entry, skips the loop and still returns true, so an empty
  // match adds nothing but succeeds.
  DosFindData found;
  int error = DosFindFirst(pattern, attrib, &found);
  if (error == DOSERR_PATH_NOT_FOUND || error == DOSERR_INVALID_DRIVE) {
    return false;
  }
  // The loop walks every entry until DosFindNext reports anything other than DOSERR_OK. The handle
  // is closed afterwards in every case that got past the path check.
  for (; error == DOSERR_OK; error = DosFindNext(&found)) {
    if (keep(found)) {
      // The label sees the name already lowered. For example, "DATA" becomes "data", then "[data]"
      // for a directory.
      std::string text = label(LowerCase(found.name));
      *last = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
  DosFindClose(&found);
  return true;
}

}  // namespace

// Returns the result of the last LB_ADDSTRING sent, or LB_ERR when nothing was added or a search
// path was missing.
LRESULT AddDirectoryEntries(HWND list, UINT attrs, const char* pattern) {
  LRESULT last = LB_ERR;
  // Only the hidden and system bits reach DosFindFirst. The directory bit is added only for the
  // second search.
  unsigned hidden = attrs & (DDL_HIDDEN | DDL_SYSTEM);
  auto isDirectory = [](const DosFindData& f) { return (f.attrib & DOS_ATTR_DIRECTORY) != 0; };
  // Files come first unless DDL_EXCLUSIVE is set. Directories are filtered out here, so each
  // directory is listed only by the second search.
  if (!(attrs & DDL_EXCLUSIVE) &&
      !AddFound(
          list, pattern, hidden, [&](const DosFindData& f) { return !isDirectory(f); },
          [](std::string name) { return name; }, &last)) {
    return LB_ERR;
  }
  // "." is dropped but ".." is kept, so the parent shows as "[..]".
  if ((attrs & DDL_DIRECTORY) &&
      !AddFound(
          list, pattern, hidden | DOS_ATTR_DIRECTORY,
          [&](const DosFindData& f) { return isDirectory(f) && std::strcmp(f.name, ".") != 0; },
          [](std::string name) { return "[" + name + "]"; }, &last)) {
    return LB_ERR;
  }
  if (attrs & DDL_DRIVES) {
    // Drive numbers run from 0 to 25 for 'a' to 'z'. For example, drive 2 gives "[-c-]".
    for (int drive = 0; drive < 26; ++drive) {
      if (DosDriveExists(drive)) {
        std::string text = std::string("[-") + static_cast<char>('a' + drive) + "-]";
        last = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      }
    }
  }
  return last;
}

}  // namespace user::ctl

// Splits pathSpec at its last '\\', '/' or ':'. For "C:\\DATA\\*.TXT", directory is "C:\\DATA\\"
// and pattern is "*.TXT". The current drive and directory are switched there before the list gets
// LB_DIR with the bare pattern.
BOOL DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT attrs) {
  if (pathSpec == nullptr) {
    return FALSE;
  }
  std::string given = pathSpec;
  std::size_t cut = given.find_last_of("\\/:");
  std::string directory = cut == std::string::npos ? "" : given.substr(0, cut + 1);
  std::string pattern = cut == std::string::npos ? given : given.substr(cut + 1);
  // A spec that ends in a separator, like "C:\\DATA\\" or "C:", lists everything.
  if (pattern.empty()) {
    pattern = "*.*";
  }
  int previousDrive = DosGetDrive();
  bool hasDrive = directory.size() >= 2 && directory[1] == ':';
  if (hasDrive &&
      DosSetDrive(std::toupper(static_cast<unsigned char>(directory[0])) - 'A') != DOSERR_OK) {
    return FALSE;
  }
  // "C:\DATA\" names the directory C:\DATA; "C:\", "\" and "C:" stand as they are.
  std::size_t rootLength = hasDrive ? 3 : 1;
  if (directory.size() > rootLength && (directory.back() == '\\' || directory.back() == '/')) {
    directory.pop_back();
  }
  // "C:" alone only switches drive and keeps that drive's current directory.
  bool driveOnly = hasDrive && directory.size() == 2;
  if (!directory.empty() && !driveOnly && DosChangeDir(directory.c_str()) != DOSERR_OK) {
    // The drive is restored so that a failed call leaves the current drive as it was.
    DosSetDrive(previousDrive);
    return FALSE;
  }
  if (HWND list = listId != 0 ? GetDlgItem(dialog, listId) : nullptr) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_DIR, attrs, reinterpret_cast<LPARAM>(pattern.c_str()));
  }
  if (staticId != 0) {
    char current[260] = {};
    DosGetCurrentDir(0, current, sizeof current);
    // DosGetDrive is zero-based here as well, so drive 2 shows as "c:\\" followed by the lowered
    // directory.
    std::string shown = std::string(1, static_cast<char>('a' + DosGetDrive())) + ":\\" +
                        user::ctl::LowerCase(current);
    SetDlgItemText(dialog, staticId, shown.c_str());
  }
  // On success pathSpec is left holding only the pattern, for example "*.TXT".
  std::memcpy(pathSpec, pattern.c_str(), pattern.size() + 1);
  return TRUE;
}

BOOL DlgDirSelect(HWND dialog, char* out, int listId) {
  constexpr std::size_t kOutSize = 128;
  HWND list = GetDlgItem(dialog, listId);
  // Without the list or a selection, item stays empty. The result is then "" and FALSE.
  LRESULT selected = list != nullptr ? SendMessage(list, LB_GETCURSEL, 0, 0) : LB_ERR;
  std::string item;
  if (selected >= 0) {
    // One extra character leaves room for the terminator LB_GETTEXT writes. The second resize
    // trims to the length it reports.
    item.resize(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, selected, 0)) + 1);
    item.resize(static_cast<size_t>(
        SendMessage(list, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(item.data()))));
  }
  bool bracketed = item.size() >= 2 && item.front() == '[' && item.back() == ']';
  // Drive items are exactly five characters, "[-c-]", which yields "c:". Other bracketed items
  // lose the brackets and gain a backslash, so "[..]" gives "..\\" and "[data]" gives "data\\".
  // Files stay as they are.
  bool drive = bracketed && item.size() == 5 && item[1] == '-' && item[3] == '-';
  std::string result = drive       ? std::string(1, item[2]) + ":"
                       : bracketed ? item.substr(1, item.size() - 2) + "\\"
                                   : item;
  // At most 127 characters and a terminator are written, so out must hold 128 bytes.
  result.resize(std::min(result.size(), kOutSize - 1));
  std::memcpy(out, result.c_str(), result.size() + 1);
  // TRUE means a directory or drive was selected; FALSE means a file or nothing.
  return bracketed ? TRUE : FALSE;
}
