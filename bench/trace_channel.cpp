// What a trace channel that is off costs a call of the layer: one test of its flag, next to the
// same work without a trace line.
#include <benchmark/benchmark.h>

#include "platform/dos/trace.h"

namespace {

void BM_WorkWithoutTrace(benchmark::State& state) {
  int calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(++calls);
  }
}
BENCHMARK(BM_WorkWithoutTrace);

void BM_WorkWithTraceChannelOff(benchmark::State& state) {
  TraceSetChannels("");
  int calls = 0;
  for (auto _ : state) {
    RYDA_TRACE(kTraceFile, "call %d of %s", calls, "the bench");
    benchmark::DoNotOptimize(++calls);
  }
}
BENCHMARK(BM_WorkWithTraceChannelOff);

}  // namespace
