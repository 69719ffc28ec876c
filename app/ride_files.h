// The ride file and the parameter file: reading and writing them, with a backup of the ride file.
#pragma once

#include <string>

#include "platform/types.h"

// The directory that holds the program; the parameter file lives there.
extern std::string gProgramDirectory;
// The window that owns the message boxes of the file operations (the main window).
extern HWND gFileMessageOwner;

// Reads gParameters from the parameter file in the current directory. A missing file leaves the
// start values; a short file zeroes the whole record. A file that exists but cannot be read leaves
// the start values, is reported once and is not written in this run. Temporary files that ended
// runs left beside the parameter file are removed first.
void ReadParameterFile();

// Makes the program directory current and writes gParameters to the parameter file (through a
// symbolic link, if it is one). A failure is silent and leaves the previous file whole.
void WriteParameterFile();

// Appends the rides of the file named by gParameters.rideFileName to gMasterCollection, after
// taking its lock against other writers (a lock that cannot be taken because of what is at its
// name is reported once). A partial last record is ignored. Reports a file that
// cannot be opened; a file that opens but cannot be read whole (or that another writer holds)
// is reported, adds no ride, and is not saved over until another file is loaded. Temporary files
// that ended runs left beside the ride file are removed first.
void LoadRideFile();

// Writes gMasterCollection to the ride file, keeping the previous contents in the ".bak" file; a
// ride file that is a symbolic link is written through, the backup beside the file it points to.
// The new contents reach the disk before they take the ride file's name, so a failure before that
// leaves the ride file and its backup as they were; a backup is never removed. Returns false,
// after telling the user what the files now hold, on any failure. After a failure the disk did not
// confirm, the next save of the same file leaves the backup, which already holds the version
// before, as it is. A file that another program changed since this run read or wrote it is
// replaced only when the user agrees; its version is first kept under a name of its own beside it
// (KeepOtherVersion), which no later save moves, and removed again when the user says No.
bool SaveRideFile();

// Whether the ride file holds exactly the rides in memory, in their order, so that giving them up
// after a failed save loses nothing.
bool RideFileHoldsTheRides();
