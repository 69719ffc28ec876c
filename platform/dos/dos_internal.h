// Shared internals of the DOS file services; not for use outside platform/dos.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/trace.h"

struct stat;

namespace dos_detail {

// A DOS path after normalisation: drive (0 = A) and its components in the case as typed.
struct DosPath {
  int drive = 0;
  std::vector<std::string> parts;
};

// ---- nearest_latin.cpp ----
// The code points of UTF-8 text with accents composed with their letters (NFC); each byte that is
// not valid UTF-8 becomes U+FFFD.
std::u32string ComposedCodePoints(std::string_view utf8);
// The Latin spelling of text by ICU ("Any-Latin; Latin-ASCII"); characters it cannot spell stay.
std::u32string NearestLatin(std::u32string_view text);

// ---- drives.cpp ----
// The host directory of a drive, or null when the drive is not mapped.
const std::string* DriveHostDir(int drive);
int CurrentDrive();
const std::vector<std::string>& CurrentDirParts(int drive);
void SetCurrentDirParts(int drive, std::vector<std::string> parts);

// ---- path.cpp ----
// Normalises `path` against the current drive and directory. Wildcards are accepted only when
// `allowWildcards` is set. An empty path is refused.
int ParseDosPath(const char* path, bool allowWildcards, DosPath* out);
std::string FormatDosPath(const DosPath& path);
// The host path of a normalised path. The last component may be missing on the host; earlier
// ones must exist. *lastExists (when given) tells whether the whole path exists.
int ResolveHostPath(const DosPath& path, std::string* host, bool* lastExists = nullptr);
// Parses and resolves in one step, wildcards refused.
int DosPathToHost(const char* path, DosPath* dosPath, std::string* host,
                  bool* lastExists = nullptr);
std::string JoinHost(const std::string& dir, const std::string& name);
std::string HostDirName(const std::string& host);

// ---- module.cpp ----
// The shortest DOS form of an absolute host path among the drives that hold it, each drive by its
// root as mapped and as its real path; nothing when no drive holds it.
std::optional<std::string> ShortestDosForm(const std::string& host);

// ---- codepage.cpp ----
// The code points of UTF-8 text as they stand; each byte that is not valid UTF-8 becomes U+FFFD.
std::u32string DecodedCodePoints(std::string_view utf8);
unsigned char AnsiUpper(unsigned char c);
bool AnsiEqualNoCase(std::string_view a, std::string_view b);
int AnsiCompareNoCase(std::string_view a, std::string_view b);

// ---- errors.cpp ----
// The DOS code for a host errno; `notFound` is what ENOENT means for the caller.
int DosErrorFromErrno(int err, int notFound = DOSERR_FILE_NOT_FOUND);
// "ok" or "error 2" for the file channel of the trace.
std::string TraceResult(int err);
// A DOS name for the file channel: in UTF-8, quoted; "(null)" for none.
std::string TraceName(const char* ansi);

// Prints a file call on one DOS name and its result on the file channel; returns the result.
inline int TracedFileCall(const char* call, const char* path, int err) {
  RYDA_TRACE(kTraceFile, "%s %s: %s", call, TraceName(path).c_str(), TraceResult(err).c_str());
  return err;
}

// ---- file.cpp ----
// A DOS handle for an open host descriptor, which the handle then owns.
DosHandle AddHostHandle(int fd);
// Opens `host` with `flags` (close-on-exec added) when it is a regular file, without blocking on
// the way: anything else is DOSERR_ACCESS_DENIED. `notFound` is what ENOENT means for the caller.
int OpenRegularFile(const std::string& host, int flags, int notFound, int* fd);
// The identity, size and time of the last change of a file's host status.
DosFileStamp StampOf(const struct stat& st);
// Writes all of `count` bytes to `fd`, over short and interrupted host writes; *done counts what
// reached the file. A file size limit comes back as an error, never as the signal that would end
// the program. The one write loop of the file services.
int WriteAll(int fd, const char* data, std::size_t count, std::size_t* done);
// Whether a host file name is a program's (.EXE, .COM, .BAT), which is made executable.
bool IsProgramName(const std::string& host);
// Resolves `path` and reads the host status of the file it names, links followed: *found is false
// when nothing has that name. A path that cannot be resolved, or a status that cannot be read, is
// an error.
int StatDosPath(const char* path, DosPath* dosPath, struct stat* st, bool* found);

// ---- links.cpp ----
// The host file that `host` names once symbolic links at its last part are followed, through a
// chain, with a canonical directory; a missing file at the end as the last link names it. `host`
// itself when it is no link.
int FollowHostLinks(const std::string& host, std::string* final);

// ---- temporary.cpp ----
// The next name for a temporary file of this process: hidden, with the process id in it.
std::string NextTemporaryName();
// Locks the temporary file `host` through `fd` (an open descriptor of it, which is kept) for as
// long as it has that name; a file that could not be opened stays unlocked.
void HoldTemporary(const std::string& host, int fd);
// The temporary name `host` is gone or given up: its lock is released.
void ReleaseTemporary(const std::string& host);
// A temporary file in the host directory `hostDir`, as DosCreateTemporary makes them: new, private,
// named for this process and locked while it has that name.
int CreateHostTemporary(const std::string& hostDir, std::string* hostPath, int* fd);
// Removes the temporary files in `hostDir` whose writer has ended.
void RemoveStaleHostTemporaries(const std::string& hostDir);

// ---- faults.cpp ----
// True when an armed fault fires for this call of `op`.
bool TakeFault(DosOp op, int* dosError, unsigned* partialBytes = nullptr);

// ---- find.cpp ----
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace dos_detail
