// The shell of the layer: the stand-in for Program Manager, a DDE server with application and
// topic "progman" that turns its commands into the user's freedesktop desktop menu (see
// desktop_menu.h). It runs inside the program that starts it, so a program's DDE conversation with
// it runs over this process's message queue.
//
// Commands of an execute, carried out in order; the first that fails ends the execute with a
// negative acknowledgement:
//   CreateGroup(name)        makes the group, or keeps the one of that name; it becomes current
//   ShowGroup(name, how)     the group must exist; it becomes current
//   AddItem(program[, title[, iconFile[, iconIndex]]])
//                            a desktop entry in the current group starting the program (a DOS
//                            path), in the program's directory, with the icon iconIndex of
//                            iconFile; a second item of the same title is a second item, as
//                            in Program Manager
// A command that fails takes back what the execute made: no group is left empty by it.
#pragma once

#include "platform/types.h"

// Starts one more server window (hidden, top-level) when the user's desktop menu can be written;
// null otherwise.
HWND ShellStartProgman();
// Ends every server: their conversations are terminated and their windows destroyed.
void ShellStopProgman();

// The first character of a DOS path through which the desktop cannot start a program, so that
// AddItem would refuse it; 0 when there is none. A desktop looks for the program of an Exec line
// before it turns "%%" back into "%", so no path with a "%" can be started.
char ShellUnlaunchableCharacter(const char* dosPath);
