#!/usr/bin/env bash
# Printing the ride list in real windows under Xvfb, on the PDF printer: "&Print Active Ride List"
# of the "&Files" menu shows the "Print" dialog while the job runs and leaves the PDF with every
# page; a second run presses "Cancel" in that dialog, which ends the job with its message and
# leaves no file. The ride file is the sample repeated 200 times (over 800 pages), so that the job
# runs long enough to be seen and cancelled.
# Usage: ryda_print_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

command -v pdfinfo >/dev/null || { echo "e2e: SKIP: pdfinfo is not installed" >&2; exit 77; }

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
: >"$dir/sample.ryd"
for _ in $(seq 200); do cat "$tmp/original.ryd" >>"$dir/sample.ryd"; done
rides=$(($(stat -c %s "$dir/sample.ryd") / 130))
pages=$(((rides + 42) / 43))
export HOME="$tmp"
# No CUPS server may answer: the profile names the PDF printer.
export CUPS_SERVER="$tmp/no-cups.sock"

# Runs the print command from the menu with the keyboard: F10 and Down open "&Files" on "&Load",
# two more steps pass "&Save" and the separator.
print_from_menu() {
  e2e_focus "$1"
  e2e_key F10 Down Down Down Return
}

printf '[windows]\ndevice=PDF Printer,PDF,C:\\RYDA\\RIDES.PDF\n' >"$RYDA_PREFIX/win.ini"
e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
# Printing's libraries, and ICU for text of other scripts, are opened at their first use: the
# first window comes without them.
late=$({ grep -oE 'lib(cups|paper|icu[a-z0-9]*)\.so[.0-9]*' "/proc/$E2E_PROGRAM_PID/maps" || :; } |
  sort -u | tr '\n' ' ')
[ -z "$late" ] || e2e_fail "the first window came with $late loaded"
e2e_park_pointer
print_from_menu "$win"
dialog=$(e2e_find_window '^Print$')
# The dialog is 143 x 64 dialog units of 2 x 2 pixels; its labels are dark text on grey.
geometry=$(e2e_geometry "$dialog")
read -r _ _ width height <<<"$geometry"
[ "$width" = 286 ] && [ "$height" = 128 ] || e2e_fail "the Print dialog is $geometry"
shot=$(e2e_screenshot "$shots" print_dialog)
read -r x y _ <<<"$geometry"
e2e_has_colour "$shot" "$x" $((y + 8)) 286 56 '#000000' || e2e_fail "no label text (see $shot)"
e2e_wait_gone '^Print$'
found=0
for _ in $(seq 100); do
  found=$(pdfinfo "$dir/RIDES.PDF" 2>/dev/null | sed -n 's/^Pages: *//p')
  [ "$found" != "$pages" ] || break
  sleep 0.1
done
[ "$found" = "$pages" ] || e2e_fail "RIDES.PDF has '$found' pages, not $pages for $rides rides"
e2e_focus "$win"
e2e_key F10 Down x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"

# Cancel: the button at (52, 44), 35 x 17 dialog units.
printf '[windows]\ndevice=PDF Printer,PDF,C:\\RYDA\\CANCEL.PDF\n' >"$RYDA_PREFIX/win.ini"
e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
print_from_menu "$win"
dialog=$(e2e_find_window '^Print$')
e2e_click "$dialog" 139 105
error=$(e2e_find_window '^Print Error$')
e2e_screenshot "$shots" print_cancelled >/dev/null
e2e_focus "$error"
e2e_key Return
e2e_wait_gone '^Print Error$'
e2e_focus "$win"
e2e_key F10 Down x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
leftovers=$(ls "$dir" | grep -iE '^cancel\.pdf|\.tmp$' || true)
[ -z "$leftovers" ] || e2e_fail "the cancelled job left $leftovers"
echo "e2e: ryda print passed ($rides rides, $pages pages); screenshots in $shots"
