#!/usr/bin/env bash
# Crash and fault consistency of rydatool import. A ride file with a backup gets one ride from a
# CSV file. Under strace, each file system call from the first one on the data directory to the
# end of the run in turn
#  - kills the tool: the ride file must then be whole, old or new, the backup whole, and a new
#    file never beside an old backup;
#  - fails with ENOSPC, EIO and EACCES: what the tool said (and its exit status) must be true of
#    the files; a read that fails is never a shorter file.
# After either, the next import adds the ride (or finds it there) and leaves no temporary file.
# Usage: import_crash.sh RYDATOOL
set -u
tool=${1:?usage: import_crash.sh RYDATOOL}

# shellcheck source=tests/crash/lib.sh
. "$(dirname "$0")/lib.sh"
crash_setup import-crash
data=$work/data

# The same calls in the same order in every run (see save_crash.sh).
run_traced() {
  (setarch "$(uname -m)" -R strace -f -o "$work/log" "$@" "$tool" import "$data/ROAD.RYD" \
    "$data/one.csv" >"$work/out" 2>&1
  echo "status: $?" >>"$work/out") 2>/dev/null
}
run_plain() {
  "$tool" import "$data/ROAD.RYD" "$data/one.csv" >"$work/out" 2>&1
  echo "status: $?" >>"$work/out"
}

printf 'date,bicycle,distance_miles,time_minutes,speed_mph,route\r\n2024-07-04,Trek,10,30,20,x\r\n' \
  >"$work/one.csv"

fresh() {
  rm -rf "$data"
  mkdir -p "$data"
  cp "$work/B" "$data/ROAD.RYD"
  cp "$work/A" "$data/ROAD.BAK"
  cp "$work/one.csv" "$data/one.csv"
}

# The next import finds the ride there or adds it, and leaves nothing behind.
expect_next_import_whole() {
  run_plain
  if ! grep -qx "status: 0" "$work/out" || [ "$(version "$data/ROAD.RYD")" != C ]; then
    fail "the next import did not end with the ride added"
  fi
  expect_no_leftovers "ROAD.BAK ROAD.RYD one.csv "
}

label=calibration
fresh
run_traced -e trace="$crash_calls"
if ! grep -qx "status: 0" "$work/out"; then
  fail "the import without faults failed"
  exit 1
fi
cp "$data/ROAD.RYD" "$work/C"
if [ "$(stat -c %s "$work/C")" != 390 ] || ! cmp -s <(head -c 260 "$work/C") "$work/B" ||
  [ "$(version "$data/ROAD.BAK")" != B ]; then
  fail "the import without faults did not write B plus one ride with B as the backup"
  exit 1
fi
# The calls before the first one on the data directory start the program; from it on, they are
# the import's.
steps=$(awk -v data="$data" '
  { sub(/^[0-9]+ +/, "") }
  /^(\+\+\+|---|<\.\.\.)/ { next }
  {
    name = substr($0, 1, index($0, "(") - 1)
    if (!started && index($0, data) > 0) started = 1
    if (!started) before[name]++
    else during[name]++
  }
  END { for (n in during) print n, before[n] + 0, during[n] }' "$work/log" | sort)
total=$(echo "$steps" | awk '{ s += $3 } END { print s }')
echo "import_crash: the import makes $total file system calls: $(echo "$steps" | awk '{ printf "%s %d, ", $1, $3 }')"

after_kill() {
  case "$(version "$data/ROAD.RYD")/$(version "$data/ROAD.BAK")" in
    B/A | B/B | C/B) ;;
    *) fail "after the kill the ride file holds $(version "$data/ROAD.RYD") and the backup $(version "$data/ROAD.BAK")" ;;
  esac
  expect_next_import_whole
}

after_error() {
  local state want
  state="$(version "$data/ROAD.RYD")/$(version "$data/ROAD.BAK")"
  if grep -qx "status: 0" "$work/out"; then
    want=C/B
  elif grep -q "was written, but the disk did not confirm it" "$work/out"; then
    want=C/B
  elif grep -q "its backup now holds the same rides" "$work/out"; then
    want=B/B
  else
    want=B/A
  fi
  if [ "$state" != "$want" ]; then
    fail "the tool said \"$(head -1 "$work/out")\" but the ride file/backup hold $state"
  fi
  expect_next_import_whole
}

crash_each_step "$steps" ""

echo "import_crash: $((total * 4)) runs in $(($(date +%s) - crash_start)) s, $failures failed"
[ "$failures" -eq 0 ]
