#!/usr/bin/env bash
# The platform layer in a real window under Xvfb: where the host window lies, its title, what it
# shows, a click, typed text (with a character that has no Windows-1252 form), a resize by the
# host, Escape, and the host's close request.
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
# the host window; Xvfb adds no frame of its own.
geometry=$(e2e_geometry "$win")
[ "$geometry" = "104 104 312 212" ] || e2e_fail "host window at '$geometry', not '104 104 312 212'"

name=$(xdotool getwindowname "$win")
[ "$name" = "Layer smoke café" ] || e2e_fail "host title is '$name'"

# The inside of the blue rectangle, client (90, 85).
e2e_expect_pixel "$shots" layer_smoke $((104 + 90)) $((104 + 85)) '#0000FF'

e2e_focus "$win"
e2e_click "$win" 123 45
# é and € have Windows-1252 forms (E9, 80); Ω has none and is refused.
e2e_type 'abcé€Ωd'
e2e_expect_file "$log" 'click 123 45\nabc\351\200d'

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
