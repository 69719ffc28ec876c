#include "platform/help/help_locate.h"

#include <vector>

#include "platform/dos/dos.h"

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

LocateResult ReadAll(DosHandle h, std::string* bytes) {
  long size = 0;
  if (DosSeek(h, 0, DOS_SEEK_END, &size) != DOSERR_OK) {
    return LocateResult::Unreadable;
  }
  if (size > kMaxHelpFileBytes) {
    return LocateResult::TooLarge;
  }
  if (DosSeek(h, 0, DOS_SEEK_SET, nullptr) != DOSERR_OK) {
    return LocateResult::Unreadable;
  }
  bytes->assign(static_cast<std::size_t>(size), '\0');
  unsigned done = 0;
  const bool whole = DosRead(h, bytes->data(), static_cast<unsigned>(size), &done) == DOSERR_OK &&
                     done == static_cast<unsigned>(size);
  return whole ? LocateResult::Found : LocateResult::Unreadable;
}

}  // namespace

LocateResult ReadHelpFileBytes(const std::string& name, std::string* fullPath, std::string* bytes) {
  LocateResult result = LocateResult::Missing;
  for (const std::string& candidate : Candidates(name)) {
    DosHandle h = -1;
    int error = DosOpen(candidate.c_str(), DOS_READ, &h);
    if (error == DOSERR_FILE_NOT_FOUND || error == DOSERR_PATH_NOT_FOUND ||
        error == DOSERR_INVALID_DRIVE) {
      continue;
    }
    *fullPath = candidate;
    if (error != DOSERR_OK) {
      result = LocateResult::Unreadable;
      continue;
    }
    result = ReadAll(h, bytes);
    DosClose(h);
    if (result == LocateResult::Found || result == LocateResult::TooLarge) {
      return result;
    }
  }
  return result;
}

}  // namespace help
