#!/usr/bin/env bash
# What the ride log's windows tell a window manager, read from the X server: a dialog and a
# message box are dialogs, transient for the main window, whose Motif hints offer only moving and
# closing; the main window stays a normal window with whatever the window manager gives it.
# Usage: ryda_window_types_e2e.sh RYDA MAKE_SAMPLE
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
source "$(dirname "$0")/lib.sh"

# Prints the window's type, the window it is transient for, and its Motif hints (flags,
# functions, decorations), one a line.
window_manager_view() {
  xprop -id "$1" -notype _NET_WM_WINDOW_TYPE
  xprop -id "$1" -notype WM_TRANSIENT_FOR
  xprop -id "$1" -notype -f _MOTIF_WM_HINTS 32c '=$0,$1,$2\n' _MOTIF_WM_HINTS
}

# Fails unless the window is a dialog transient for the main window that can be moved and closed
# (functions 0x24) with a border, title and window menu (decorations 0x1a) and nothing more.
expect_fixed_dialog() {
  local view
  view=$(window_manager_view "$1")
  grep -qx '_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_DIALOG' <<<"$view" ||
    e2e_fail "$2 is not a dialog: $view"
  grep -qx "WM_TRANSIENT_FOR: window id # $(printf '0x%x' "$win")" <<<"$view" ||
    e2e_fail "$2 is not transient for the main window: $view"
  grep -qx '_MOTIF_WM_HINTS=3,36,26' <<<"$view" || e2e_fail "$2 has other Motif hints: $view"
}

e2e_start_x
e2e_ryda_dir "$program" "$make_sample"
e2e_start_program "$dir/ryda"
win=$(e2e_find_window '^Ryda v 2\.00$')
view=$(window_manager_view "$win")
grep -qx '_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_NORMAL' <<<"$view" ||
  e2e_fail "the main window is not a normal window: $view"
grep -q '_MOTIF_WM_HINTS=3,' <<<"$view" && e2e_fail "the main window lost its functions: $view"

# F2 opens the ride data dialog; Escape closes it.
e2e_park_pointer
e2e_focus "$win"
e2e_key F2
dialog=$(e2e_find_window '^Ride Data$')
expect_fixed_dialog "$dialog" "the ride data dialog"
e2e_focus "$dialog"
e2e_key Escape
e2e_wait_gone '^Ride Data$'

# "Edi&t Ride Data..." with no ride selected says so in a message box.
e2e_focus "$win"
e2e_key F10 Right Down Down Down Return
box=$(e2e_find_window '^Edit Error$')
expect_fixed_dialog "$box" "the message box"
e2e_focus "$box"
e2e_key Return
e2e_wait_gone '^Edit Error$'

e2e_focus "$win"
e2e_key alt+f x
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
echo "e2e: window types passed"
