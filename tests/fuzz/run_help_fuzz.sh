#!/usr/bin/env bash
# Builds the help file reader with libFuzzer (clang, AddressSanitizer and UBSan) and fuzzes it for
# a short, fixed time from seeds that include the shipped help file. Exits 77 (skipped) only when
# clang or its fuzzer runtime is missing.
set -euo pipefail
root=${1:?source root}
work=${2:?work directory}
seconds=${3:-20}
mkdir -p "$work/corpus"
fuzzer="$work/help_file_fuzz"
source "$(dirname "$0")/build_fuzzer.sh"
build_fuzzer "$fuzzer" "$work/build.log" "$root/tests/fuzz/help_file_fuzz.cpp" \
  "$root/platform/help/help_file.cpp" "$root/platform/help/help_layout.cpp"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
cp "$root/help/ryda.hlp" "$seeds/ryda.hlp"
printf '.title T\n.topic a A\n.context 1\n.keywords x; y\n.heading H {b b}\ntext {jump a j} {popup p q}\n\n..dot {{ }}\n.popup p P\nwords\n' \
  >"$seeds/small.hlp"
cd "$work"
# -timeout fails an input that takes more than 5 seconds: the reader must never hang.
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 corpus "$seeds"
