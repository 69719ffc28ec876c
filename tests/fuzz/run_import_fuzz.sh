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
source "$(dirname "$0")/build_fuzzer.sh"
import="$root/import"
build_fuzzer "$fuzzer" "$work/build.log" "$root/tests/fuzz/import_fuzz.cpp" \
  "$import/read_activities.cpp" "$import/import_csv.cpp" "$import/import_xml.cpp" "$import/import_fit.cpp" \
  "$import/fit_decoder.cpp" "$import/csv.cpp" "$import/activity_time.cpp" "$import/activity_rides.cpp" \
  "$import/text_1252.cpp" "$import/ride_import.cpp" "$import/plausible_ride.cpp" \
  "$root/rides/ride_format.cpp" "$root/rides/ride_input.cpp" "$root/rides/real48.cpp" \
  "$root/rides/packed_date.cpp" "$root/rides/ride_locale.cpp" "$root/rides/calendar.cpp" \
  "$root/platform/dos/codepage.cpp" "$root/platform/dos/nearest_latin.cpp" \
  "$root/platform/dos/host_library.cpp" "$root/platform/dos/trace.cpp" -lpugixml \
  $(pkg-config --libs icu-uc icu-i18n)
cd "$work"
# Dates come out the same on every machine.
export TZ=UTC
# -timeout fails an input that takes more than 5 seconds: no importer may hang.
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 corpus "$root/tests/fuzz/import_seeds"
