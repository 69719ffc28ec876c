#!/usr/bin/env bash
# Both programs on a Wayland desktop: weston with XWayland as a window of a private Xvfb, and the
# variables a Wayland session sets (WAYLAND_DISPLAY, and DISPLAY naming XWayland). The ride log's
# window shows on weston's screen; F2 typed into weston opens the ride dialog, and the ride
# entered there is saved when the desktop closes the window. The installer's window shows there
# and installs. Asking SDL for its Wayland driver changes nothing. With WAYLAND_DISPLAY alone,
# each program says at once that it needs an X display and ends with status 1, leaving no process
# behind.
# Usage: wayland_e2e.sh RYDA MAKE_SAMPLE DIST-DIR SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
make_sample=${2:?make_sample}
dist=$(cd "${3:?distribution directory}" && pwd)
shots=${4:?screenshot directory}
source "$(dirname "$0")/lib.sh"
# Twenty seconds under the test's own limit, so that a run that hangs says where.
E2E_DEADLINE=${E2E_DEADLINE:-160}

readonly RECORD=130

# Waits until the program's window of the title shows on weston's screen, keeping the screenshot
# as NAME, and gives it the keyboard. Sets `id` to its X window and `at` to its place on the
# screen, "X Y".
on_screen() {
  local title=$1 name=$2
  e2e_step "waiting for the window '$title' on weston's screen"
  id=$(e2e_find_window "$title")
  # Away from every window, so that the pointer that weston draws covers none.
  e2e_on_host timeout 10 xdotool mousemove "$screen_w" "$screen_h" ||
    e2e_fail "cannot move the pointer"
  at=$(e2e_window_on_screen "$id" "$shots" "$name")
  activate "$id" "$at"
}

# Gives the window ID at AT on the screen the keyboard as a user does, by a click on the title
# bar that weston draws above it, and waits until XWayland gives it the keyboard. (weston does not
# give it back to the owner of a window that closed.)
activate() {
  local id=$1 at=$2 width until=$((SECONDS + E2E_TIMEOUT)) next_click=$SECONDS
  width=$(e2e_geometry "$id" | cut -d' ' -f3)
  until [ "$(timeout 10 xdotool getwindowfocus 2>/dev/null)" = "$id" ]; do
    if [ "$SECONDS" -gt "$until" ]; then
      focus=$(timeout 10 xdotool getwindowfocus 2>/dev/null || true)
      e2e_screenshot "$shots" wayland_no_keyboard >/dev/null
      e2e_fail "window $id, on the screen at $at, did not get the keyboard; window ${focus:-none}" \
        "('$(timeout 10 xdotool getwindowname "$focus" 2>/dev/null || true)') has it"
    fi
    # Clicked again every two seconds: a click that came while weston was busy may be lost.
    if [ "$SECONDS" -ge "$next_click" ]; then
      weston_click $((${at% *} + width / 2)) $((${at#* } - 10))
      next_click=$((SECONDS + 2))
    fi
    sleep 0.1
  done
}

# Clicks at a point of the host screen, in weston's output, once the pointer is there. The pointer
# comes from a few pixels away, so that weston sees it move there even when the host pointer is
# there already: weston clicks where it last saw the pointer. (Each call of xdotool is bounded:
# an X server busy with weston must not hold the run.)
weston_click() {
  e2e_step "click at $1, $2"
  e2e_on_host e2e_point $(($1 + 8)) $(($2 + 4))
  sleep 0.2
  e2e_on_host e2e_point "$1" "$2"
  sleep 0.2
  e2e_on_host timeout 10 xdotool click 1 || e2e_fail "cannot click at $1, $2"
}

# Keys typed on the host display reach the program through weston and XWayland.
weston_key() { e2e_on_host timeout 30 xdotool key --delay 60 "$@" || e2e_fail "cannot press $*"; }
weston_type() {
  e2e_on_host timeout 30 xdotool type --delay 60 "$1" || e2e_fail "cannot type '$1'"
}

e2e_start_x
e2e_step "starting weston"
read -r screen_w screen_h <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')"
e2e_start_weston
tmp=$(e2e_tmp)
e2e_screenshot "$shots" wayland_desktop >/dev/null

# The ride log, started as a Wayland session starts it.
e2e_ryda_dir "$program" "$make_sample"
sample_size=$(stat -c %s "$dir/sample.ryd")
e2e_start_program env SDL_VIDEODRIVER=wayland "$dir/ryda"
on_screen '^Ryda v 2\.00$' wayland_ryda
main_id=$id main_at=$at
# Alt+F opens "&Files" right under its name in the menu bar, at the place worked out from where
# weston put the window: at the left of the window, under the menu bar (18 pixels high).
e2e_step "opening the Files menu"
weston_key alt+f
waited=0
until popup=$(e2e_menu_popup) && [ -n "$popup" ]; do
  waited=$((waited + 1))
  [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "no menu popup opened"
  sleep 0.1
done
popup_at=$(e2e_window_on_screen "$popup" "$shots" wayland_file_menu)
[ "$popup_at" = "${main_at% *} $((${main_at#* } + 18))" ] ||
  e2e_fail "the Files menu is at $popup_at, the window at $main_at"
weston_key Escape Escape
e2e_wait_popups_closed
e2e_step "typing a ride"
weston_key F2
on_screen '^Ride Data$' wayland_ride_dialog
weston_type '07/04/26'
weston_key Tab Down Down Tab
weston_type '25.5'
weston_key Tab
weston_type '1:30'
weston_key Tab
weston_type 'Weston and back'
e2e_screenshot "$shots" wayland_ride_typed >/dev/null
weston_key Return
e2e_wait_gone '^Ride Data$'
# Closed as the desktop closes it. (weston gives the keyboard back to no window when a dialog
# closes, and from then on may click where it last saw the pointer, whatever the host pointer
# does; the close button would not be reached reliably.)
e2e_close "$main_id"
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
[ "$(stat -c %s "$dir/sample.ryd")" = $((sample_size + RECORD)) ] ||
  e2e_fail "the ride file is not one ride longer"
route=$(dd if="$dir/sample.ryd" bs=1 skip=$((sample_size + 29)) count=101 status=none |
  tr '\0' '\n' | head -n1)
[ "$route" = 'Weston and back' ] || e2e_fail "the saved ride's route is '$route'"

e2e_step "installing"
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" RYDA_PREFIX="$tmp/install-prefix"
(cd "$dist" && exec ./install.exe) &
E2E_PROGRAM_PID=$!
on_screen '^Ryda Installation$' wayland_install
# "Install", the default button. (Typed, not clicked: weston may click where it last saw the
# pointer, whatever the host pointer does.)
weston_key Return
e2e_wait_install '^Done$' "$RYDA_PREFIX/drive_c/RYDA" >/dev/null
on_screen '^Done$' wayland_install_done
weston_key Return
e2e_wait_program
[ "$E2E_STATUS" = 0 ] || e2e_fail "install ended with status $E2E_STATUS"
cmp "$dist/ryda.exe" "$RYDA_PREFIX/drive_c/RYDA/ryda.exe" || e2e_fail "ryda.exe was not installed"

e2e_step "starting without XWayland"
# A Wayland session without XWayland: the message at once, status 1, no process left.
for started in "$dir/ryda" "$dist/install.exe"; do
  status=0
  env -u DISPLAY timeout 10 "$started" 2>"$tmp/err" || status=$?
  [ "$status" = 1 ] || e2e_fail "$started without DISPLAY: status $status, not 1"
  grep -q 'XWayland' "$tmp/err" || e2e_fail "$started said '$(cat "$tmp/err")'"
done
echo "e2e: wayland passed; screenshots in $shots"
