#!/usr/bin/env bash
# Builds everything and runs every test twice: an optimised build and an ASan/UBSan build; then
# fuzzes the file readers through the whole program for a minute (clang, libFuzzer, ASan/UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRYDA_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DRYDA_SANITIZE=ON -DRYDA_WERROR=ON

# Optimised with the sanitizers still on: an -O0 build spends most of the minute on unoptimised
# code and manages less than half the inputs.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DRYDA_SANITIZE=ON -DRYDA_FUZZ=ON -DRYDA_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target ryda_fuzz
./scripts/fuzz.sh build-fuzz/fuzz/ryda_fuzz 60 build-fuzz/fuzz-artifacts
