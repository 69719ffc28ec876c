#!/usr/bin/env bash
# Builds rydatool's importers (CSV, GPX, TCX, FIT) with libFuzzer (clang, AddressSanitizer and
# UBSan) and fuzzes them for a short, fixed time from seeds of every kind. Exits 77 (skipped) only
# when clang or its fuzzer runtime is missing.
set -euo pipefail
root=${1:?source root}
work=${2:?work directory}
seconds=${3:-20}
mkdir -p "$work/corpus"
fuzzer="$work/import_fuzz"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed" >&2
  exit 77
fi
tool="$root/tools/rydatool"
if ! clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I "$root" "$root/tests/fuzz/import_fuzz.cpp" "$tool/read_activities.cpp" \
  "$tool/import_csv.cpp" "$tool/import_xml.cpp" "$tool/import_fit.cpp" "$tool/fit_decoder.cpp" \
  "$tool/csv.cpp" "$tool/activity_time.cpp" "$tool/activity_rides.cpp" "$tool/text_1252.cpp" \
  "$root/rides/ride_input.cpp" "$root/rides/real48.cpp" "$root/rides/packed_date.cpp" \
  "$root/platform/dos/codepage.cpp" -lpugixml -o "$fuzzer.new" 2>"$work/build.log"; then
  if grep -q "libclang_rt.fuzzer\|cannot find.*fuzzer" "$work/build.log"; then
    echo "clang's fuzzer runtime is not installed" >&2
    exit 77
  fi
  cat "$work/build.log" >&2
  exit 1
fi
mv -f "$fuzzer.new" "$fuzzer"
cd "$work"
# Dates come out the same on every machine.
export TZ=UTC
# -timeout fails an input that takes more than 5 seconds: no importer may hang.
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 corpus "$root/tests/fuzz/import_seeds"
