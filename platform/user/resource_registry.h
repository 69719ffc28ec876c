// The resources compiled into the program. A script embedded by the build (ryda_embed_resources)
// registers its text before main runs; the first lookup parses every registered script once, and
// a script that does not parse stops the program with "file:line: message".
//
// Lookups take a name compared without letter case ("dialog_1"), "#n" for the number n, or a
// number passed as MAKEINTRESOURCE(n). They return null when there is no such resource.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/user/resource_types.h"

void RegisterResourceScript(const char* text, std::size_t size,
                            const char* fileName = "resource script");

inline const char* MAKEINTRESOURCE(int id) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(const char* name) {
  return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

const MenuResource* FindMenuResource(const char* nameOrNumber);
const MenuResource* FindMenuResource(int id);
const AcceleratorTable* FindAcceleratorResource(const char* nameOrNumber);
const AcceleratorTable* FindAcceleratorResource(int id);
const DialogTemplate* FindDialogResource(const char* nameOrNumber);
const DialogTemplate* FindDialogResource(int id);
const IconResource* FindIconResource(const char* nameOrNumber);
const IconResource* FindIconResource(int id);
const BitmapResource* FindBitmapResource(const char* nameOrNumber);
const BitmapResource* FindBitmapResource(int id);
// The string table entry `id`, or null.
const char* FindStringResource(unsigned id);

// Everything registered, parsed.
const ResourceSet& RegisteredResources();
