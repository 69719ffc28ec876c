#!/usr/bin/env bash
# The ride log's everyday input in real windows under Xvfb, on the sample rides: the mouse wheel
# scrolls the list and the keys select and delete a ride in it; an Alt still held when a graph
# window closed by Alt+F4, or a dialog closed by Alt+C, is released in the main window without
# selecting its menu bar, so F2 still opens the ride dialog; a route field's text reaches a real
# X client (xclip) as the primary selection and the clipboard, and text that xclip offers on both
# is pasted with Ctrl+V and the middle button. At the end the ride file holds the sample less the
# ride deleted.
# Usage: ryda_hands_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

readonly RECORD=130
readonly WHITE='#FFFFFF'

command -v xclip >/dev/null 2>&1 || {
  echo "e2e: SKIP: xclip is not installed" >&2
  exit "$E2E_SKIP"
}

# Waits until xclip reads the text from the selection (primary or clipboard).
expect_selection() {
  local selection=$1 expected=$2 found waited=0
  while :; do
    found=$(timeout 5 xclip -o -selection "$selection" 2>/dev/null || true)
    [ "$found" != "$expected" ] || return 0
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 4)) ] ||
      e2e_fail "the $selection selection holds '$found', not '$expected'"
    sleep 0.25
  done
}

# Waits for the window of the title and gives it the keyboard.
dialog() { e2e_focus "$(e2e_find_window "$1")"; }

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
# The host window starts at (14, 34); the menu bar (18) lies above the client area.
client_x=14
client_y=52

# Two notches of the wheel down over the list scroll it six lines: row 4 of the rides (list line
# 6, under the two lines of the headers) is the first one shown. Down then selects it and a
# second Down the next ride, whose cells turn white at client y 12.
e2e_focus "$win"
e2e_point $((client_x + 200)) $((client_y + 100))
xdotool click --repeat 2 --delay 100 5
sleep 0.5
e2e_key Down
e2e_expect_pixel "$shots" hands_wheel $((client_x + 11)) $((client_y + 1)) "$WHITE"
e2e_key Down
e2e_expect_pixel "$shots" hands_keys $((client_x + 11)) $((client_y + 13)) "$WHITE"
# Del asks, and Y answers "&Yes".
e2e_key Delete
dialog '^Delete Ride$'
e2e_key y
e2e_wait_gone '^Delete Ride$'

# The Daily graph, from the "&Graphs" menu; Alt+F4 closes it with Alt held on a while, as people
# do, and released after the main window has the keyboard again. F2 must still open the ride
# dialog: the release of an Alt pressed elsewhere does not select the menu bar.
e2e_park_pointer
e2e_focus "$win"
e2e_key F10 Right Right Right Right Down Return
graph=$(e2e_find_window '^Daily Graph')
e2e_focus "$graph"
xdotool keydown alt key F4
e2e_wait_gone '^Daily Graph'
sleep 0.5
xdotool keyup alt
sleep 0.3
e2e_key F2
dialog '^Ride Data$'

# The same for "&Cancel" of the ride dialog, with Alt+C.
xdotool keydown alt key c
e2e_wait_gone '^Ride Data$'
sleep 0.5
xdotool keyup alt
sleep 0.3
e2e_key F2
ride=$(e2e_find_window '^Ride Data$')
e2e_focus "$ride"

# The route field: text selected with Shift+Home is the primary selection, Ctrl+C puts it on the
# clipboard; both as xclip reads them.
e2e_key Tab Tab Tab Tab
e2e_type 'Lake road'
e2e_key shift+Home
expect_selection primary 'Lake road'
e2e_key ctrl+c
expect_selection clipboard 'Lake road'
# xclip offers "Windy" on the clipboard: Ctrl+V replaces the selected text with it. Then xclip
# offers ", wet" as the primary selection: the middle button pastes it where it is pressed, at
# the end of the field's first line (the field lies at dialog units 5, 81 to 116, 130: twice as
# many pixels in the system font). Shift+Home then selects the whole route for xclip to read.
printf 'Windy' | xclip -selection clipboard -i
e2e_key ctrl+v
printf ', wet' | xclip -selection primary -i
read -r ride_x ride_y _ <<<"$(e2e_geometry "$ride")"
e2e_point $((ride_x + 220)) $((ride_y + 168))
sleep 0.3
xdotool click 2
e2e_key End shift+Home
expect_selection primary 'Windy, wet'
e2e_screenshot "$shots" hands_route >/dev/null
e2e_key Escape
e2e_wait_gone '^Ride Data$'

# "E&xit" ends the program; the ride file is the sample without its sixth ride.
e2e_focus "$win"
e2e_key F10 Down x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
{
  head -c $((5 * RECORD)) "$tmp/original.ryd"
  tail -c +$((6 * RECORD + 1)) "$tmp/original.ryd"
} >"$tmp/expected.ryd"
cmp "$dir/sample.ryd" "$tmp/expected.ryd" || e2e_fail "the ride file is not the sample less ride 5"
echo "e2e: ryda hands passed; screenshots in $shots"
