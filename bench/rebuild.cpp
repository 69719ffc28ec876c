// RebuildView over a full ride file under every sort key, with the file in date and in random
// order.
#include <benchmark/benchmark.h>

#include "bench/ride_generator.h"
#include "rides/rebuild_view.h"

namespace {

constexpr int kRides = 16380;

void BM_RebuildView(benchmark::State& state) {
  const auto order = state.range(1) == 0 ? RideFileOrder::kByDate : RideFileOrder::kRandom;
  GenerateRides(kRides, order);
  gSortKey = static_cast<std::int16_t>(state.range(0));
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
    ->ArgNames({"key", "random"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_RebuildViewOneBicycle(benchmark::State& state) {
  GenerateRides(kRides, RideFileOrder::kRandom);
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

BENCHMARK(BM_RebuildViewOneBicycle)->Unit(benchmark::kMillisecond);

}  // namespace
