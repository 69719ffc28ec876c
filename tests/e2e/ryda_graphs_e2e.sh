#!/usr/bin/env bash
# The ride log's four graph windows in real windows under Xvfb, on the sample rides: each opens
# from the "&Graphs" menu with the keyboard, at its place and size, with the graph year in its
# caption, and draws its blue data from March to November of that year and nowhere else; each
# closes at the host's request, Exit ends the program, and the files it wrote at the end hold what
# it read.
# Usage: ryda_graphs_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR (E2E_CLOSE_REQUEST names the close
# helper)
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

readonly BLUE='#0000FF'

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"

e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')

# The sample rides on days 1 to 28 of March to November of 2025 and 2026, first on 1 March 2025,
# so the graph year is 2025, a common year beginning on a Wednesday. In client x: day index i
# is at 51 + i, so 1 March (index 59) at 110 and 1 December (334) at 385; the week of Sunday 23
# February to Saturday 1 March (week 7, from the first Sunday, index 4) has its bar at 100-106;
# month m (from 0) has its bar at 51 + 31m to 81 + 31m, its 2-pixel outline reaching one pixel
# further left. Each row is: menu position, caption, a client column that holds data, and the
# client ranges of x before and after the riding season (up to the time axis) that hold none.
graphs=(
  "1 Daily 110 51-109 385-430"
  "2 Weekly 103 51-99 380-430"
  "3 Monthly 128 51-111 392-430"
  "4 Speed 110 51-109 385-430"
)

e2e_park_pointer
for graph in "${graphs[@]}"; do
  read -r position kind data before after <<<"$graph"
  # F10, four steps right to "&Graphs", Down opens it on its first item.
  keys=(F10 Right Right Right Right)
  for ((i = 0; i < position; i++)); do keys+=(Down); done
  e2e_focus "$win"
  e2e_key "${keys[@]}" Return
  id=$(e2e_find_window "^$kind Graph 2025\$")

  # The outer 450 x 300 at (40 + 10 k, 40 + 10 k) for the k-th kind, less the caption (20) and
  # the thin border (1); each newer window lies on top of the ones before.
  x=$((41 + 10 * position))
  y=$((61 + 10 * position))
  geometry=$(e2e_geometry "$id")
  [ "$geometry" = "$x $y 448 278" ] || e2e_fail "$kind graph at '$geometry', not '$x $y 448 278'"

  name=${kind,,}
  e2e_expect_colour "$shots" "graphs_$name" $((x + data)) $((y + 20)) 1 230 "$BLUE"
  shot="$shots/graphs_$name.png"
  for range in "$before" "$after"; do
    from=${range%-*}
    to=${range#*-}
    ! e2e_has_colour "$shot" $((x + from)) $((y + 20)) $((to - from + 1)) 230 "$BLUE" ||
      e2e_fail "the $name graph draws data at client x $range (see $shot)"
  done
done

# Each graph window closes when the host asks it to, as a window manager's close button does;
# the main window stays.
for graph in "${graphs[@]}"; do
  read -r _ kind _ <<<"$graph"
  e2e_close "$(e2e_find_window "^$kind Graph 2025\$")"
  e2e_wait_gone "^$kind Graph"
done

# "E&xit" of the "&Files" menu.
e2e_focus "$win"
e2e_key F10 Down x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"

# Graphs change no data: the parameter record still names the ride file, the ride file holds the
# sample unchanged and the backup the same.
e2e_expect_sample_unchanged "$dir" "$tmp/original.ryd"
echo "e2e: ryda graphs passed; screenshots in $shots"
