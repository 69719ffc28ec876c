/*
 * Opens libcups once, at the first call to Cups(), filling every CupsCalls member named in
 * RYDA_CUPS_CALLS; later calls reuse that outcome.
 */
#include "platform/print/cups_library.h"

#include "platform/dos/host_library.h"

namespace print {

const CupsCalls* Cups() {
  static CupsCalls calls;
  static const bool loaded =
      dos_host::LoadCalls("libcups.so.2", &calls, [](CupsCalls* t, auto find) {
#define RYDA_CUPS_FIND(name) find(#name, t->name);
        RYDA_CUPS_CALLS(RYDA_CUPS_FIND)
#undef RYDA_CUPS_FIND
      });
  return loaded ? &calls : nullptr;
}

}  // namespace print
