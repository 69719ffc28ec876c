#!/usr/bin/env bash
# The ride log in the rider's language in real windows under Xvfb: started in LOCALE without
# international settings, it writes that language to win.ini and shows its menus (their access
# keys open each window below), the Ride Data dialog, the statistics, a graph, a message box, the
# help viewer on the manual in that language, and a printout on the PDF printer whose headings are
# translated. Every text looked for is the catalog's translation of the English one; window titles
# are read from the X server and the printout with pdftotext. Screenshots stay.
# Usage: ryda_language_e2e.sh LOCALE RYDA HELP-DIR MAKE_SAMPLE SOURCE-DIR SCREENSHOT-DIR
set -euo pipefail
locale=${1:?locale such as de_DE.UTF-8}
program=${2:?ryda}
help_dir=${3:?the directory of ryda.hlp and its translations}
make_sample=${4:?make_sample}
source_dir=${5:?source directory}
shots=${6:?screenshot directory}
source "$(dirname "$0")/lib.sh"

command -v pdftotext >/dev/null || { echo "e2e: SKIP: pdftotext is not installed" >&2; exit 77; }
if ! locale -a 2>/dev/null | grep -qix "${locale%%.*}.utf-\?8"; then
  e2e_fail "the locale $locale is missing (scripts/setup.sh makes it)"
fi

catalog_name=${locale%%_*}
catalog="$source_dir/po/$catalog_name.po"
# As the clipping test, the run is for the languages whose catalog the source tree holds.
if [ ! -f "$catalog" ]; then
  echo "e2e: SKIP: there is no catalog $catalog" >&2
  exit 77
fi
case $catalog_name in
  de) code=deu ;;
  fr) code=fra ;;
  es) code=esp ;;
  nl) code=nld ;;
  *) e2e_fail "no language code for $locale" ;;
esac
shot_prefix="language_$catalog_name"

# The translation of an English text, failing when the catalog has no entry for it.
tr_text() {
  "$E2E_DIR/po_text.py" "$catalog" "$@" || e2e_fail "the catalog has no entry for '$1'"
}
# The lower-case access key of a translated text: the letter after its '&'.
access_key() {
  local text
  text=$(tr_text "$@")
  text=${text#*&}
  echo "${text:0:1}" | tr '[:upper:]' '[:lower:]'
}
# Prints the id of the program's visible window titled TEXT exactly (read as UTF-8), waiting for
# it. (xdotool's search by name also matches the Latin-1 copy of a title, where a regular
# expression of UTF-8 letters finds nothing.)
titled_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" --name '.' 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return
    fi
  done
}
find_titled() {
  local id="" waited=0
  until id=$(titled_window "$1") && [ -n "$id" ]; do
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "no window titled '$1' appeared"
    sleep 0.1
  done
  echo "$id"
}
gone_titled() {
  local waited=0
  while [ -n "$(titled_window "$1")" ]; do
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "the window titled '$1' stays"
    sleep 0.1
  done
}
# Waits for the window titled TITLE, keeps a screenshot NAME of the screen and closes the window
# with KEY.
look_and_close() {
  local id
  id=$(find_titled "$1")
  e2e_screenshot "$shots" "${shot_prefix}_$2" >/dev/null
  e2e_focus "$id"
  e2e_key "$3"
  gone_titled "$1"
}
readonly MENU='MENU_1 MENU'
# Opens item ITEM of the popup POPUP of the main window's menu bar by their access keys.
menu_command() {
  e2e_key "alt+$(access_key "$1" "$MENU")"
  e2e_key "$(access_key "$2" "$MENU")"
}

e2e_start_x
tmp=$(e2e_tmp)
e2e_ryda_dir "$program" "$make_sample"
cp "$help_dir/ryda.hlp" "$dir/ryda.hlp"
mkdir -p "$dir/$code"
cp "$help_dir/$code/ryda.hlp" "$dir/$code/ryda.hlp"
export HOME="$tmp"
# No CUPS server may answer: the profile names the PDF printer.
export CUPS_SERVER="$tmp/no-cups.sock"
printf '[windows]\ndevice=PDF Printer,PDF,C:\\RYDA\\RIDES.PDF\n' >"$RYDA_PREFIX/win.ini"
export LANG=$locale

e2e_step "start in $locale"
e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
grep -qix "sLanguage=$code" "$RYDA_PREFIX/win.ini" || e2e_fail "win.ini does not name $code"
e2e_park_pointer

e2e_step "menus and the Ride Data dialog"
e2e_focus "$win"
e2e_key "alt+$(access_key '&Data' "$MENU")"
popup=""
for _ in $(seq 50); do
  popup=$(e2e_menu_popup)
  [ -z "$popup" ] || break
  sleep 0.1
done
[ -n "$popup" ] || e2e_fail "the translated Data menu does not open by its access key"
e2e_screenshot "$shots" "${shot_prefix}_menu" >/dev/null
e2e_key "$(access_key 'Enter &Ride Data...     (F2)' "$MENU")"
look_and_close "$(tr_text 'Ride Data' 'DIALOG_1 DIALOG')" ride_data Escape

e2e_step "statistics"
e2e_focus "$win"
menu_command 'S&tatistics' '&Display'
look_and_close "$(tr_text 'Statistics' 'DIALOG_3 DIALOG')" statistics Return

e2e_step "a graph"
e2e_focus "$win"
menu_command '&Graphs' '&Monthly'
# Its caption ends in the year it shows.
graph=$(e2e_find_window ' [0-9]{4}$')
graph_title=$(xdotool getwindowname "$graph")
case $graph_title in
  'Monthly Graph '*) e2e_fail "the graph's caption is English: $graph_title" ;;
esac
e2e_screenshot "$shots" "${shot_prefix}_graph" >/dev/null
e2e_close "$graph"

e2e_step "a message box"
e2e_focus "$win"
# No ride is selected at the start: Delete says so in a message box.
menu_command '&Data' '&Delete Ride Data...'
look_and_close "$(tr_text 'Deletion Error' STRINGTABLE)" message_box Return

e2e_step "the manual"
# The viewer's caption is the title line of the manual it shows.
manual_title=$(sed -n 's/^\.title //p' "$dir/$code/ryda.hlp" | head -n1 | tr -d '\r' |
  iconv -f WINDOWS-1252 -t UTF-8)
[ -n "$manual_title" ] || e2e_fail "the $code manual has no title"
e2e_focus "$win"
e2e_key F1
viewer=$(find_titled "$manual_title")
e2e_screenshot "$shots" "${shot_prefix}_help" >/dev/null
e2e_close "$viewer"
gone_titled "$manual_title"

e2e_step "the printout"
e2e_focus "$win"
menu_command '&Files' '&Print Active Ride List'
pages=""
for _ in $(seq 100); do
  pages=$(pdfinfo "$dir/RIDES.PDF" 2>/dev/null | sed -n 's/^Pages: *//p')
  [ -z "$pages" ] || break
  sleep 0.1
done
[ -n "$pages" ] || e2e_fail "no printout was written"
pdftotext -layout "$dir/RIDES.PDF" "$tmp/printout.txt"
cp "$dir/RIDES.PDF" "$shots/${shot_prefix}_printout.pdf"
grep -qF 'Ride List' "$tmp/printout.txt" &&
  e2e_fail "the printout's title is English (see $shots/${shot_prefix}_printout.pdf)"
for text in 'Ride List' 'Date' 'Bicycle' 'Time' 'Route/Conditions'; do
  translated=$(tr_text "$text")
  grep -qF -- "$translated" "$tmp/printout.txt" ||
    e2e_fail "the printout lacks '$translated' for '$text' (see $shots/${shot_prefix}_printout.pdf)"
done

e2e_focus "$win"
menu_command '&Files' 'E&xit'
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
echo "e2e: ryda in $locale passed; screenshots in $shots"
