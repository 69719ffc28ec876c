#include "platform/dos/host_library.h"

#include <dlfcn.h>

#include "platform/dos/trace.h"

namespace dos_host {

void* OpenLibrary(const char* soname) {
  // RTLD_LOCAL keeps the library's symbols out of the way of everything loaded later.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    TraceFixme("host library", "%s cannot be opened: %s", soname, dlerror());
  }
  return library;
}

void* LibrarySymbol(void* library, const char* name) {
  void* found = dlsym(library, name);
  if (found == nullptr) {
    TraceFixme("host library", "%s is missing", name);
  }
  return found;
}

}  // namespace dos_host
