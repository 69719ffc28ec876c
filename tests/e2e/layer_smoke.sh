#!/usr/bin/env bash
# The platform layer in a real window under Xvfb: where the host window lies, its title and icon,
# what it shows, a click, typed text (with a character that has no Windows-1252 form), menus
# opened from the keyboard (Alt+letter, Alt and then a letter, F10) with the keys after them still
# arriving, a message box that gives the keyboard back when it closes, a resize by the host,
# Escape, and the host's close request.
# Usage: layer_smoke.sh PROGRAM SCREENSHOT-DIR (E2E_CLOSE_REQUEST names the close helper)
set -euo pipefail
program=${1:?program}
shots=${2:?screenshot directory}
source "$(dirname "$0")/lib.sh"

e2e_start_x
log="$(e2e_tmp)/smoke.log"
e2e_start_program "$program" "$log"
win=$(e2e_find_window '^Layer smoke')

# The outer rectangle (100, 80, 320 x 240) less the caption (20) and the sizing frame (4) is
# the host window; Xvfb adds no frame of its own. The menu bar (18) is drawn inside, above the
# client area.
geometry=$(e2e_geometry "$win")
[ "$geometry" = "104 104 312 212" ] || e2e_fail "host window at '$geometry', not '104 104 312 212'"
client_y=$((104 + 18))

name=$(xdotool getwindowname "$win")
[ "$name" = "Layer smoke café" ] || e2e_fail "host title is '$name'"

# The host shows the class icon, the layer's 32 x 32 application icon: its corner is transparent
# and its caption (5, 6) navy.
icon=$(xprop -id "$win" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | tr -d ' ')
IFS=, read -r -a icon_words <<<"${icon#_NET_WM_ICON=}"
[ "${icon_words[0]}x${icon_words[1]}" = 32x32 ] ||
  e2e_fail "host icon is ${icon_words[0]:-none} x ${icon_words[1]:-none}"
[ "${icon_words[2]}" = 0 ] || e2e_fail "icon corner is ${icon_words[2]}, not transparent"
[ "${icon_words[$((2 + 6 * 32 + 5))]}" = $((0xFF000080)) ] ||
  e2e_fail "icon caption pixel is ${icon_words[$((2 + 6 * 32 + 5))]}, not opaque navy"

# The inside of the blue rectangle, client (90, 85).
e2e_expect_pixel "$shots" layer_smoke $((104 + 90)) $((client_y + 85)) '#0000FF'

e2e_focus "$win"
e2e_click "$win" 123 45
# é and € have Windows-1252 forms (E9, 80); Ω has none and comes as its nearest letter, O.
# xdotool types a character that the keyboard map lacks by remapping a spare key for a moment, so
# each such character is waited for before the next one reuses that key.
e2e_type 'abcé'
expected='click 123 27\nabc\351'
e2e_expect_file "$log" "$expected"
e2e_type '€'
expected+='\200'
e2e_expect_file "$log" "$expected"
e2e_type 'Ωd'
expected+='Od'
e2e_expect_file "$log" "$expected"

# Alt+F opens "&File" with "&Open" selected (navy) in a popup below the bar, which leaves the
# keyboard with the window: Down and Enter choose "&Close", and a key typed after it arrives.
e2e_key alt+f
e2e_expect_pixel "$shots" layer_smoke_menu 108 $((client_y + 8)) '#000080'
e2e_key Down Return
e2e_type q
expected+='command 202\nq'
e2e_expect_file "$log" "$expected"

# Alt alone selects the bar; a letter then opens "&Edit", and "u" chooses "&Undo". F10 selects the
# bar too; Down opens "&File" and Enter chooses "&Open".
e2e_key alt e u
e2e_key F10 Down Return
expected+='command 301\ncommand 201\n'
e2e_expect_file "$log" "$expected"

# A message box takes the keyboard while it is up and gives it back to the window when it closes.
# (The typing waits for the box to be gone: keys the host sent to a window already destroyed are
# lost with it.)
e2e_key alt+e m
e2e_find_window '^Smoke box$' >/dev/null
e2e_key Return
expected+='command 302\nbox 1\n'
e2e_expect_file "$log" "$expected"
e2e_type z
expected+='z'
e2e_expect_file "$log" "$expected"

# A size the host gives reaches the window, which paints and shows the part that is new.
xdotool windowsize --sync "$win" 420 300
e2e_expect_pixel "$shots" layer_smoke_resized $((104 + 400)) $((104 + 280)) '#FFFFFF'

e2e_key Escape
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS after Escape"

e2e_start_program "$program" "$log"
win=$(e2e_find_window '^Layer smoke')
e2e_close "$win"
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS after closing"
echo "e2e: layer smoke passed; screenshots in $shots"
