// Ids the framework gives meaning to, the one place they are written: resource scripts and the
// framework's code both include this file. Only #define lines, since the resource compiler takes
// nothing else from a header.
#pragma once

// The standard Exit command: closes the application's main window, which ends the program.
#define CM_EXIT 24340

// The "File Open" dialog resource of FileDialog and its controls.
#define IDD_FILE_OPEN 32512
#define IDC_FILE_NAME 100
#define IDC_FILE_DIRECTORY 101
#define IDC_FILE_FILES 102
#define IDC_FILE_DIRECTORIES 103
