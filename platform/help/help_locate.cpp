#include "platform/help/help_locate.h"

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/whole_file.h"

namespace help {

namespace {

std::string ProgramDirectory() {
  char module[260] = {};
  int length = GetModuleFileName(module, sizeof module);
  std::string path(module, static_cast<std::size_t>(length));
  std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> Candidates(const std::string& name) {
  if (name.find_first_of("\\/:") != std::string::npos) {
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

}  // namespace

LocateResult ReadHelpFileBytes(const std::string& name, std::string* fullPath, std::string* bytes) {
  LocateResult result = LocateResult::Missing;
  for (const std::string& candidate : Candidates(name)) {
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
