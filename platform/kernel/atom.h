// The global atom table: strings of up to 255 characters named by a 16-bit number, as DDE
// names its application, topic and item. Names ignore case and keep the spelling of the first
// add; each add counts one reference and each delete takes one away.
#pragma once

#include "platform/types.h"

// 0 when the name is empty or too long, or the table is full.
ATOM GlobalAddAtom(const char* name);
// 0 when the name is not in the table.
ATOM GlobalFindAtom(const char* name);
// The copied length without the terminating zero (at most size - 1); 0 for an unknown atom.
UINT GlobalGetAtomName(ATOM atom, char* out, int size);
// 0 when a reference was taken away, else the atom back (it was not in the table).
ATOM GlobalDeleteAtom(ATOM atom);
