#!/usr/bin/env bash
# A GPX file dragged from a real GTK 3 window onto the ride log in a real window under Xvfb becomes
# a ride: one message box says so, and the end of the run saves it with the sample rides.
# Usage: ryda_drop_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

# Debian's Python, for which python3-gi is built (a python3 earlier on PATH may be another one).
python=/usr/bin/python3
if ! "$python" -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null; then
  echo "e2e: SKIP: python3-gi with GTK 3 is not installed" >&2
  exit "$E2E_SKIP"
fi
e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
cat >"$tmp/ride.gpx" <<'GPX'
<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="e2e" xmlns="http://www.topografix.com/GPX/1/1">
 <trk><name>Dropped loop</name><trkseg>
  <trkpt lat="45.0" lon="7.0"><time>2024-07-04T06:00:00Z</time></trkpt>
  <trkpt lat="45.1" lon="7.0"><time>2024-07-04T06:30:00Z</time></trkpt>
 </trkseg></trk>
</gpx>
GPX

e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
"$python" "$(dirname "$0")/drag_source.py" "$tmp/ride.gpx" >"$tmp/source.log" 2>&1 &
source_pid=$!
trap 'kill "$source_pid" 2>/dev/null || true; e2e_cleanup' EXIT
source_win=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^Drag source$' |
  head -n1)
[ -n "$source_win" ] || e2e_fail "the GTK drag source did not appear"
read -r sx sy sw sh <<<"$(e2e_geometry "$source_win")"

# Press on the button, pass the drag threshold, move in steps over the ride list and let go: GTK
# drives the XDND conversation with the window under the pointer.
e2e_point $((sx + sw / 2)) $((sy + sh / 2))
xdotool mousedown 1
for step in "$((sx + sw / 2 - 20)) $((sy + sh / 2 + 10))" "500 250" "320 220" "300 200" "302 202"; do
  # shellcheck disable=SC2086
  e2e_point $step
  sleep 0.3
done
xdotool mouseup 1

box=$(e2e_find_window '^Ryda$')
e2e_screenshot "$shots" ryda_drop_box >/dev/null
e2e_focus "$box"
e2e_key Return
e2e_wait_gone '^Ryda$'
grep -q dragged "$tmp/source.log" || e2e_fail "GTK did not finish the drag"

e2e_focus "$win"
e2e_key alt+f
sleep 0.3
e2e_key x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"

# The saved file holds the sample rides and the dropped one, which the backup does not.
original=$(stat -c %s "$tmp/original.ryd")
[ "$(stat -c %s "$dir/sample.ryd")" = $((original + 130)) ] ||
  e2e_fail "the ride file holds $(stat -c %s "$dir/sample.ryd") bytes, not $((original + 130))"
grep -q 'Dropped loop' "$dir/sample.ryd" || e2e_fail "the dropped ride is not in the ride file"
cmp "$(find "$dir" -maxdepth 1 -iname sample.bak)" "$tmp/original.ryd" ||
  e2e_fail "the backup does not hold the rides before the drop"
echo "e2e: ryda drop passed; screenshots in $shots"
