// Modules built into the layer (printer drivers) and their named entry points.
#pragma once

#include <map>
#include <string>

#include "platform/types.h"

// Makes a module loadable under its file name, such as "PDF.DRV"; registering a name again
// replaces its entry points.
void KernelRegisterModule(const char* fileName, std::map<std::string, void*> entries);

// Finds a registered module by file name, ignoring case and any drive or directory; each call
// counts one use. A value below 32 is an error: 2, file not found.
HINSTANCE LoadLibrary(const char* fileName);
// The entry point of that exact name, or null; a module whose uses have all been freed has none.
void* GetProcAddress(HINSTANCE module, const char* name);
void FreeLibrary(HINSTANCE module);

// A procedure handed to the system to call back (an abort procedure, a dialog procedure).
using FARPROC = void*;
// Procedures need no instance thunk here: the handle is the procedure itself.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedure);
