#!/usr/bin/env bash
# The ride log in a real window under Xvfb, started from its program directory with the sample
# rides: the host shows the program's icon, a click selects a row, a click in the scroll bar
# scrolls the list, menus open and close with Alt+letter, Exit in the File menu ends the program,
# and the files it wrote at the end hold what it read.
# Usage: ryda_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

# The screen colour of a pixel of the main window's client area.
client_pixel() { e2e_pixel "$1" $((client_x + $2)) $((client_y + $3)); }

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"

e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
# Outer 630 x 400 at (10, 10) less the caption and the sizing frame; the menu bar (18) is drawn
# inside, above the client area.
geometry=$(e2e_geometry "$win")
[ "$geometry" = "14 34 622 372" ] || e2e_fail "main window at '$geometry', not '14 34 622 372'"
client_x=14
client_y=52
e2e_focus "$win"

# The class icon ICON_1, 32 x 32: a transparent corner and a yellow hub at (7, 19).
icon=$(xprop -id "$win" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | tr -d ' ')
IFS=, read -r -a icon_words <<<"${icon#_NET_WM_ICON=}"
[ "${icon_words[0]}x${icon_words[1]}" = 32x32 ] ||
  e2e_fail "host icon is ${icon_words[0]:-none} x ${icon_words[1]:-none}"
[ "${icon_words[2]}" = 0 ] || e2e_fail "icon corner is ${icon_words[2]}, not transparent"
[ "${icon_words[$((2 + 19 * 32 + 7))]}" = $((0xFFFFFF00)) ] ||
  e2e_fail "icon hub pixel is ${icon_words[$((2 + 19 * 32 + 7))]}, not opaque yellow"

# Row 3 (list y 60) is selected: its cells turn white, the row above stays grey.
e2e_click "$win" 200 $((18 + 12 * 3 + 24 + 5))
e2e_expect_pixel "$shots" ryda_selected $((client_x + 11)) $((client_y + 60)) '#FFFFFF'
shot="$shots/ryda_selected.png"
[ "$(client_pixel "$shot" 11 48)" = '#C0C0C0' ] || e2e_fail "row 2 is not grey in $shot"

# A click in the vertical scroll bar's page area scrolls down a page: the list moves and the
# highlighted row leaves the window.
convert "$shot" -crop "600x337+$client_x+$client_y" "$tmp/before.png"
e2e_click "$win" 613 250
waited=0
while :; do
  shot=$(e2e_screenshot "$shots" ryda_scrolled)
  convert "$shot" -crop "600x337+$client_x+$client_y" "$tmp/after.png"
  if ! cmp -s <(convert "$tmp/before.png" rgb:-) <(convert "$tmp/after.png" rgb:-); then
    break
  fi
  waited=$((waited + 1))
  [ "$waited" -le $((E2E_TIMEOUT * 4)) ] || e2e_fail "the list did not scroll (see $shot)"
  sleep 0.25
done
[ "$(client_pixel "$shot" 11 60)" != '#FFFFFF' ] || e2e_fail "row 3 still shows at its place"

# Alt+S opens "&Sort" with "&Date" selected (navy); Escape closes the popup, a second Escape
# leaves the bar, and the window keeps the keyboard.
e2e_key alt+s
e2e_expect_pixel "$shots" ryda_sort_menu 164 62 '#000080'
e2e_key Escape Escape
e2e_expect_pixel "$shots" ryda_menu_closed 164 62 '#C0C0C0'

# "E&xit" of the "&Files" menu.
e2e_key alt+f
e2e_expect_pixel "$shots" ryda_file_menu 164 62 '#000080'
e2e_key x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"

# The end of the run wrote the parameter record naming the ride file, saved the rides unchanged
# and kept the previous contents as the backup.
e2e_expect_sample_unchanged "$dir" "$tmp/original.ryd"
echo "e2e: ryda passed; screenshots in $shots"
