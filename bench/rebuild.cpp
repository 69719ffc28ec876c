// RebuildView under every sort key, with the file in date and in random order, for a full ride
// file of the original program (16,380 rides) and for a long history of 100,000 rides.
#include <benchmark/benchmark.h>

#include "bench/ride_generator.h"
#include "rides/rebuild_view.h"

namespace {

void BM_RebuildView(benchmark::State& state) {
  const auto order = state.range(2) == 0 ? RideFileOrder::kByDate : RideFileOrder::kRandom;
  GenerateRides(static_cast<int>(state.range(0)), order);
  gSortKey = static_cast<std::int16_t>(state.range(1));
  gBicycleFilter = kFilterAll;
  for (auto _ : state) {
    RebuildView();
    benchmark::DoNotOptimize(gViewCollection.at(0));
  }
  state.SetLabel(order == RideFileOrder::kByDate ? "file by date" : "file in random order");
  gMasterCollection.FreeAll();
  gViewCollection.Clear();
}

BENCHMARK(BM_RebuildView)
    ->ArgNames({"rides", "key", "random"})
    ->ArgsProduct({{16380, 100000}, {0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_RebuildViewOneBicycle(benchmark::State& state) {
  GenerateRides(static_cast<int>(state.range(0)), RideFileOrder::kRandom);
  gSortKey = kSortByRoute;
  gBicycleFilter = kFilterBicycle2;
  for (auto _ : state) {
    RebuildView();
    benchmark::DoNotOptimize(gViewCollection.size());
  }
  gBicycleFilter = kFilterAll;
  gMasterCollection.FreeAll();
  gViewCollection.Clear();
}

BENCHMARK(BM_RebuildViewOneBicycle)
    ->ArgName("rides")
    ->Arg(16380)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
