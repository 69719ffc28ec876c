// The ride list of the longest ride file (16,380 rides, 381 pages) printed to the PDF driver
// through the print command, and the memory the job adds to the program's peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

namespace {

constexpr int kRides = 16380;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_PrintRideList(benchmark::State& state) {
  const BenchInstallation installation(kRides);
  const std::string& program = installation.ProgramDir();
  WriteProfileString("windows", "device", "PDF,PDF,C:\\RYDA\\RIDES.PDF");
  // Letter, whatever the machine's default paper, so that the figures compare.
  WriteProfileString("PDF", "PaperSize", "1");

  std::unique_ptr<RideLogApplication> app = StartRideLog(state);
  if (app == nullptr) {
    return;
  }
  HWND main = app->MainWindow()->Handle();
  const long before = PeakKilobytes();
  for (auto _ : state) {
    SendMessage(main, WM_COMMAND, MakeCommandWParam(static_cast<int>(kCmPrint), 0), 0);
  }
  state.counters["job_added_peak_MB"] = static_cast<double>(PeakKilobytes() - before) / 1024.0;
  state.counters["pdf_MB"] =
      static_cast<double>(std::filesystem::file_size(program + "/RIDES.PDF")) / (1024.0 * 1024.0);
  app.reset();
}
BENCHMARK(BM_PrintRideList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
