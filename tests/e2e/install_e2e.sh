#!/usr/bin/env bash
# The installer in real windows under Xvfb, run from a distribution directory with fresh XDG
# directories and a fresh prefix: Install copies the files with the percentage shown and ends at
# "Installation Complete"; the program is then started the way a desktop starts the desktop entry
# that the installer's group got (its Exec line, in its Path) and shows the sample rides; a second
# installation is an update (Yes) that keeps the rider's ride file.
# Usage: [INSTALLER=PROGRAM] [DIRECTORY=NAME] install_e2e.sh DIST-DIR SCREENSHOT-DIR [SHOT-PREFIX]
# (the installer is DIST-DIR/install.exe unless INSTALLER names another, as the package has it;
# the directory is C:\RYDA unless DIRECTORY names another directory of C:, as the package's
# installer needs, which keeps C:\RYDA for the ride log installed for every user)
set -euo pipefail
dist=$(cd "${1:?distribution directory}" && pwd)
installer=${INSTALLER:-$dist/install.exe}
shots=${2:?screenshot directory}
name=${3:-install}
source "$(dirname "$0")/lib.sh"

# Undoes the escapes of a desktop-file string value: \s \n \t \r \\.
unescape_value() {
  local value=$1 out="" i c
  for ((i = 0; i < ${#value}; i++)); do
    c=${value:i:1}
    if [ "$c" = '\' ] && [ $((i + 1)) -lt ${#value} ]; then
      i=$((i + 1))
      case ${value:i:1} in
        s) c=' ' ;; n) c=$'\n' ;; t) c=$'\t' ;; r) c=$'\r' ;; *) c=${value:i:1} ;;
      esac
    fi
    out+=$c
  done
  printf '%s' "$out"
}

# The program of an Exec value that is one quoted argument, as a desktop reads it: the quotes
# taken off, \" \` \$ \\ inside them undone, %% a single %.
exec_program() {
  local exec=$1 out="" i c
  [[ "$exec" == \"*\" ]] || e2e_fail "Exec is not one quoted argument: $exec"
  exec=${exec:1:${#exec}-2}
  for ((i = 0; i < ${#exec}; i++)); do
    c=${exec:i:1}
    if [ "$c" = '\' ] || { [ "$c" = % ] && [ "${exec:i+1:1}" = % ]; }; then
      i=$((i + 1))
      c=${exec:i:1}
    fi
    out+=$c
  done
  printf '%s' "$out"
}

key_of() { sed -n "s/^$2=//p" "$1" | head -n1; }

# Starts the installer from the distribution, presses Install and waits for the box titled $1.
install_until() {
  (cd "$dist" && exec "$installer") &
  E2E_PROGRAM_PID=$!
  local win
  win=$(e2e_find_window '^Ryda Installation$')
  e2e_focus "$win"
  if [ -n "${DIRECTORY:-}" ]; then
    e2e_click "$win" 100 37
    e2e_key Home shift+End
    e2e_type "C:\\$DIRECTORY"
  fi
  e2e_click "$win" 87 187
  e2e_focus "$(e2e_wait_install "$1" "$program_dir")"
}

e2e_start_x
tmp=$(e2e_tmp)
export RYDA_PREFIX="$tmp/prefix" RYDA_RUNTIME_DIR="$tmp/rt"
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
program_dir="$RYDA_PREFIX/drive_c/${DIRECTORY:-RYDA}"

# A fresh installation ends with the label at 100% and "Installation Complete".
install_until '^Done$'
box=$(e2e_find_window '^Done$')
# The box sits over the progress label; moved aside, it uncovers the label's text (client
# (100, 130), 100 x 15, of a window whose client area starts at (54, 74)).
xdotool windowmove --sync "$box" 600 500 || e2e_fail "cannot move the message box"
e2e_expect_colour "$shots" "${name}_complete" 154 204 100 15 '#000000'
e2e_focus "$box"
e2e_key Return
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "install ended with status $E2E_STATUS"
for file in ryda.exe ryda.hlp sample.ryd rdparams.db; do
  cmp -s "$dist/$file" "$program_dir/$file" && continue
  # The copy of the parameter file names the ride file of its own directory.
  [ "$file" = rdparams.db ] && grep -qaF "C:\\${DIRECTORY:-RYDA}\\SAMPLE.RYD" "$program_dir/$file" ||
    e2e_fail "$file was not copied whole"
done

# The group's desktop entry, started as the desktop starts it.
entry="$XDG_DATA_HOME/applications/ryda-Ryda-Stats-Ryda-v1-0.desktop"
[ -f "$entry" ] || e2e_fail "no desktop entry; the menu holds: $(find "$tmp/data" "$tmp/config" -type f)"
desktop-file-validate "$entry" | grep -v ': hint: ' && e2e_fail "$entry does not validate"
[ "$(unescape_value "$(key_of "$entry" Name)")" = 'Ryda v1.0' ] || e2e_fail "item title in $entry"
program=$(exec_program "$(unescape_value "$(key_of "$entry" Exec)")")
workdir=$(unescape_value "$(key_of "$entry" Path)")
[ "$program" -ef "$program_dir/ryda.exe" ] || e2e_fail "Exec starts '$program'"
icon="$XDG_DATA_HOME/icons/hicolor/32x32/apps/$(key_of "$entry" Icon).png"
[ -f "$icon" ] || e2e_fail "no icon $icon"
cp "$program_dir/sample.ryd" "$tmp/original.ryd"
(cd "$workdir" && exec "$program") &
E2E_PROGRAM_PID=$!
win=$(e2e_find_window '^Ryda v 2\.00$')
e2e_focus "$win"
# The listed rides: grey cells in the second row of the list.
e2e_expect_pixel "$shots" "${name}_ryda" $((14 + 11)) $((52 + 48)) '#C0C0C0'
# "E&xit" of the "&Files" menu, once the menu shows its selected item.
e2e_key alt+f
e2e_expect_pixel "$shots" "${name}_ryda_menu" 164 62 '#000080'
e2e_key x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
e2e_expect_sample_unchanged "$program_dir" "$tmp/original.ryd" "${DIRECTORY:-RYDA}"

# The update: Yes replaces the program and keeps the rider's rides.
cp "$program_dir/sample.ryd" "$tmp/rides.ryd"
cp "$program_dir/rdparams.db" "$tmp/rdparams.db"
install_until '^Directory Already Exists$'
e2e_key Return
e2e_focus "$(e2e_wait_install '^Done$' "$program_dir")"
e2e_key Return
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "the update ended with status $E2E_STATUS"
cmp "$program_dir/sample.ryd" "$tmp/rides.ryd" || e2e_fail "the update changed the ride file"
cmp "$program_dir/rdparams.db" "$tmp/rdparams.db" || e2e_fail "the update changed rdparams.db"
cmp "$program_dir/ryda.exe" "$dist/ryda.exe" || e2e_fail "the update did not copy ryda.exe"
# As in Program Manager, installing again adds a second item to the group.
[ "$(find "$XDG_DATA_HOME/applications" -type f | wc -l)" = 2 ] || e2e_fail "not a second item"
[ "$(find "$XDG_DATA_HOME/desktop-directories" -type f | wc -l)" = 1 ] || e2e_fail "a second group"
echo "e2e: install passed; screenshots in $shots"
