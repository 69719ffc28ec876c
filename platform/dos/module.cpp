// The running program's file name in DOS form.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include <optional>
#include <string>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

namespace {

// Set only through DosSetModulePathForTesting; while it holds a path, ExecutablePath uses that
// path instead of asking the kernel.
std::optional<std::string>& ModulePathOverride() {
  static std::optional<std::string> path;
  return path;
}

// The canonical form of `path` with every link resolved, or `path` unchanged when realpath fails,
// for example because the file does not exist.
std::string RealPathOr(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Empty when readlink fails or gives no bytes; readlink writes no terminator, so the string is
// built from the byte count it returns.
std::string ExecutablePath() {
  if (ModulePathOverride()) {
    return RealPathOr(*ModulePathOverride());
  }
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Unlike dos_detail::HostDirName, a path with no slash gives "/" here rather than ".".
std::string HostDirName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string HostBaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsHostDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A program installed for every user, as a package lays it out: the program in PREFIX/lib/NAME,
// its distribution's data in PREFIX/share/NAME.
struct SharedInstallation {
  std::string name;     // NAME
  std::string dataDir;  // host path of PREFIX/share/NAME
};

// Example: program /opt/lib/tool/run gives programDir /opt/lib/tool and libDir /opt/lib, so name
// "tool" and dataDir /opt/share/tool; the result exists only when that data directory exists. A
// program directly under the root is refused.
std::optional<SharedInstallation> SharedInstallationOf(const std::string& program) {
  const std::string programDir = HostDirName(program);
  const std::string libDir = HostDirName(programDir);
  if (programDir == "/" || HostBaseName(libDir) != "lib") {
    return std::nullopt;
  }
  SharedInstallation shared{HostBaseName(programDir),
                            HostDirName(libDir) + "/share/" + HostBaseName(programDir)};
  if (shared.name.empty() || !IsHostDirectory(shared.dataDir)) {
    return std::nullopt;
  }
  return shared;
}

// The DOS form of `host` on a drive rooted at `root`, or nothing when the drive does not hold it.
std::optional<std::string> OnDrive(const std::string& host, const std::string& root, int drive) {
  // Example: root /home/u, host /home/u/docs/a.txt and drive 3 give "D:\docs\a.txt". The check for
  // '/' after the root keeps /home/u2 off a drive rooted at /home/u, and a root of "/" takes every
  // absolute path.
  std::string rest;
  if (root == "/") {
    rest = host.substr(1);
  } else if (host.size() > root.size() && host.compare(0, root.size(), root) == 0 &&
             host[root.size()] == '/') {
    rest = host.substr(root.size() + 1);
  } else {
    return std::nullopt;
  }
  std::string dos(1, static_cast<char>('A' + drive));
  dos += ":\\";
  for (char& c : rest) {
    if (c == '/') {
      c = '\\';
    }
  }
  return dos + Utf8ToAnsi(rest);
}

}  // namespace

// A null path removes the override, so the kernel's link to the running program is used again.
void DosSetModulePathForTesting(const char* hostPath) {
  if (hostPath == nullptr) {
    ModulePathOverride().reset();
  } else {
    ModulePathOverride() = std::string(hostPath);
  }
}

// Tries every mapped drive, with its root both as configured and canonical, so a canonical host
// path still reaches a drive whose root is a link. The shortest DOS text wins, and on a tie the
// lower drive stays. A relative host path gives nothing.
std::optional<std::string> dos_detail::ShortestDosForm(const std::string& host) {
  std::optional<std::string> best;
  if (host.empty() || host[0] != '/') {
    return best;
  }
  for (int drive = 0; drive < 26; ++drive) {
    const std::string* root = dos_detail::DriveHostDir(drive);
    if (root == nullptr) {
      continue;
    }
    for (const std::string& form : {*root, RealPathOr(*root)}) {
      auto dos = OnDrive(host, form, drive);
      if (dos && (!best || dos->size() < best->size())) {
        best = dos;
      }
    }
  }
  return best;
}

namespace {

// Truncates to size - 1 characters and returns the count copied. Example: "C:\A\B.EXE" with size 8
// gives "C:\A\B." and 7. Without text, the buffer is left empty and the result is 0.
int CopyOut(const std::optional<std::string>& text, char* out, int size) {
  if (size > 0) {
    out[0] = '\0';
  }
  if (!text || size <= 0) {
    return 0;
  }
  std::size_t n = std::min(text->size(), static_cast<std::size_t>(size - 1));
  text->copy(out, n);
  out[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

// A shared installation gets the fixed form C:\NAME\program with NAME in upper case, whatever the
// drives map; any other program gets its shortest form on a mapped drive, or 0 when no drive holds
// it.
int GetModuleFileName(char* out, int size) {
  const std::string program = ExecutablePath();
  if (const std::optional<SharedInstallation> shared = SharedInstallationOf(program)) {
    std::string directory = Utf8ToAnsi(shared->name);
    for (char& c : directory) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return CopyOut("C:\\" + directory + "\\" + Utf8ToAnsi(HostBaseName(program)), out, size);
  }
  return CopyOut(dos_detail::ShortestDosForm(program), out, size);
}

// Returns 0 when the program is not a shared installation or when no drive holds its data
// directory.
int DosGetSharedDataDir(char* out, int size) {
  const std::optional<SharedInstallation> shared = SharedInstallationOf(ExecutablePath());
  return CopyOut(shared ? dos_detail::ShortestDosForm(RealPathOr(shared->dataDir)) : std::nullopt,
                 out, size);
}

// Unlike CopyOut, a result that does not fit gives 0 rather than being truncated. A host path that
// Utf8ToAnsi cannot convert exactly, or that contains a backslash (which would read as a DOS
// separator), gets no DOS form.
int DosPathFromHost(const char* hostPath, char* out, int size) {
  if (size > 0) {
    out[0] = '\0';
  }
  const std::string host = hostPath;
  bool exact = false;
  Utf8ToAnsi(host, &exact);
  std::optional<std::string> dos;
  if (exact && host.find('\\') == std::string::npos) {
    dos = dos_detail::ShortestDosForm(host);
  }
  if (!dos || size <= 0 || dos->size() >= static_cast<std::size_t>(size)) {
    return 0;
  }
  dos->copy(out, dos->size());
  out[dos->size()] = '\0';
  return static_cast<int>(dos->size());
}

int DosAdoptHostWorkingDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) {
    return DOSERR_PATH_NOT_FOUND;
  }
  std::optional<std::string> dos = dos_detail::ShortestDosForm(RealPathOr(buffer));
  if (!dos) {
    return DOSERR_PATH_NOT_FOUND;
  }
  // The form starts with the drive letter, so 'D' gives drive 3; the drive is set first so that
  // DosChangeDir's path lands on it.
  const int drive = (*dos)[0] - 'A';
  if (int error = DosSetDrive(drive); error != DOSERR_OK) {
    return error;
  }
  return DosChangeDir(dos->c_str());
}
