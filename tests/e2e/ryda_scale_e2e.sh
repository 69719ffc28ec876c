#!/usr/bin/env bash
# The ride log on a screen of 192 dots per inch, under Xvfb: with the scale left automatic the
# main window is twice its size in every direction and drawn crisp (1-pixel lines exactly 2 screen
# pixels wide, nothing blurred beside them), a click lands on the row drawn under the pointer, and
# RYDA_SCALE, the DisplayScale key of win.ini and the desktop's Xft.dpi each set the scale back to
# 1. The screenshot at 2x stays for people to look at.
# Usage: ryda_scale_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

# Colours of the screen pixels from (x, y) on, one a step, as "#RRGGBB ..."; dx dy is the step.
pixels_from() {
  local shot=$1 x=$2 y=$3 dx=$4 dy=$5 count=$6 out=() i
  for ((i = 0; i < count; i++)); do
    out+=("$(e2e_pixel "$shot" $((x + i * dx)) $((y + i * dy)))")
  done
  echo "${out[*]}"
}

# Starts the ride log and checks where its main window lies: at scale s, the outer 630 x 400 at
# (10, 10) less the caption and the sizing frame is (14, 34) 622 x 372 times s.
start_at_scale() {
  local s=$1 geometry
  e2e_start_program "$dir/ryda"
  win=$(e2e_find_window '^Ryda v 2\.00$')
  geometry=$(e2e_geometry "$win")
  [ "$geometry" = "$((14 * s)) $((34 * s)) $((622 * s)) $((372 * s))" ] ||
    e2e_fail "at scale $s the main window is at '$geometry'"
  e2e_focus "$win"
}

# "E&xit" of the "&Files" menu.
exit_ride_log() {
  e2e_key alt+f x
  e2e_wait_program
  [ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
}

# The server keeps its root window's properties (the resources below) when its last client goes.
e2e_start_x 1600x1200x24 192 -noreset
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
unset RYDA_SCALE

start_at_scale 2
# The client area starts at window (0, 18), below the menu bar: at 2x, screen (28, 68 + 36).
client_x=28
client_y=104
# A click on list row 3 (client y 60 to 71 at 1x) selects it: its cells turn white, in whole 2 x 2
# blocks, and the row above stays grey.
e2e_click "$win" 400 $((2 * (18 + 65)))
e2e_expect_pixel "$shots" ryda_scale2 $((client_x + 22)) $((client_y + 120)) '#FFFFFF'
shot="$shots/ryda_scale2.png"
block=$(pixels_from "$shot" $((client_x + 22)) $((client_y + 120)) 1 1 2)
[ "$block" = '#FFFFFF #FFFFFF' ] || e2e_fail "the selected row's corner block is '$block'"
[ "$(e2e_pixel "$shot" $((client_x + 22)) $((client_y + 96)))" = '#C0C0C0' ] ||
  e2e_fail "row 2 is not grey in $shot"
# The column rule after the date (window x 78 at 1x) and the rule below the heading (window y 38)
# are each two screen pixels of black between grey, with no blur beside them.
rule=$(pixels_from "$shot" $((28 + 152)) $((68 + 60)) 1 0 8)
[ "$rule" = '#C0C0C0 #C0C0C0 #C0C0C0 #C0C0C0 #000000 #000000 #C0C0C0 #C0C0C0' ] ||
  e2e_fail "across the date column's rule: '$rule' (see $shot)"
rule=$(pixels_from "$shot" $((28 + 100)) $((68 + 72)) 0 1 8)
[ "$rule" = '#C0C0C0 #C0C0C0 #C0C0C0 #C0C0C0 #000000 #000000 #C0C0C0 #C0C0C0' ] ||
  e2e_fail "across the heading's rule: '$rule' (see $shot)"
exit_ride_log

# The environment, then the profile, override the display's density.
RYDA_SCALE=1 start_at_scale 1
exit_ride_log
printf '[windows]\r\nDisplayScale=1\r\n' >"$tmp/prefix/win.ini"
start_at_scale 1
exit_ride_log
# The density the desktop chose for text (Xft.dpi among the server's resources) counts before the
# screen's.
rm "$tmp/prefix/win.ini"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.antialias:\t1\nXft.dpi:\t96\n')" ||
  e2e_fail "cannot set the server's resources"
start_at_scale 1
exit_ride_log
echo "e2e: ryda at scale 2 passed; screenshot in $shot"
