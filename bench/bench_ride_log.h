// The ride log started and idle, for benchmarks that send its main window commands.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "app/ride_log_application.h"
#include "app/ryda_main.h"

// Null, with the benchmark marked as skipped, when the program cannot start.
inline std::unique_ptr<RideLogApplication> StartRideLog(benchmark::State& state) {
  if (!PrepareProgramStart()) {
    state.SkipWithError("the program directory is invalid");
    return nullptr;
  }
  auto app = std::make_unique<RideLogApplication>();
  if (!app->Start()) {
    state.SkipWithError("no main window");
    return nullptr;
  }
  app->RunUntilIdle();
  return app;
}
