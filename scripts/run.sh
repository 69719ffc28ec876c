#!/usr/bin/env bash
# Builds the ride log. The main window is not there yet, so this builds only and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
echo "Built. The ride log has no main window yet, so there is nothing to start."
