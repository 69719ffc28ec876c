// The ride file and the parameter file: reading and writing them, with a backup of the ride file.
#pragma once

#include <string>

#include "platform/types.h"

// The directory that holds the program; the parameter file lives there.
extern std::string gProgramDirectory;
// The window that owns the message boxes of the file operations (the main window).
extern HWND gFileMessageOwner;

// The parameter file name, always in the program directory.
inline constexpr const char kParameterFileName[] = "rdparams.db";

// Reads gParameters from the parameter file in the current directory. A missing file leaves the
// start values; a short file zeroes the whole record.
void ReadParameterFile();

// Makes the program directory current and writes gParameters to the parameter file. A failure is
// silent and leaves the previous file whole.
void WriteParameterFile();

// Appends the rides of the file named by gParameters.rideFileName to gMasterCollection. A partial
// last record is ignored. Reports a file that cannot be opened.
void LoadRideFile();

// Writes gMasterCollection to the ride file, keeping the previous contents in the ".bak" file.
// The new contents reach the disk before they take the ride file's name, so a failure leaves the
// ride file and its backup as they were. Returns false, after telling the user, on any failure.
bool SaveRideFile();

// The backup name of a ride file: its extension replaced by ".bak", or ".bak" appended when the
// last name part has none.
std::string BackupFileName(const std::string& rideFileName);
