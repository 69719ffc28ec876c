/*
 * Keeps the built-in modules in one process-wide list and hands out handles that are list
 * positions plus 0x100, which keeps every valid handle clear of the error values below 32.
 * Registering adds a module or replaces one by file name. LoadLibrary matches on the base name and
 * counts a use, GetProcAddress looks an entry up by name only while the module has uses left, and
 * FreeLibrary takes one use back. Nothing removes a module, so a handle keeps naming the same one.
 */
#include "platform/kernel/module.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/kernel/names.h"

namespace {

constexpr UINT kFileNotFound = 2;

struct Module {
  std::string fileName;
  std::map<std::string, void*> entries;
  // LoadLibrary calls not yet freed; at zero the module stays registered but gives no entry
  // points.
  int uses = 0;
};

// Module handles are positions in this list offset so that every handle is at least 32.
std::vector<Module>& Modules() {
  static std::vector<Module> modules;
  return modules;
}

constexpr std::uintptr_t kFirstHandle = 0x100;

Module* Find(HINSTANCE handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  // Example: handle 0x102 is position 2; any value under 0x100, the error 2 among them, or past
  // the list's end gives null.
  if (value < kFirstHandle || value - kFirstHandle >= Modules().size()) {
    return nullptr;
  }
  return &Modules()[value - kFirstHandle];
}

std::string_view BaseName(std::string_view path) {
  // Cuts after the last backslash, slash or colon, so "C:\DRIVERS\PDF.DRV" and "A:PDF.DRV" both
  // give "PDF.DRV".
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

void KernelRegisterModule(const char* fileName, std::map<std::string, void*> entries) {
  for (Module& module : Modules()) {
    // Registration compares the whole name given, not its base name.
    if (kernel::SameName(module.fileName, fileName)) {
      module.entries = std::move(entries);
      return;
    }
  }
  Modules().push_back(Module{fileName, std::move(entries), 0});
}

HINSTANCE LoadLibrary(const char* fileName) {
  if (fileName != nullptr) {
    std::string_view wanted = BaseName(fileName);
    for (std::size_t i = 0; i < Modules().size(); ++i) {
      if (kernel::SameName(Modules()[i].fileName, wanted)) {
        ++Modules()[i].uses;
        // The first registered module gets 0x100, the next 0x101.
        return reinterpret_cast<HINSTANCE>(kFirstHandle + i);
      }
    }
  }
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(kFileNotFound));
}

void* GetProcAddress(HINSTANCE handle, const char* name) {
  Module* module = Find(handle);
  // Entry points are found by name only; a small number in place of a name is an ordinal.
  if (module == nullptr || module->uses == 0 || reinterpret_cast<std::uintptr_t>(name) < 0x10000) {
    return nullptr;
  }
  auto entry = module->entries.find(name);
  return entry == module->entries.end() ? nullptr : entry->second;
}

void FreeLibrary(HINSTANCE handle) {
  // Freeing more often than loading stops at zero uses.
  if (Module* module = Find(handle); module != nullptr && module->uses > 0) {
    --module->uses;
  }
}

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE) {
  return procedure;
}

void FreeProcInstance(FARPROC) {}
