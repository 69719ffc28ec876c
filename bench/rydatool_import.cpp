// rydatool importing 10,000 activities of one ride-sharing CSV into a ride file of 16,380 rides:
// reading both, the duplicate check, and the safe save with its backup (at most 1 s). The files
// lie in /dev/shm when it exists, where a disk sync costs nothing, so the figures leave it out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_record.h"
#include "tools/rydatool/commands.h"

namespace {

constexpr int kRides = 16380;
constexpr int kActivities = 10000;

// Raw records laid end to end make the ride file. For i = 30 the ride falls on day 3 of month 2 of
// 1990, with a distance of 8.0 in 50 minutes and a speed of 8.0 / 50 * 60 = 9.6.
std::string RideFileBytes() {
  std::string bytes;
  for (int i = 0; i < kRides; ++i) {
    RideRecord ride{};
    ride.date = PackRideDate(1990 + i / 365, 1 + i / 28 % 12, 1 + i % 28);
    ride.distance = ExtendedToReal48(5 + i % 500 / 10.0L);
    ride.time = static_cast<std::int16_t>(20 + i % 200);
    ride.speed = ExtendedToReal48(Real48ToExtended(ride.distance) / ride.time * 60);
    std::snprintf(ride.bicycle, sizeof ride.bicycle, "Ryda %d", 1 + i % 3);
    std::snprintf(ride.route, sizeof ride.route, "Route number %d, with some words about it", i);
    bytes.append(reinterpret_cast<const char*>(&ride), sizeof ride);
  }
  return bytes;
}

// Years start at 2060, after the ride file's last year of 1990 + 16379 / 365 = 2034, so no
// activity shares a date with a ride. Dates and names are quoted because they contain commas, and
// lines end in CRLF.
std::string ActivitiesCsv() {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::ostringstream csv;
  csv << "Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Distance,"
         "Moving Time,Activity Gear\r\n";
  for (int i = 0; i < kActivities; ++i) {
    csv << i << ",\"" << kMonths[i % 12] << " " << 1 + i % 28 << ", " << 2060 + i / 336
        << ", 7:15:00 AM\",\"Morning ride, number " << i << "\",Ride," << 4000 + i % 900 << ","
        << 10 + i % 700 / 10.0 << "," << 3600 + i % 800 << ",Ryda 2\r\n";
  }
  return csv.str();
}

void BM_ImportActivitiesCsv(benchmark::State& state) {
  const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/rydatool-bench-XXXXXX";
  const std::string dir = mkdtemp(pattern.data());
  std::filesystem::create_directory(dir + "/runtime");
  std::filesystem::permissions(dir + "/runtime", std::filesystem::perms::owner_all);
  setenv("RYDA_RUNTIME_DIR", (dir + "/runtime").c_str(), 1);
  setenv("RYDA_PREFIX", (dir + "/prefix").c_str(), 1);
  // The drives are reset only after both variables are set, so the reset sees the new prefix and
  // runtime directory.
  DosResetDrives();
  const std::string rides = RideFileBytes();
  const std::string rideFile = dir + "/road.ryd";
  const std::string csvFile = dir + "/activities.csv";
  std::ofstream(csvFile, std::ios::binary) << ActivitiesCsv();
  std::ostringstream out, err;
  for (auto _ : state) {
    // The import grows the ride file, so each round first writes back the 16,380-ride original and
    // clears the output, outside the timing.
    state.PauseTiming();
    std::ofstream(rideFile, std::ios::binary | std::ios::trunc) << rides;
    out.str("");
    state.ResumeTiming();
    // A failing run ends the benchmark, with the tool's error text as the reason.
    if (RunRydaTool({"import", rideFile, csvFile}, ToolIO{out, err}) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  // After the last round the file must hold exactly 16,380 + 10,000 = 26,380 records. An activity
  // that was dropped or not written leaves the file shorter.
  if (std::filesystem::file_size(rideFile) != (kRides + kActivities) * sizeof(RideRecord)) {
    state.SkipWithError(("not every activity was added: " + out.str()).c_str());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ImportActivitiesCsv)->Unit(benchmark::kMillisecond);

}  // namespace
