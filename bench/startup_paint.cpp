// The ride log on the headless backend with the longest ride file: from the start of the main
// body to the first finished paint of the main window, and one paint of the list scrolled to
// different places.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ride_log_application.h"
#include "app/ryda_main.h"
#include "bench/bench_installation.h"
#include "framework/scroller.h"
#include "framework/window.h"
#include "platform/gdi/draw_call.h"
#include "platform/user/user.h"

namespace {

constexpr int kRides = 16380;

void Install() {
  static BenchInstallation installation(kRides);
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
