#include "platform/help/help_locate.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/whole_file.h"
#include "platform/kernel/names.h"
#include "platform/kernel/profile.h"

namespace help {

namespace {

std::string ProgramDirectory() {
  char module[260] = {};
  int length = GetModuleFileName(module, sizeof module);
  std::string path(module, static_cast<std::size_t>(length));
  std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool NamesItsPlace(const std::string& name) {
  return name.find_first_of("\\/:") != std::string::npos;
}

std::vector<std::string> Candidates(const std::string& name) {
  if (NamesItsPlace(name)) {
    return {name};
  }
  std::vector<std::string> out;
  // A program installed for every user reads the manual of its distribution first: a copy in the
  // user's directory is an old one that would hide every upgrade.
  char shared[260] = {};
  if (DosGetSharedDataDir(shared, sizeof shared) > 0) {
    out.push_back(std::string(shared) + "\\" + name);
  }
  char full[260] = {};
  if (DosFullPath(name.c_str(), full, sizeof full) == DOSERR_OK) {
    out.emplace_back(full);
  }
  std::string programDir = ProgramDirectory();
  if (!programDir.empty()) {
    out.push_back(programDir + "\\" + name);
  }
  out.push_back("C:\\WINDOWS\\" + name);
  return out;
}

// The rider's language as win.ini names it; empty for English, which needs no folder of its own,
// and for a value that is no bare code.
std::string TranslationFolder() {
  char language[16] = {};
  GetProfileString("intl", "sLanguage", "", language, sizeof language);
  const std::string code(language);
  const bool bare = !code.empty() &&
                    std::ranges::all_of(code, [](unsigned char c) { return std::isalpha(c) != 0; });
  return bare && !kernel::SameName(code, "enu") ? code : std::string();
}

// A translated manual lies in a folder named by its language code beside the English one, and is
// looked for first in every place the English one is.
std::vector<std::string> InRidersLanguageFirst(const std::string& name) {
  std::vector<std::string> english = Candidates(name);
  const std::string folder = NamesItsPlace(name) ? std::string() : TranslationFolder();
  if (folder.empty()) {
    return english;
  }
  std::vector<std::string> out;
  for (const std::string& path : english) {
    const std::size_t slash = path.rfind('\\') + 1;
    out.push_back(path.substr(0, slash) + folder + "\\" + path.substr(slash));
  }
  out.insert(out.end(), english.begin(), english.end());
  return out;
}

}  // namespace

LocateResult ReadHelpFileBytes(const std::string& name, std::string* fullPath, std::string* bytes) {
  LocateResult result = LocateResult::Missing;
  for (const std::string& candidate : InRidersLanguageFirst(name)) {
    bool tooLarge = false;
    const int error = DosReadFile(candidate.c_str(), bytes, kMaxHelpFileBytes, &tooLarge);
    if (error == DOSERR_FILE_NOT_FOUND || error == DOSERR_PATH_NOT_FOUND ||
        error == DOSERR_INVALID_DRIVE) {
      continue;
    }
    *fullPath = candidate;
    if (error == DOSERR_OK) {
      return tooLarge ? LocateResult::TooLarge : LocateResult::Found;
    }
    result = LocateResult::Unreadable;
  }
  return result;
}

}  // namespace help
