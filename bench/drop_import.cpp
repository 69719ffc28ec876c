// 300 FIT files of an hour of one-second records each (3,601 records with time, distance and
// position, as a GPS device writes them) dropped on a log of 16,380 rides: the files read through
// the DOS file services, imported against the rides there, added, and the view rebuilt (at most
// 1 s). The files lie in /dev/shm when it exists, so the figures leave the disk out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dropped_rides.h"
#include "app/ride_files.h"
#include "bench/ride_generator.h"
#include "platform/dos/dos.h"
#include "rides/rebuild_view.h"
#include "rides/ride_state.h"
#include "tests/support/fit_writer.h"

namespace {

constexpr int kRides = 16380;
constexpr int kFiles = 300;
constexpr std::uint32_t kSeconds = 3600;
// 2105-01-01 00:00 UTC in FIT time: late enough that no generated ride has the same day.
constexpr std::uint32_t kFirstDay = 4260211200u - kFitEpoch;

std::string HourOfRecords(int file) {
  const std::uint32_t start = kFirstDay + static_cast<std::uint32_t>(file) * 86400 + 7 * 3600;
  FitWriter fit;
  fit.Define(0, kFitFileId, {{0, 1, kFitEnum}, {1, 2, kFitUint16}});
  fit.Data(0, {4, 1});
  fit.Define(1, kFitRecord,
             {{253, 4, kFitUint32}, {0, 4, kFitSint32}, {1, 4, kFitSint32}, {5, 4, kFitUint32}});
  const std::uint64_t latitude = 536870912;  // 45 degrees
  const std::uint64_t longitude = 83513260;  // 7 degrees
  for (std::uint32_t s = 0; s <= kSeconds; ++s) {
    // 7 to 9 metres a second, a little more each file.
    const std::uint32_t centimetres = s * (700 + static_cast<std::uint32_t>(file % 200));
    fit.Data(1, {start + s, latitude + s * 800, longitude, centimetres});
  }
  return fit.File();
}

void BM_DropFitFilesOnAFullLog(benchmark::State& state) {
  const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/ryda-bench-XXXXXX";
  const std::string dir = mkdtemp(pattern.data());
  setenv("RYDA_PREFIX", dir.c_str(), 1);
  DosResetDrives();
  std::filesystem::create_directories(dir + "/drive_c/GPS");
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "RIDE%03d.FIT", i);
    std::ofstream(dir + "/drive_c/GPS/" + name, std::ios::binary) << HourOfRecords(i);
    paths.push_back(std::string("C:\\GPS\\") + name);
  }
  gParameters = StartParameters();
  int added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gViewCollection.Clear();
    GenerateRides(kRides, RideFileOrder::kRandom);
    RebuildView();
    state.ResumeTiming();
    added = AddDroppedRides(paths).added;
    RebuildView();
    benchmark::DoNotOptimize(gViewCollection.size());
  }
  if (added != kFiles || gViewCollection.size() != kRides + kFiles) {
    state.SkipWithError("not every file became a ride");
  }
  gViewCollection.Clear();
  gMasterCollection.FreeAll();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DropFitFilesOnAFullLog)->Unit(benchmark::kMillisecond);

}  // namespace
