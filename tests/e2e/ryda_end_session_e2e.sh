#!/usr/bin/env bash
# The end of the session in real windows under Xvfb: a ride is entered, and then SIGTERM, SIGHUP,
# SIGINT or the loss of the display (the X server killed) ends the ride log. Each time the ride
# reaches the ride file through the ordinary end-of-run save, with the sample in the backup, and
# the program ends by itself without asking anything.
# Usage: ryda_end_session_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

readonly RECORD=130

# Starts the program on a fresh copy of the sample and enters one ride with F2.
start_and_enter_ride() {
  e2e_ryda_dir "$program" "$make_sample"
  e2e_start_program "$dir/ryda"
  win=$(e2e_find_window '^Ryda v 2\.00$')
  e2e_park_pointer
  e2e_focus "$win"
  e2e_key F2
  local id
  id=$(e2e_find_window '^Ride Data$')
  e2e_focus "$id"
  e2e_type '07/04/26'
  e2e_key Tab Tab
  e2e_type '25.5'
  e2e_key Tab
  e2e_type '1:30'
  e2e_key Tab
  e2e_type "$1"
  e2e_key Return
  e2e_wait_gone '^Ride Data$'
}

# The ride file holds the sample and then the ride whose route is given; the backup the sample.
expect_saved() {
  local ride backup size
  ride=$(find "$dir" -maxdepth 1 -iname sample.ryd | head -n1)
  backup=$(find "$dir" -maxdepth 1 -iname sample.bak | head -n1)
  size=$(stat -c %s "$tmp/original.ryd")
  [ "$(stat -c %s "$ride")" = $((size + RECORD)) ] || e2e_fail "$1: the entered ride was not saved"
  cmp -n "$size" "$ride" "$tmp/original.ryd" || e2e_fail "$1: sample rides lost"
  dd if="$ride" bs=1 skip=$((size + 29)) count=101 status=none | tr '\0' '\n' | head -n1 |
    grep -qx "$2" || e2e_fail "$1: the saved ride is not the one entered"
  [ -n "$backup" ] && cmp "$backup" "$tmp/original.ryd" || e2e_fail "$1: the backup is not the sample"
}

e2e_start_x
tmp=$(e2e_tmp)

for signal in TERM HUP INT; do
  start_and_enter_ride "Before $signal"
  kill -s "$signal" "$E2E_PROGRAM_PID"
  e2e_wait_program
  [ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM: the program ended with status $E2E_STATUS"
  expect_saved "SIG$signal" "Before $signal"
done

# A signal while a dialog is open: the dialog goes as if cancelled, and the ride entered before
# it is saved.
start_and_enter_ride "Before the dialog"
e2e_focus "$win"
e2e_key F2
e2e_find_window '^Ride Data$' >/dev/null
e2e_screenshot "$shots" end_session_dialog >/dev/null
kill -s TERM "$E2E_PROGRAM_PID"
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM in a dialog: the program ended with status $E2E_STATUS"
expect_saved "SIGTERM in a dialog" "Before the dialog"

# The display goes away under the program.
start_and_enter_ride "Before the display went"
kill -s KILL "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null || true
E2E_XVFB_PID=""
e2e_wait_program
expect_saved "display lost" "Before the display went"
echo "end of session: ok"
