#!/usr/bin/env bash
# Runs the fuzz target for a bounded time over the corpus in the tree. New inputs it finds go to a
# scratch directory, so the tree's corpus stays as committed; a failing input is kept in the
# artifact directory and ends the run with a non-zero status.
#   scripts/fuzz.sh FUZZ_PROGRAM SECONDS ARTIFACT_DIR
set -euo pipefail
program=${1:?fuzz program}
seconds=${2:?seconds}
artifacts=${3:?artifact directory}
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
echo "fuzzing the file readers through the program for ${seconds}s"
"$program" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus"
