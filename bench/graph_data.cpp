// The graph data of a full ride file: the day series, and the week and month totals that every
// paint of the weekly and monthly graphs computes.
#include <benchmark/benchmark.h>

#include "bench/ride_generator.h"
#include "rides/day_series.h"
#include "rides/period_totals.h"
#include "rides/rebuild_view.h"
#include "rides/ride_summary.h"

namespace {

constexpr int kRides = 16380;

// Times one pass that adds every master ride to the summary. ResetRideSummary runs inside the loop
// so that each pass starts from empty totals rather than adding onto the last pass's.
void BM_RideSummary(benchmark::State& state) {
  GenerateRides(kRides, RideFileOrder::kRandom);
  for (auto _ : state) {
    ResetRideSummary();
    for (const auto& ride : gMasterCollection) {
      AddRideToSummary(*ride);
    }
    benchmark::DoNotOptimize(gRideSummary);
  }
  // Frees the generated rides once the passes are done, so the next benchmark does not start with
  // them.
  gMasterCollection.FreeAll();
}

BENCHMARK(BM_RideSummary)->Unit(benchmark::kMicrosecond);

void BM_BuildDaySeries(benchmark::State& state) {
  GenerateRides(kRides, RideFileOrder::kRandom);
  gSortKey = kSortByDate;
  // The view is sorted by date and rebuilt once, before the loop, so that only BuildDaySeries is
  // timed.
  RebuildView();
  for (auto _ : state) {
    BuildDaySeries();
    benchmark::DoNotOptimize(gDailyDistance[0]);
  }
  gMasterCollection.FreeAll();
  gViewCollection.Clear();
}

BENCHMARK(BM_BuildDaySeries)->Unit(benchmark::kMicrosecond);

void BM_WeekTotals(benchmark::State& state) {
  // The file is generated in date order and the view is rebuilt once, with whatever sort key is
  // set, before timing starts.
  GenerateRides(kRides, RideFileOrder::kByDate);
  RebuildView();
  for (auto _ : state) {
    benchmark::DoNotOptimize(WeekTotals());
  }
  gMasterCollection.FreeAll();
  gViewCollection.Clear();
}

BENCHMARK(BM_WeekTotals)->Unit(benchmark::kMicrosecond);

void BM_MonthTotals(benchmark::State& state) {
  GenerateRides(kRides, RideFileOrder::kByDate);
  RebuildView();
  for (auto _ : state) {
    benchmark::DoNotOptimize(MonthTotals());
  }
  gMasterCollection.FreeAll();
  gViewCollection.Clear();
}

BENCHMARK(BM_MonthTotals)->Unit(benchmark::kMicrosecond);

}  // namespace
