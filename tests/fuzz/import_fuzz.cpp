// libFuzzer target: any bytes go through rydatool's importers, as a file given to `import`, and
// every activity they find is made into a ride. A crash, a sanitizer report or a slow input is a
// fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "import/activity.h"
#include "import/activity_rides.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const ImportResult result = ReadActivities(content);
  const std::vector<std::string> names = {"Trek", "Bianchi", ""};
  RideKeys keys;
  for (const Activity& activity : result.activities) {
    const ActivityRide made = MakeRide(activity, RideBicycle(activity, names, std::nullopt));
    if (made.ride) {
      keys.Add(*made.ride);
    }
  }
  return 0;
}
