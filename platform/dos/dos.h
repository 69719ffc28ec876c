// DOS file services on the host: drives, DOS paths, files, directory search, the system date and
// the module file name. Names are Windows-1252 bytes; every call returns a DOS error code where
// DOS would, 0 meaning success.
#pragma once

#include "platform/types.h"

using DosHandle = int;

enum DosErrorCode : int {
  DOSERR_OK = 0,
  DOSERR_INVALID_FUNCTION = 1,
  DOSERR_FILE_NOT_FOUND = 2,
  DOSERR_PATH_NOT_FOUND = 3,
  DOSERR_TOO_MANY_OPEN_FILES = 4,
  DOSERR_ACCESS_DENIED = 5,
  DOSERR_INVALID_HANDLE = 6,
  DOSERR_INVALID_DRIVE = 15,
  DOSERR_CURRENT_DIRECTORY = 16,
  DOSERR_NOT_SAME_DEVICE = 17,
  DOSERR_NO_MORE_FILES = 18,
  DOSERR_WRITE_FAULT = 29,
  DOSERR_SHARING_VIOLATION = 32,
  DOSERR_LOCK_VIOLATION = 33,
  DOSERR_DISK_FULL = 39,
  DOSERR_FILE_EXISTS = 80,
};

// Access modes of DosOpen.
constexpr int DOS_READ = 0;
constexpr int DOS_WRITE = 1;
constexpr int DOS_READWRITE = 2;

// Origins of DosSeek.
constexpr int DOS_SEEK_SET = 0;
constexpr int DOS_SEEK_CUR = 1;
constexpr int DOS_SEEK_END = 2;

// File attributes, as DosFindFirst asks for them and reports them.
constexpr BYTE DOS_ATTR_NORMAL = 0x00;
constexpr BYTE DOS_ATTR_READONLY = 0x01;
constexpr BYTE DOS_ATTR_HIDDEN = 0x02;
constexpr BYTE DOS_ATTR_SYSTEM = 0x04;
constexpr BYTE DOS_ATTR_VOLUME = 0x08;
constexpr BYTE DOS_ATTR_DIRECTORY = 0x10;
constexpr BYTE DOS_ATTR_ARCHIVE = 0x20;

// ---- Drives ----------------------------------------------------------------------------------

// Maps drive `letter` (either case) to a host directory; a null hostDir removes the drive.
void DosMapDrive(char letter, const char* hostDir);
// Back to the start mapping (C: the prefix's drive_c, H: home, Z: root) read from the
// environment, current drive C: and every current directory at its root.
void DosResetDrives();
bool DosDriveExists(int drive /* 0 = A */);
int DosSetDrive(int drive /* 0 = A */);
int DosGetDrive(); /* 0 = A */

// ---- Paths and directories -------------------------------------------------------------------

// Full normalised form "C:\DIR\FILE.EXT" of `path`, in the case as typed.
int DosFullPath(const char* path, char* out, int outSize);
int DosMakeDir(const char* path);
int DosRemoveDir(const char* path);
int DosChangeDir(const char* path);
// The current directory of a drive without drive and leading backslash ("" at the root).
int DosGetCurrentDir(int drive /* 0 = current, 1 = A */, char* out, int outSize);

// ---- Files -----------------------------------------------------------------------------------

// Only a regular file opens; a directory, FIFO or device is DOSERR_ACCESS_DENIED, decided without
// waiting for the other end of a FIFO.
int DosOpen(const char* path, int access, DosHandle* h);
// Creates the file, or truncates it when it exists; opened for reading and writing.
int DosCreate(const char* path, DosHandle* h);
// Creates the file only when no file of that name exists (DOSERR_FILE_EXISTS otherwise).
int DosCreateNew(const char* path, DosHandle* h);
// Reads until `count` bytes or the end of the file; an error is never the end of the file.
int DosRead(DosHandle h, void* buf, unsigned count, unsigned* done);
// Writes all of `count` bytes unless the host fails; *done tells how much reached the file.
int DosWrite(DosHandle h, const void* buf, unsigned count, unsigned* done);
int DosSeek(DosHandle h, long offset, int origin, long* newPos);
// Flushes the file to the disk; a failure means the data may be lost and is never retried.
int DosCommit(DosHandle h);
// Releases the handle in every case and reports an error the host gives at close.
int DosClose(DosHandle h);
int DosDelete(const char* path);

// Which file a name stood for and in what state: equal stamps mean that nobody has replaced or
// changed the file in between.
struct DosFileStamp {
  bool exists = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modified = 0;  // nanoseconds since 1970
  bool operator==(const DosFileStamp&) const = default;
};
int DosGetFileStamp(DosHandle h, DosFileStamp* stamp);
// The stamp of the file `path` names, symbolic links followed; a missing file gives a stamp that
// does not exist.
int DosGetFileStampByName(const char* path, DosFileStamp* stamp);
// Renames or moves a file or directory; DOSERR_ACCESS_DENIED when `to` already exists.
int DosRename(const char* from, const char* to);

// What DosReplaceFile or DosEndWrite did to the files, so that a caller can say what is true
// after a failure.
struct DosReplaceResult {
  // The replacement has taken the target's name (a failure after it is the directory sync).
  bool replaced = false;
  // The backup holds the target's contents from before the call.
  bool backupChanged = false;
  // DosEndWrite: the new file as it was synced, which it stays once it has the target's name.
  DosFileStamp stamp;
};

// Safe save: `replacement` takes the place of `target`. When `backup` is not null and the target
// exists, `backup` first gets the target's contents, with `target` present at every moment; with
// no target the backup is left alone. Whether the target exists is decided by the step that
// links it, never by an earlier look. On a failure before the replacement takes the target's
// name, every file keeps its contents (*result tells when restoring the backup failed too).
int DosReplaceFile(const char* replacement, const char* target, const char* backup,
                   DosReplaceResult* result = nullptr);

// ---- Writing whole files ---------------------------------------------------------------------

// Every file that the layer or a program on it writes over is written this way (DosWriteHostFile
// is the same for the layer's own files), so that the file holds its old or its new contents,
// whole, at every moment:
// - DosBeginWrite makes a new temporary file in the directory of the file to write, as
//   DosCreateTemporary does (hidden, private, named for this process and unique in it, locked
//   while it has that name), after removing the temporary files there whose writer has ended;
// - DosWrite writes all it is given, over short and interrupted host writes;
// - DosEndWrite syncs and closes it, gives it the mode and group of the file it replaces (a new
//   file: 0666 less the umask, 0777 for a program file .EXE, .COM or .BAT), renames it over the
//   file and syncs the directory. A failure before the rename removes the temporary file and leaves
//   the file as it was.
// Links, one rule: a symbolic link at the file's name is followed, through a chain of links, to the
// file at its end, even a missing one, and that file is replaced in its own directory, so the link
// stays a link, as editors save. The temporary file is always made new, never through a link. A
// name that is a directory, FIFO or device is refused (DOSERR_ACCESS_DENIED): only regular files
// are replaced.
int DosBeginWrite(const char* path, DosHandle* h);

struct DosWriteOptions {
  // The file's contents before the call go to this file, as DosReplaceFile keeps them.
  const char* backup = nullptr;
  // A file of that name stays as it is: the new contents are dropped and the result is
  // DOSERR_FILE_EXISTS.
  bool keepExisting = false;
};
// Ends the write of a handle of DosBeginWrite, which is released in every case.
int DosEndWrite(DosHandle h, const DosWriteOptions& options = {},
                DosReplaceResult* result = nullptr);
// Gives the write up: the handle is released and the temporary file removed.
void DosAbandonWrite(DosHandle h);
// The three steps for contents that are all in memory.
int DosWriteFile(const char* path, const void* data, unsigned size,
                 const DosWriteOptions& options = {}, DosReplaceResult* result = nullptr);

// Gives the file `path` (links followed) the second, new name `copy`, which later replacements of
// `path` do not touch: a hard link, or a synced copy where no link can be made; the directory is
// synced. DOSERR_FILE_EXISTS when a file of that name is there already.
int DosKeepCopy(const char* path, const char* copy);

// ---- Temporary files and links ---------------------------------------------------------------

// Creates a new empty file in the directory of `besidePath`, hidden and named for this process,
// opened for reading and writing; *name gets its DOS path. Names that are taken are skipped, so
// only the host can make it fail. The name stays locked for this process until DosReplaceFile
// moves the file or DosDelete removes it.
int DosCreateTemporary(const char* besidePath, char* name, int nameSize, DosHandle* h);
// Removes the temporary files of these services in the directory of `besidePath` whose writer
// has ended (its process is gone and no one holds its lock).
void DosRemoveStaleTemporaries(const char* besidePath);
// The full DOS path of the file that `path` names once symbolic links are followed (`path` itself,
// made full, when it is no link). A link to a missing file gives the path where that file would
// be; its directory must exist.
int DosResolveLinks(const char* path, char* out, int outSize);

// Takes the advisory lock that every writer of the file `path` (links followed) holds while it may
// replace the file, on a hidden lock file beside it. A lock file this call makes (or finds of its
// own) gets read and write access for its owner and for the group and others only where they may
// write the file, and the file's group, so that nobody else can hold it.
// DOSERR_SHARING_VIOLATION while another process holds it, whatever the lock file's mode.
// DOSERR_LOCK_VIOLATION when what is at the lock file's name cannot be locked (a link, a directory
// or a file this process cannot open): then nothing keeps other writers out. *lock gets an id for
// DosUnlockFile, 0 when the directory takes no new file (read-only), where no writer can replace
// the file anyway. The lock ends with the process.
int DosLockFile(const char* path, int* lock);
// The DOS path of the lock file of `path` (links followed), for messages.
int DosLockFileName(const char* path, char* out, int outSize);
void DosUnlockFile(int lock);

// ---- Directory search ------------------------------------------------------------------------

struct DosSearch;

struct DosFindData {
  char name[256];
  BYTE attrib;
  DWORD size;
  WORD date;  // DOS packed date of the last change
  WORD time;  // DOS packed time of the last change
  DosSearch* search = nullptr;
};

// Wildcards "*" and "?" in the last part of `pattern`, matched ignoring case. Directories are
// found only when `attrib` holds DOS_ATTR_DIRECTORY, hidden entries only with DOS_ATTR_HIDDEN.
// The search state is freed when no more files are found or by DosFindClose.
int DosFindFirst(const char* pattern, unsigned attrib, DosFindData* data);
int DosFindNext(DosFindData* data);
void DosFindClose(DosFindData* data);

// ---- System date -----------------------------------------------------------------------------

struct DosDate {
  int year;
  int month;      // 1..12
  int day;        // 1..31
  int dayOfWeek;  // 0 = Sunday
};

DosDate DosGetDate();
// Makes DosGetDate return this date (the weekday is computed) until cleared.
void DosSetDateForTesting(int year, int month, int day);
void DosClearDateForTesting();

// ---- Module file name ------------------------------------------------------------------------

// A program installed for every user sits in PREFIX/lib/NAME with its distribution's data in
// PREFIX/share/NAME, as the package lays it out. It runs with its program directory in the user's
// own drive C:, C:\NAME, so that each user keeps the program's files of their own there while the
// program itself is shared (and an upgrade reaches every user).

// The running program's path: C:\NAME\FILE for a program installed for every user, else its
// shortest DOS form; copies at most size - 1 characters and returns the number copied (0 when no
// drive holds the program).
int GetModuleFileName(char* out, int size);
// The DOS path of the distribution's data of a program installed for every user (PREFIX/share/NAME
// in its shortest DOS form); returns the number of characters copied, 0 when the running program
// is not installed for every user.
int DosGetSharedDataDir(char* out, int size);
// Makes the host's working directory the current drive and directory, in its shortest DOS form, as
// a program started from a directory expects; DOSERR_PATH_NOT_FOUND when no drive holds it.
int DosAdoptHostWorkingDirectory();
// The shortest DOS form of an absolute host path (UTF-8), as GetModuleFileName gives; copies at
// most size - 1 characters and returns the number copied: 0 when no drive holds it or a name in it
// has no Windows-1252 form or holds a backslash.
int DosPathFromHost(const char* hostPath, char* out, int size);
// Pretends the program lives at this host path; null returns to the real one.
void DosSetModulePathForTesting(const char* hostPath);

// ---- Fault injection for tests ---------------------------------------------------------------

// Open counts DosOpen; Create counts DosCreate, DosCreateNew, DosCreateTemporary and DosBeginWrite;
// DosEndWrite counts a Commit and a Close; Replace fails DosReplaceFile and DosEndWrite at the
// moment the replacement would take the target's place, SyncDir at the sync of the directory after
// it has. DosWriteHostFile, the layer's own writer, has no failure points.
enum class DosOp {
  Open,
  Create,
  Read,
  Write,
  Seek,
  Commit,
  Close,
  Rename,
  Replace,
  SyncDir,
  Delete
};

// The nth call (1 = the next) of `op` fails with `dosError`; a failing Write first writes
// `partialBytes` for real.
void DosArmFault(DosOp op, int nth, int dosError, unsigned partialBytes = 0);
void DosClearFaults();
