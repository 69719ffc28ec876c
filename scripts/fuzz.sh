#!/usr/bin/env bash
# Runs the fuzz target for a bounded time over the corpus in the tree, in a worker process per core
# sharing one corpus. New inputs it finds go to a scratch directory, so the tree's corpus stays as
# committed; a failing input is kept in the artifact directory and ends the run with a non-zero
# status. Each failing input is then run alone in a fresh process, which tells whether it fails by
# itself or only after the inputs before it.
#   scripts/fuzz.sh FUZZ_PROGRAM SECONDS ARTIFACT_DIR
set -euo pipefail
program=${1:?fuzz program}
seconds=${2:?seconds}
artifacts=${3:?artifact directory}
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
touch "$work/.start"
echo "fuzzing the file readers through the program for ${seconds}s"
status=0
# One worker process per core. A worker's timeout or out-of-memory ends the run as a crash does
# (fork mode would carry on past them).
"$program" -fork="$(nproc)" -ignore_timeouts=0 -ignore_ooms=0 -max_total_time="$seconds" \
  -timeout=30 -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus" ||
  status=$?
if [ "$status" -ne 0 ]; then
  while IFS= read -r -d '' input; do
    if "$program" -timeout=30 "$input" >"$input.alone.log" 2>&1; then
      echo "$input does NOT fail when run alone: state leaks from one input into the next" >&2
    else
      echo "$input fails when run alone too (see $input.alone.log)" >&2
    fi
  done < <(find "$artifacts" -maxdepth 1 -type f -newer "$work/.start" ! -name '*.log' -print0)
fi
exit "$status"
