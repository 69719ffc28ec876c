#!/usr/bin/env bash
# Help in a real window under Xvfb: F1 in the ride log opens the help viewer on ryda.hlp beside
# the program at its contents, with green links; a click on the first jump shows another topic
# (Back becomes enabled) and Back returns (Back is disabled again). Screenshots stay.
# Usage: ryda_help_e2e.sh RYDA RYDA.HLP MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
help_file=${2:?ryda.hlp}
make_sample=${3:?make_sample}
shots=${4:?screenshot directory}
source "$(dirname "$0")/lib.sh"

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
cp "$help_file" "$dir/ryda.hlp"

e2e_start_program "$dir/ryda"
main=$(e2e_find_window '^Ryda v 2\.00$')
e2e_focus "$main"
e2e_key F1
viewer=$(e2e_find_window '^Ryda Help$')
read -r vx vy vw vh <<<"$(e2e_geometry "$viewer")"
# The menu bar (18) is drawn inside the host window, the button bar (32) below it, then the topic.
bar_y=$((vy + 18))
topic_y=$((bar_y + 32))
# The inside of the Back button (x 156 to 228 of the bar), where its text is black when enabled
# and grey when disabled.
back_x=$((vx + 166))
back_y=$((bar_y + 9))

back_enabled() { e2e_has_colour "$1" "$back_x" "$back_y" 52 14 '#000000'; }

e2e_expect_colour "$shots" ryda_help_contents "$vx" "$topic_y" "$vw" $((vh - 50)) '#008000'
shot="$shots/ryda_help_contents.png"
! back_enabled "$shot" || e2e_fail "Back is enabled on the first topic (see $shot)"

# The first green pixel from the top is in the first link, a jump of the contents.
convert "$shot" -crop "${vw}x$((vh - 50))+$vx+$topic_y" +repage txt:- >"$tmp/topic.txt"
first=$(grep -m1 '#008000' "$tmp/topic.txt" | cut -d: -f1)
[ -n "$first" ] || e2e_fail "no link in the contents (see $shot)"
link_x=$((vx + ${first%,*}))
link_y=$((topic_y + ${first#*,}))
e2e_point "$link_x" "$link_y"
xdotool click 1 || e2e_fail "cannot click the jump"

waited=0
until shot=$(e2e_screenshot "$shots" ryda_help_jumped) && back_enabled "$shot"; do
  waited=$((waited + 1))
  [ "$waited" -le $((E2E_TIMEOUT * 4)) ] || e2e_fail "the jump did not change topic (see $shot)"
  sleep 0.25
done

e2e_point "$((back_x + 20))" "$((back_y + 5))"
xdotool click 1 || e2e_fail "cannot click Back"
waited=0
while shot=$(e2e_screenshot "$shots" ryda_help_back) && back_enabled "$shot"; do
  waited=$((waited + 1))
  [ "$waited" -le $((E2E_TIMEOUT * 4)) ] || e2e_fail "Back did not return (see $shot)"
  sleep 0.25
done
# Back to the contents: the same picture as at first.
cmp -s <(convert "$shots/ryda_help_contents.png" -crop "${vw}x$((vh - 50))+$vx+$topic_y" rgb:-) \
  <(convert "$shot" -crop "${vw}x$((vh - 50))+$vx+$topic_y" rgb:-) ||
  e2e_fail "the topic after Back differs from the contents (see $shot)"

# Exit in the main window ends the program, and the viewer with it.
e2e_focus "$main"
e2e_key alt+f
e2e_park_pointer
e2e_key x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
e2e_expect_sample_unchanged "$dir" "$tmp/original.ryd"
echo "e2e: ryda help passed; screenshots in $shots"
