// Loading and saving a full ride file. The prefix lies in /dev/shm when it exists, where a disk
// sync costs nothing, so the figures leave the sync out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ride_files.h"
#include "bench/ride_generator.h"
#include "platform/dos/dos.h"
#include "rides/rebuild_view.h"

namespace {

// A fresh prefix with C:\DATA\BENCH.RYD holding `rides` rides, named in the parameter record.
class RideFilePrefix {
 public:
  explicit RideFilePrefix(int rides) {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/ryda-bench-XXXXXX";
    dir_ = mkdtemp(pattern.data());
    setenv("RYDA_PREFIX", dir_.c_str(), 1);
    DosResetDrives();
    std::filesystem::create_directories(dir_ + "/drive_c/DATA");
    gProgramDirectory = "C:\\DATA";
    gParameters = StartParameters();
    gParameters.rideFileName.Assign("C:\\DATA\\BENCH.RYD");
    GenerateRides(rides, RideFileOrder::kRandom);
    SaveRideFile();
  }
  ~RideFilePrefix() {
    gMasterCollection.FreeAll();
    gViewCollection.Clear();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_;
};

void BM_LoadAndRebuild(benchmark::State& state) {
  const auto rides = static_cast<int>(state.range(0));
  RideFilePrefix prefix(rides);
  for (auto _ : state) {
    // Freeing the rides of the previous round is not part of a load.
    state.PauseTiming();
    gViewCollection.Clear();
    gMasterCollection.FreeAll();
    state.ResumeTiming();
    LoadRideFile();
    RebuildView();
    benchmark::DoNotOptimize(gViewCollection.size());
  }
  if (gMasterCollection.size() != rides) {
    state.SkipWithError("the ride file did not load whole");
  }
}
BENCHMARK(BM_LoadAndRebuild)
    ->ArgName("rides")
    ->Arg(16380)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  RideFilePrefix prefix(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!SaveRideFile()) {
      state.SkipWithError("the save failed");
      break;
    }
  }
}
BENCHMARK(BM_Save)->ArgName("rides")->Arg(16380)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
