#!/usr/bin/env bash
# The ride log's ride commands in real windows under Xvfb, from the keyboard and the mouse, on the
# sample rides: a ride entered with F2 is listed, selected and scrolled into view, and saved with
# the values typed; a double click edits it; the list is sorted by distance and limited to one
# bicycle; the statistics dialog opens and closes; the ride is deleted after a Yes; Load through
# the file dialog saves the rides, creates a new ride file and empties the list; Exit ends the
# program. The ride file then holds the sample's records again, and its backup the previous save.
# Usage: ryda_rides_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

readonly RECORD=130
readonly GREY='#C0C0C0' WHITE='#FFFFFF' BLACK='#000000' NAVY='#000080'

# The screen colour of a pixel of the main window's client area, in a screenshot.
client_pixel() { e2e_pixel "$1" $((client_x + $2)) $((client_y + $3)); }

# Waits until the client pixel x y has the colour; the screenshot is kept as NAME.
expect_client() { e2e_expect_pixel "$shots" "$1" $((client_x + $2)) $((client_y + $3)) "$4"; }

# Clicks (or, with a third argument 2, double clicks) at a point of the main window's client
# area, a moment after the pointer got there. SDL drops a click that it handles within a few
# milliseconds of its window getting the keyboard focus, taking it for the click that focused the
# window; so no click here comes right after a dialog closed or a window was focused: keys that
# the program has answered lie between them.
click_client() {
  e2e_point $((client_x + $1)) $((client_y + $2))
  sleep 0.3
  xdotool click --repeat "${3:-1}" --delay 80 1 || e2e_fail "cannot click at $1, $2"
}

# Chooses a menu item from the main window's menu bar with the keyboard, F10 and then the keys
# given, and waits until the menu's popups have closed.
menu() {
  e2e_park_pointer
  e2e_focus "$win"
  e2e_key F10 "$@"
  e2e_wait_popups_closed
}

# Waits for the dialog or message box of the title (a regular expression) and gives it the
# keyboard.
dialog() {
  local id
  id=$(e2e_find_window "$1")
  e2e_focus "$id"
}

# The host file of a DOS name in the program directory; names are looked up ignoring case.
host_file() { find "$dir" -maxdepth 1 -iname "$1" | head -n1; }

# Waits until the file exists and has the size in bytes.
expect_size() {
  local file=$1 size=$2 waited=0
  until [ -n "$(host_file "$file")" ] && [ "$(stat -c %s "$(host_file "$file")")" = "$size" ]; do
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "$file did not become $size bytes"
    sleep 0.1
  done
}

# Prints ride record N (from 0) of a ride file as its date, bicycle, distance, time, speed and
# route: the numbers as hexadecimal bytes, the texts up to their terminating zero (the bytes after
# it are whatever the writer left there).
ride_fields() {
  local file=$1 at=$(($2 * RECORD))
  printf '%s|%s|%s|%s\n' \
    "$(od -An -tx1 -j "$at" -N4 "$file" | tr -d ' \n')" \
    "$(dd if="$file" bs=1 skip=$((at + 4)) count=11 status=none | tr '\0' '\n' | head -n1)" \
    "$(od -An -tx1 -j $((at + 15)) -N14 "$file" | tr -d ' \n')" \
    "$(dd if="$file" bs=1 skip=$((at + 29)) count=101 status=none | tr '\0' '\n' | head -n1)"
}

# Checks that a ride file is the sample's records followed by one ride of the fields given.
expect_sample_and_ride() {
  local file=$1 expected=$2 found
  cmp -n "$sample_size" "$file" "$tmp/original.ryd" || e2e_fail "$file lost sample records"
  [ "$(stat -c %s "$file")" = $((sample_size + RECORD)) ] || e2e_fail "$file is not one ride longer"
  found=$(ride_fields "$file" "$sample_rides")
  [ "$found" = "$expected" ] || e2e_fail "the ride in $file is '$found', not '$expected'"
}

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
cp "$dir/rdparams.db" "$tmp/original.db"
sample_size=$(stat -c %s "$tmp/original.ryd")
sample_rides=$((sample_size / RECORD))

# 4 July 2026 on "Commuter" (the third bicycle), 25.5 miles in 1:30, so 17.0 miles an hour; the
# date word is (2026 - 1980) << 9 | 7 << 5 | 4 and the reals are 6-byte reals (exponent byte
# first, sign and fraction last): 25.5 = 85 00 00 00 00 4c, 17 = 85 00 00 00 00 08, 90 minutes
# = 5a 00. The edit makes it 1.5 miles (81 00 00 00 00 40), so 1.0 mile an hour (81 00 ... 00).
entered='0000e45c|Commuter|85000000004c5a00850000000008|Canal and back'
edited='0000e45c|Commuter|8100000000405a00810000000000|Canal and back, windy'

e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
geometry=$(e2e_geometry "$win")
[ "$geometry" = "14 34 622 372" ] || e2e_fail "main window at '$geometry', not '14 34 622 372'"
client_x=14
client_y=52

# F2 opens the ride data dialog on a new ride with the date selected; the bicycle list is left
# with Down, which moves its selection without opening it; Enter in the route acts as "&Enter".
e2e_park_pointer
e2e_focus "$win"
e2e_key F2
dialog '^Ride Data$'
e2e_type '07/04/26'
e2e_key Tab Down Down Tab
e2e_type '25.5'
e2e_key Tab
e2e_type '1:30'
e2e_key Tab
e2e_type 'Canal and back'
# The dialog with everything typed, for people to look at.
e2e_screenshot "$shots" rides_entry >/dev/null
e2e_key Return
e2e_wait_gone '^Ride Data$'

# The new ride lies more than 20 lines below the first line shown, so the list scrolls to show
# it at the top, at client y 24; its cells are white, the rows around it grey.
expect_client rides_entered 11 24 "$WHITE"
shot="$shots/rides_entered.png"
[ "$(client_pixel "$shot" 11 12)" = "$GREY" ] || e2e_fail "the row above the new ride is selected"
[ "$(client_pixel "$shot" 11 36)" = "$GREY" ] || e2e_fail "the row below the new ride is selected"

# "&Save" writes the sample's rides and the new one; the backup keeps the sample.
menu Down s
expect_size sample.ryd $((sample_size + RECORD))
expect_sample_and_ride "$(host_file sample.ryd)" "$entered"
cmp "$(host_file sample.bak)" "$tmp/original.ryd" || e2e_fail "the backup is not the sample"
cp "$(host_file sample.ryd)" "$tmp/entered.ryd"

# A double click on the selected ride opens it for editing, its fields filled in from the ride.
# Tab into a field selects its text, so typing replaces it; End keeps the route and adds to it.
click_client 200 $((24 + 5)) 2
dialog '^Ride Data$'
e2e_screenshot "$shots" rides_edit >/dev/null
e2e_key Tab Tab
e2e_type '1.5'
e2e_key Tab Tab End
e2e_type ', windy'
e2e_key Return
e2e_wait_gone '^Ride Data$'
expect_client rides_edited 11 24 "$WHITE"

# Saved again: the date, bicycle and time that were not typed kept the ride's values, and the
# backup holds the save before.
menu Down s
waited=0
until [ "$(ride_fields "$(host_file sample.ryd)" "$sample_rides")" = "$edited" ]; do
  waited=$((waited + 1))
  [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "the edited ride was not saved"
  sleep 0.1
done
expect_sample_and_ride "$(host_file sample.ryd)" "$edited"
cmp "$(host_file sample.bak)" "$tmp/entered.ryd" || e2e_fail "the backup is not the previous save"
cp "$(host_file sample.ryd)" "$tmp/edited.ryd"

# "&Sort" / "&Distance" (the third item, navy while selected).
e2e_park_pointer
e2e_focus "$win"
e2e_key F10 Right Right Down Down Down
e2e_expect_pixel "$shots" rides_sort_menu 115 98 "$NAVY"
e2e_key Return
e2e_wait_popups_closed

# "&Data" / "Database &Parameters" / "Commuter": the list keeps the commuter's rides only, fewer
# than the line it was scrolled to, so it scrolls back to its end, where the rule under the last
# row lies at client y 24.
menu Right Down Down Down Down Down Right Down Down Return
expect_client rides_filtered 5 24 "$BLACK"

# Clicks in the vertical scroll bar above its thumb page up to the top, where the headers' rule
# shows at client y 20; the new ride, the shortest, is the first row, and a click selects it.
waited=0
until [ "$(client_pixel "$(e2e_screenshot "$shots" rides_top)" 5 20)" = "$BLACK" ]; do
  waited=$((waited + 1))
  [ "$waited" -le 10 ] || e2e_fail "the list did not scroll to the top"
  click_client 613 19
done
click_client 200 $((24 + 5))
expect_client rides_delete_selected 11 24 "$WHITE"

# "S&tatistics" / "&Display" shows the figures of the listed rides; Enter is its "&Ok".
menu Right Right Right Down Return
dialog '^Statistics$'
e2e_screenshot "$shots" rides_statistics >/dev/null
e2e_key Return
e2e_wait_gone '^Statistics$'

# "&Delete Ride Data..." asks first, and Y answers "&Yes". The selected ride is gone from the
# list, the row below moves up and nothing is selected.
menu Right Down Down Down Down Return
dialog '^Delete Ride$'
e2e_screenshot "$shots" rides_delete >/dev/null
e2e_key y
e2e_wait_gone '^Delete Ride$'
expect_client rides_deleted 11 24 "$GREY"

# "&Load" saves the rides first, then the file dialog takes a new name in the program directory
# and Y answers "&Yes" to creating it; the list becomes empty: its last rule lies at client y 24.
menu Down Return
dialog '^File Open$'
e2e_type 'other.ryd'
e2e_screenshot "$shots" rides_file_open >/dev/null
e2e_key Return
dialog '^New Data Base$'
e2e_key y
e2e_wait_gone '^New Data Base$'
expect_client rides_loaded 5 24 "$BLACK"
[ "$(client_pixel "$shots/rides_loaded.png" 5 22)" = "$GREY" ] ||
  e2e_fail "the empty list shows more than its rules"
cmp "$(host_file sample.ryd)" "$tmp/original.ryd" || e2e_fail "Load did not save the sample's rides"

# "E&xit".
menu Down x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"

# After entering, editing and deleting the ride the ride file holds the sample's records again,
# and its backup the previous save, with the edited ride. The new ride file exists and is empty,
# and the parameter file names it, in the file dialog's lower case, with the rest of the record
# as it was.
cmp "$(host_file sample.ryd)" "$tmp/original.ryd" || e2e_fail "the ride file is not the sample"
cmp "$(host_file sample.bak)" "$tmp/edited.ryd" || e2e_fail "the backup is not the edited save"
[ -f "$dir/other.ryd" ] || e2e_fail "other.ryd was not created"
[ "$(stat -c %s "$dir/other.ryd")" = 0 ] || e2e_fail "other.ryd is not empty"
[ "$(stat -c %s "$dir/rdparams.db")" = 147 ] || e2e_fail "rdparams.db is not 147 bytes"
name=$(dd if="$dir/rdparams.db" bs=1 skip=65 count=80 status=none | tr -d '\0')
[ "$name" = 'c:\ryda\other.ryd' ] || e2e_fail "rdparams.db names '$name'"
cmp -n 65 "$dir/rdparams.db" "$tmp/original.db" || e2e_fail "the bicycle names changed"
cmp -i 145 "$dir/rdparams.db" "$tmp/original.db" || e2e_fail "the reserved word changed"
echo "e2e: ryda rides passed; screenshots in $shots"
