// The ride log on the headless backend with the longest ride file: from the start of the main
// body to the first finished paint of the main window, and one paint of the list scrolled to
// different places.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ride_log_application.h"
#include "app/ryda_main.h"
#include "bench/ride_generator.h"
#include "framework/scroller.h"
#include "framework/window.h"
#include "platform/dos/dos.h"
#include "platform/gdi/draw_call.h"
#include "platform/user/user.h"

namespace {

constexpr int kRides = 16380;

// A prefix with the program in C:\RYDA, a parameter file and a ride file of kRides rides; made
// once for the whole run and removed at its end.
class Installation {
 public:
  Installation() {
    char pattern[] = "/tmp/ryda-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    const std::string program = root_ + "/drive_c/RYDA";
    std::filesystem::create_directories(program);
    setenv("RYDA_PREFIX", root_.c_str(), 1);
    setenv("RYDA_RUNTIME_DIR", (root_ + "/rt").c_str(), 1);
    setenv("RYDA_BACKEND", "headless", 1);
    DosResetDrives();
    DosSetModulePathForTesting((program + "/ryda").c_str());

    GenerateRides(kRides, RideFileOrder::kByDate);
    std::ofstream rides(program + "/rides.ryd", std::ios::binary);
    for (const auto& ride : gMasterCollection) {
      rides.write(reinterpret_cast<const char*>(ride.get()), sizeof(RideRecord));
    }
    gMasterCollection.FreeAll();
    ParameterRecord parameters = StartParameters();
    parameters.rideFileName.Assign("C:\\RYDA\\RIDES.RYD");
    std::ofstream(program + "/rdparams.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(&parameters), sizeof parameters);
  }
  ~Installation() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::string root_;
};

void Install() {
  static Installation installation;
}

void BM_StartToFirstPaint(benchmark::State& state) {
  Install();
  for (auto _ : state) {
    if (!PrepareProgramStart()) {
      state.SkipWithError("the program directory is invalid");
      break;
    }
    auto app = std::make_unique<RideLogApplication>();
    // Start creates and shows the main window, which paints before Start returns.
    if (!app->Start()) {
      state.SkipWithError("no main window");
      break;
    }
    state.PauseTiming();
    if (UserLastPaintCalls(app->MainWindow()->Handle()).empty()) {
      state.SkipWithError("the main window was not painted");
    }
    state.counters["rides"] = gViewCollection.size();
    app.reset();  // saves the ride file, as the end of a run does
    state.ResumeTiming();
  }
}

BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ScrolledPaint(benchmark::State& state) {
  Install();
  PrepareProgramStart();
  auto app = std::make_unique<RideLogApplication>();
  if (!app->Start()) {
    state.SkipWithError("no main window");
    return;
  }
  Window* main = app->MainWindow();
  const HWND window = main->Handle();
  main->GetScroller()->ScrollTo(0, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
  int texts = 0;
  for (const gdi::DrawCall& call : UserLastPaintCalls(window)) {
    texts += call.kind == gdi::DrawKind::Text ? 1 : 0;
  }
  state.counters["texts"] = texts;
  app.reset();  // saves the ride file, as the end of a run does
}

BENCHMARK(BM_ScrolledPaint)
    ->ArgName("line")
    ->Arg(0)
    ->Arg(2700)
    ->Arg(8190)
    ->Arg(16000)
    ->Arg(kRides)
    ->Unit(benchmark::kMillisecond);

}  // namespace
