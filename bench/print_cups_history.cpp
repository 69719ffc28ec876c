// The ride list of the longest ride file (16,380 rides, 381 pages) printed through the print
// command on the queue of a private CUPS server, fresh and with the 500 finished jobs that CUPS
// keeps at most: the job's state asked after each page must not cost more with a long history.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_menu.h"
#include "bench/bench_installation.h"
#include "bench/bench_ride_log.h"
#include "framework/window.h"
#include "platform/kernel/profile.h"
#include "platform/user/controls.h"
#include "platform/user/user.h"
#include "tests/printing/private_cups.h"

namespace {

constexpr int kRides = 16380;

void BM_PrintOnCupsQueue(benchmark::State& state) {
  using printing_test::PrivateCups;
  if (!PrivateCups::Available()) {
    state.SkipWithError("cupsd and lpadmin are needed");
    return;
  }
  PrivateCups cups;
  if (!cups.Start() || !cups.MakeHistory(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the private CUPS server did not start");
    return;
  }
  setenv("CUPS_SERVER", cups.Socket().c_str(), 1);
  setenv("HOME", cups.Home().c_str(), 1);
  const BenchInstallation installation(kRides);
  const std::string queue = PrivateCups::kQueue;
  WriteProfileString("windows", "device", (queue + ",CUPS," + queue).c_str());

  std::unique_ptr<RideLogApplication> app = StartRideLog(state);
  if (app == nullptr) {
    return;
  }
  HWND main = app->MainWindow()->Handle();
  for (auto _ : state) {
    SendMessage(main, WM_COMMAND, MakeCommandWParam(static_cast<int>(kCmPrint), 0), 0);
  }
  std::error_code error;
  // The last job's document is the whole printout when each job went through.
  const int lastJob = static_cast<int>(state.range(0) + state.iterations());
  const std::uintmax_t size = std::filesystem::file_size(cups.Document(lastJob), error);
  if (error || size < 100000) {
    state.SkipWithError("the last job has no whole document");
  }
  app.reset();
  unsetenv("CUPS_SERVER");
}
BENCHMARK(BM_PrintOnCupsQueue)
    ->Arg(0)
    ->Arg(500)
    ->ArgName("finished_jobs")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
