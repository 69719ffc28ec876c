// DOS paths: parsing against the current drive and directory, and their case-insensitive
// resolution to host paths.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/dos/dos_internal.h"
#include "platform/dos/host_path.h"

namespace dos_detail {

namespace {

// Both slash forms separate DOS path components.
bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Rejects control characters below 0x20, the characters <>|": and, unless allowed, * and ?. A name
// made only of dots, such as "...", is refused too; ParseDosPath handles "." and ".." before
// calling this.
bool ValidComponent(const std::string& part, bool allowWildcards) {
  for (char ch : part) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || std::strchr("<>|\":", c) != nullptr) {
      return false;
    }
    if (!allowWildcards && (c == '*' || c == '?')) {
      return false;
    }
  }
  return part.find_first_not_of('.') != std::string::npos;
}

// The host name of the entry in `dir` that `name` stands for: the name itself when it exists,
// else the first entry whose Windows-1252 form equals it ignoring case. DOSERR_FILE_NOT_FOUND
// only when the directory was read to its end; a directory that cannot be read is an error, never
// taken for a missing name.
int FindHostEntry(const std::string& dir, const std::string& name, std::string* found) {
  // lstat accepts a dangling link as an existing exact name. Any error other than ENOENT, such as
  // a denied search, is returned rather than falling through to the scan.
  std::string exact = AnsiToUtf8(name);
  struct stat st;
  if (lstat(JoinHost(dir, exact).c_str(), &st) == 0) {
    *found = exact;
    return DOSERR_OK;
  }
  if (errno != ENOENT) {
    return DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
  }
  std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(dir.c_str()), closedir);
  if (!handle) {
    return DosErrorFromErrno(errno, DOSERR_PATH_NOT_FOUND);
  }
  for (;;) {
    // Clearing errno lets the end of the directory (null with errno 0) be told apart from a read
    // error.
    errno = 0;
    const dirent* entry = readdir(handle.get());
    if (entry == nullptr) {
      return errno == 0 ? DOSERR_FILE_NOT_FOUND : DosErrorFromErrno(errno);
    }
    std::string_view hostName = entry->d_name;
    if (hostName == "." || hostName == "..") {
      continue;
    }
    // When two host names fold to the same Windows-1252 name, the first in readdir's order wins,
    // and that order is the host's.
    if (AnsiEqualNoCase(Utf8ToAnsi(hostName), name)) {
      *found = std::string(hostName);
      return DOSERR_OK;
    }
  }
}

}  // namespace

// A path without a drive letter uses the current drive. One not starting with a separator, "C:X"
// included, starts from that drive's current directory. Empty parts and "." are dropped, and ".."
// pops a part. Example: with current directory C:\A\B, "..\X\.\Y" gives C:\A\X\Y.
int ParseDosPath(const char* path, bool allowWildcards, DosPath* out) {
  if (path == nullptr || *path == '\0') {
    return DOSERR_PATH_NOT_FOUND;
  }
  DosPath result;
  const char* rest = path;
  if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    result.drive = std::toupper(static_cast<unsigned char>(path[0])) - 'A';
    rest = path + 2;
  } else {
    result.drive = CurrentDrive();
  }
  if (DriveHostDir(result.drive) == nullptr) {
    return DOSERR_INVALID_DRIVE;
  }
  if (!IsSeparator(*rest)) {
    result.parts = CurrentDirParts(result.drive);
  }
  std::string part;
  // The loop also runs at the terminator, so the last part is handled like the others.
  for (const char* p = rest;; ++p) {
    if (*p != '\0' && !IsSeparator(*p)) {
      part += *p;
      continue;
    }
    if (part == "..") {
      // Above the root stays at the root, as on DOS.
      if (!result.parts.empty()) {
        result.parts.pop_back();
      }
    } else if (!part.empty() && part != ".") {
      if (!ValidComponent(part, allowWildcards)) {
        return DOSERR_PATH_NOT_FOUND;
      }
      result.parts.push_back(part);
    }
    part.clear();
    if (*p == '\0') {
      break;
    }
  }
  *out = std::move(result);
  return DOSERR_OK;
}

// The root gives "C:\"; other paths have no trailing separator.
std::string FormatDosPath(const DosPath& path) {
  std::string text(1, static_cast<char>('A' + path.drive));
  text += ":\\";
  for (std::size_t i = 0; i < path.parts.size(); ++i) {
    if (i > 0) {
      text += '\\';
    }
    text += path.parts[i];
  }
  return text;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// A name with no slash gives "."; one directly under the root gives "/".
std::string HostDirName(const std::string& host) {
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : host.substr(0, slash);
}

// Walks from the drive's root, matching each part case-insensitively. Only the last part may be
// missing; a missing directory before it gives DOSERR_PATH_NOT_FOUND.
int ResolveHostPath(const DosPath& path, std::string* host, bool* lastExists) {
  const std::string* root = DriveHostDir(path.drive);
  if (root == nullptr) {
    return DOSERR_INVALID_DRIVE;
  }
  std::string current = *root;
  bool exists = true;
  for (std::size_t i = 0; i < path.parts.size(); ++i) {
    std::string entry;
    int err = FindHostEntry(current, path.parts[i], &entry);
    if (err != DOSERR_OK && err != DOSERR_FILE_NOT_FOUND) {
      return err;
    }
    if (err == DOSERR_FILE_NOT_FOUND) {
      if (i + 1 < path.parts.size()) {
        return DOSERR_PATH_NOT_FOUND;
      }
      // A new name takes the case it was given.
      entry = AnsiToUtf8(path.parts[i]);
      exists = false;
    }
    current = JoinHost(current, entry);
  }
  *host = std::move(current);
  if (lastExists != nullptr) {
    *lastExists = exists;
  }
  return DOSERR_OK;
}

// Wildcards are refused here, because a host path must name one entry.
int DosPathToHost(const char* path, DosPath* dosPath, std::string* host, bool* lastExists) {
  int err = ParseDosPath(path, false, dosPath);
  if (err == DOSERR_OK) {
    err = ResolveHostPath(*dosPath, host, lastExists);
  }
  if (err == DOSERR_OK) {
    RYDA_TRACE(kTraceFile, "%s is %s", TraceName(FormatDosPath(*dosPath).c_str()).c_str(),
               host->c_str());
  } else {
    RYDA_TRACE(kTraceFile, "%s has no host path: %s", TraceName(path).c_str(),
               TraceResult(err).c_str());
  }
  return err;
}

}  // namespace dos_detail

// Only parsing, with wildcards allowed and no look at the host. A result that does not fit with
// its terminator gives DOSERR_PATH_NOT_FOUND rather than being truncated.
int DosFullPath(const char* path, char* out, int outSize) {
  dos_detail::DosPath dosPath;
  int err = dos_detail::ParseDosPath(path, true, &dosPath);
  if (err != DOSERR_OK) {
    return err;
  }
  std::string text = dos_detail::FormatDosPath(dosPath);
  if (outSize <= 0 || text.size() >= static_cast<std::size_t>(outSize)) {
    return DOSERR_PATH_NOT_FOUND;
  }
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return DOSERR_OK;
}

// `error` may be null; on failure the result is an empty string.
std::string DosToHostPath(const char* dosPath, int* error) {
  dos_detail::DosPath parsed;
  std::string host;
  int err = dos_detail::DosPathToHost(dosPath, &parsed, &host);
  if (error != nullptr) {
    *error = err;
  }
  return err == DOSERR_OK ? host : std::string();
}
