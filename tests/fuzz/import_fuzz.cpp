// libFuzzer target: any bytes go through rydatool's importers, as a file given to `import`, and
// every activity they find is made into a ride. A crash, a sanitizer report or a slow input is a
// fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "import/ride_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  RideImport import({"Trek", "Bianchi", ""});
  import.Read(content);
  return 0;
}
