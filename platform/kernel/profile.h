// The profile: "win.ini" in the layer's prefix, and private profile files named by host path.
//
// Section and key names ignore case; values are Windows-1252 text with the blanks around them
// dropped. Reading with a null key gives the section's key names, each followed by a zero byte
// and the list by one more. Writing with a null value removes the key, with a null key the whole
// section; every write replaces the file safely, so a crash leaves the old or the new profile.
#pragma once

#include <string>

#include "platform/types.h"

// The copied length, without the terminating zero; at most size - 1 characters are copied.
int GetProfileString(const char* section, const char* key, const char* def, char* out, int size);
// The value's leading decimal number (0 when it has none), or def when the key is missing.
int GetProfileInt(const char* section, const char* key, int def);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

int GetPrivateProfileString(const char* section, const char* key, const char* def, char* out,
                            int size, const char* hostPath);
int GetPrivateProfileInt(const char* section, const char* key, int def, const char* hostPath);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* hostPath);

// A key of win.ini that a service of the layer writes when it is first read and missing: fill
// gives the value ("" writes nothing). A value that holds for now only is given with *write set
// false: that read takes it and nothing is written. A null fill removes the filler.
void KernelSetProfileFiller(const char* section, const char* key, std::string (*fill)(bool* write));

// The host path of "win.ini".
std::string KernelProfilePath();
