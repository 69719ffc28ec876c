#!/usr/bin/env bash
# The ride log of a German rider in real windows under Xvfb: started in the de_DE.UTF-8 locale
# without international settings, it writes them to win.ini from the locale (kilometres, day
# first, "." and ","), takes a ride typed as 01.06.2025 and 20,0 km with a route of letters that
# Windows-1252 lacks (which xdotool types through keys it maps for them), lists it in kilometres with a day-first date, and saves it in miles. The
# graph windows change their year with End and Page Up. Screenshots stay.
# Usage: ryda_intl_e2e.sh RYDA MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
shots=${3:?screenshot directory}
source "$(dirname "$0")/lib.sh"

readonly RECORD=130 WHITE='#FFFFFF'

if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  e2e_fail "the locale de_DE.UTF-8 is missing (scripts/setup.sh makes it)"
fi

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
sample_rides=$(($(stat -c %s "$tmp/original.ryd") / RECORD))
unset LC_ALL LC_MEASUREMENT LC_TIME LC_NUMERIC
export LANG=de_DE.UTF-8
# A German rider who reads English: numbers and dates follow the locale, the texts stay English.
export LANGUAGE=en

e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
client_x=14
client_y=52

for line in iMeasure=0 iDate=1 sDate=. sDecimal=,; do
  grep -qx "$line" "$RYDA_PREFIX/win.ini" || e2e_fail "win.ini lacks $line"
done

e2e_park_pointer
e2e_focus "$win"
e2e_key F2
e2e_focus "$(e2e_find_window '^Ride Data$')"
e2e_type '01.06.2025'
e2e_key Tab Tab
e2e_type '20,0'
e2e_key Tab
e2e_type '1:00'
e2e_key Tab
# xdotool maps a spare key to each such letter for the moment it types it: one at a time, with
# time for the program to learn each mapping.
for letter in Ł o d z ' ' G d a ń s k; do
  xdotool type --delay 200 "$letter" || e2e_fail "cannot type $letter"
  sleep 0.3
done
e2e_screenshot "$shots" intl_entry >/dev/null
e2e_key Return
e2e_wait_gone '^Ride Data$'
# The new ride, the earliest of the list, is the selected first row.
e2e_expect_pixel "$shots" intl_ride_list $((client_x + 11)) $((client_y + 24)) "$WHITE"

# The graphs start at the first ride's year, 2025; End shows the latest ride's, 2026, in every
# graph window, and Page Up the year before.
e2e_focus "$win"
e2e_key F10 Right Right Right Right Down Return
daily=$(e2e_find_window '^Daily Graph 2025$')
e2e_focus "$win"
e2e_key F10 Right Right Right Right Down Down Return
e2e_find_window '^Weekly Graph 2025$' >/dev/null
e2e_focus "$daily"
e2e_key End
e2e_find_window '^Daily Graph 2026$' >/dev/null
e2e_find_window '^Weekly Graph 2026$' >/dev/null
e2e_screenshot "$shots" intl_graphs_2026 >/dev/null
e2e_key Prior
e2e_find_window '^Weekly Graph 2025$' >/dev/null

# "E&xit" saves. The ride is the last record: 1 June 2025 ((2025 - 1980) << 9 | 6 << 5 | 1),
# 20 km as the 6-byte real of 12.4274... miles (84 ab 62 ba d6 46), 60 minutes, the route in its
# nearest Windows-1252 letters.
e2e_focus "$win"
e2e_key F10 Down x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
file="$dir/sample.ryd"
at=$((sample_rides * RECORD))
[ "$(stat -c %s "$file")" = $((at + RECORD)) ] || e2e_fail "the ride file is not one ride longer"
date=$(od -An -tx1 -j "$at" -N4 "$file" | tr -d ' \n')
[ "$date" = 0000c15a ] || e2e_fail "the date is $date, not 1 June 2025"
distance=$(od -An -tx1 -j $((at + 15)) -N8 "$file" | tr -d ' \n')
[ "$distance" = 84ab62bad6463c00 ] || e2e_fail "distance and time are $distance"
route=$(dd if="$file" bs=1 skip=$((at + 29)) count=101 status=none | tr '\0' '\n' | head -n1 |
  iconv -f WINDOWS-1252 -t UTF-8)
[ "$route" = 'Lodz Gdansk' ] || e2e_fail "the route is '$route'"
echo "e2e: ryda intl passed; screenshots in $shots"
