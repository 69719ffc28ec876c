#!/usr/bin/env bash
# Without a display the ride log says at once that it cannot open one, naming it, and ends with
# status 1; it never runs unseen.
# Usage: no_display.sh RYDA
set -euo pipefail
program=${1:?ryda}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export RYDA_PREFIX=$tmp/prefix RYDA_RUNTIME_DIR=$tmp/rt
unset RYDA_BACKEND WAYLAND_DISPLAY
# What libraries under SDL keep until the process ends is not ours to free.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() {
  echo "no_display: FAIL: $*" >&2
  exit 1
}

# A display number that no server serves.
free=90
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do
  free=$((free + 1))
done

for display in "" ":$free"; do
  status=0
  # The limit only keeps a hanging program from stalling the suite.
  if [ -z "$display" ]; then
    env -u DISPLAY timeout 20 "$program" 2>"$tmp/err" || status=$?
  else
    DISPLAY=$display timeout 20 "$program" 2>"$tmp/err" || status=$?
  fi
  [ "$status" = 1 ] || fail "DISPLAY='$display': status $status, not 1"
  grep -q "cannot open a display" "$tmp/err" || fail "DISPLAY='$display': said '$(cat "$tmp/err")'"
  if [ -n "$display" ]; then
    grep -qF "\"$display\"" "$tmp/err" || fail "the message does not name $display"
  else
    grep -q "DISPLAY" "$tmp/err" || fail "the message does not say that DISPLAY is not set"
  fi
done
echo "no_display: ok"
