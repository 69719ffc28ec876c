# Helpers for end-to-end runs in real windows: a private Xvfb server, the program under test, and
# xdotool input. Source it from a bash script, then call e2e_start_x before anything else.
#
# Xvfb has no window manager: windows have no host caption or frame, and a window gets the
# keyboard through e2e_focus (xdotool windowfocus), never through windowactivate.

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_SKIP=77
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_XVFB_PID=""
E2E_WESTON_PID=""
E2E_BUS_PID=""
E2E_WATCHDOG_PID=""
E2E_HOST_DISPLAY=""
E2E_PROGRAM_PID=""
E2E_STATUS=""
E2E_TMP=""

# Leaks that LeakSanitizer finds inside the X and SDL libraries are not ours to fix.
export LSAN_OPTIONS="suppressions=$E2E_DIR/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The programs must open the Xvfb display through X11, with the display backend, at the scale
# that the server's density gives.
unset WAYLAND_DISPLAY SDL_VIDEODRIVER RYDA_BACKEND RYDA_SCALE
# A run has a session bus of its own (e2e_start_session_bus), never the caller's.
unset DBUS_SESSION_BUS_ADDRESS
# A first start writes win.ini's international settings from the locale; the runs expect the
# English ones of the C locale unless they set another.
unset LC_ALL LC_MEASUREMENT LC_TIME LC_NUMERIC
export LANG=C

e2e_fail() {
  echo "e2e: FAIL: $*" >&2
  e2e_show_weston_log
  exit 1
}

# Says on stderr which step a run has reached, with the seconds since it started, so that the log
# of a run that fails or hangs tells where.
e2e_step() { echo "e2e: [${SECONDS}s] $*" >&2; }

# The end of weston's log, when a Wayland desktop runs.
e2e_show_weston_log() {
  [ -f "$E2E_TMP/weston.log" ] || return 0
  echo "e2e: the end of weston's log:" >&2
  tail -n 30 "$E2E_TMP/weston.log" >&2 || true
}

# Prints the processes under the process PID, one a line.
e2e_descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    e2e_descendants "$child"
  done
}

# Ends the process PID: asks it, and kills it when it has not ended within five seconds.
e2e_stop() {
  local pid=$1 waited=0
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 50 ]; do
    waited=$((waited + 1))
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# With E2E_DEADLINE set (seconds, below the test's own time limit), a run that has not ended by
# then shows what it is waiting for and weston's log, and ends with a failure instead of being
# killed silently.
e2e_start_watchdog() {
  [ -n "${E2E_DEADLINE:-}" ] || return 0
  local script=$$
  (
    # The sleep ends with the watchdog, so that it keeps no output of the run open.
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "$E2E_DEADLINE" &
    sleeper=$!
    wait "$sleeper"
    echo "e2e: FAIL: still running after ${E2E_DEADLINE}s; waiting in:" >&2
    ps -o pid,etime,args -p "$(e2e_descendants "$script" | paste -sd,)" >&2 || true
    e2e_show_weston_log
    pkill -TERM -P "$script" 2>/dev/null || true
    kill -TERM "$script" 2>/dev/null || true
  ) &
  E2E_WATCHDOG_PID=$!
}

# Waits until the command given succeeds, while the server process PID runs. NAME and LOG name the
# server and its log in the failure.
e2e_wait_server() {
  local name=$1 pid=$2 log=$3 waited=0
  shift 3
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$log" >&2
      e2e_fail "$name did not start"
    fi
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "$name did not become ready"
    sleep 0.1
  done
}

# Runs on exit, also under set -e, so no step of it may stop it early.
e2e_cleanup() {
  local pid
  for pid in "$E2E_WATCHDOG_PID" "$E2E_PROGRAM_PID" "$E2E_WESTON_PID" "$E2E_XVFB_PID" \
    "$E2E_BUS_PID"; do
    [ -z "$pid" ] || e2e_stop "$pid"
  done
  if [ -n "$E2E_TMP" ]; then
    rm -rf "$E2E_TMP" || true
  fi
}

# Skips the test (exit 77) when a tool is missing; starts Xvfb on a display number it picks
# itself and exports DISPLAY once the server accepts clients. Optional arguments: the screen
# (WIDTHxHEIGHTxDEPTH, 1024x768x24 unless given), its density in dots per inch, and further
# arguments for Xvfb.
e2e_start_x() {
  local screen=${1:-1024x768x24} dpi=()
  [ -z "${2:-}" ] || dpi=(-dpi "$2")
  shift $(($# < 2 ? $# : 2))
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "e2e: SKIP: $tool is not installed" >&2
      exit "$E2E_SKIP"
    fi
  done
  E2E_TMP=$(mktemp -d)
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM
  Xvfb -displayfd 3 -screen 0 "$screen" "${dpi[@]}" "$@" -nolisten tcp 3>"$E2E_TMP/display" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  e2e_start_watchdog
  # Xvfb writes the display number once it is ready for clients.
  e2e_wait_server Xvfb "$E2E_XVFB_PID" "$E2E_TMP/xvfb.log" grep -q '^[0-9]' "$E2E_TMP/display"
  export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
  e2e_start_session_bus
}

# SDL connects to the session bus as it starts. Without an address, libdbus would start a bus
# for the display (dbus-launch, where dbus-x11 is installed) that outlives the program, and that
# strace -f traces too; so every run starts a bus of its own, ended with the run, and no result
# depends on what the machine would start.
e2e_start_session_bus() {
  if ! command -v dbus-daemon >/dev/null 2>&1; then
    echo "e2e: SKIP: dbus-daemon is not installed (scripts/setup.sh installs it)" >&2
    exit "$E2E_SKIP"
  fi
  # With --fork the command returns once the bus listens, having written its address and process.
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$E2E_TMP/bus.address" 4>"$E2E_TMP/bus.pid" 2>"$E2E_TMP/bus.log" ||
    e2e_fail "the session bus did not start: $(cat "$E2E_TMP/bus.log")"
  E2E_BUS_PID=$(head -n1 "$E2E_TMP/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.address")
}

# Starts a Wayland desktop in the Xvfb server of e2e_start_x: weston (X11 backend, pixman) with
# XWayland, a runtime directory and socket of its own, and its output filling the screen. Exports
# what a Wayland session gives its programs: XDG_RUNTIME_DIR, WAYLAND_DISPLAY, and DISPLAY naming
# XWayland. The Xvfb display, where weston's output is seen, stays in E2E_HOST_DISPLAY.
e2e_start_weston() {
  local tool
  for tool in weston Xwayland; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "e2e: SKIP: $tool is not installed" >&2
      exit "$E2E_SKIP"
    fi
  done
  E2E_HOST_DISPLAY=$DISPLAY
  local runtime="$E2E_TMP/wayland" log="$E2E_TMP/weston.log" size
  mkdir -m 700 "$runtime"
  size=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
  XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --xwayland \
    --socket=ryda-e2e --width="${size% *}" --height="${size#* }" --log="$log" \
    >"$E2E_TMP/weston.out" 2>&1 &
  E2E_WESTON_PID=$!
  # weston names XWayland's display once it listens there; its desktop shell draws a moment later.
  e2e_wait_server weston "$E2E_WESTON_PID" "$E2E_TMP/weston.out" e2e_weston_ready "$log"
  local display
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log")
  export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=ryda-e2e DISPLAY=$display
}

# Succeeds once weston's LOG names XWayland's display and the launch of its desktop shell.
e2e_weston_ready() {
  grep -q 'xserver listening on display :[0-9]' "$1" 2>/dev/null &&
    grep -q "launching '.*weston-desktop-shell'" "$1"
}

# Runs a command on the Xvfb server that shows weston's output (the screen the user sees).
e2e_on_host() { DISPLAY=$E2E_HOST_DISPLAY "$@"; }

# Prints where the program's window ID shows on the host screen, as "X Y" of its top-left
# pixel, once a screenshot DIR/NAME.png shows its pixels there: the rows of the window's own image
# (read from its X server), at least nine in ten of them (the pointer may cover some), lie in the
# screenshot one under the other. This finds a window wherever a compositor placed it.
e2e_window_on_screen() {
  local id=$1 dir=$2 name=$3 shot at width waited=0
  rm -f "$E2E_TMP/window.before"
  while :; do
    # Read again each time: the window may still be painting.
    import -window "$id" "$E2E_TMP/window.png" || e2e_fail "cannot read the image of window $id"
    width=$(identify -format %w "$E2E_TMP/window.png")
    convert "$E2E_TMP/window.png" -depth 8 rgb:- | od -An -v -tx1 -w$((width * 3)) | tr -d ' ' \
      >"$E2E_TMP/window.rows"
    # A window the program has not painted yet holds one colour, or what lay under it when it
    # was mapped, and either can match the wrong place on the screen. It is looked for once it
    # shows something and two reads half a second apart agree.
    if [ "$(sort -u "$E2E_TMP/window.rows" | head -n 3 | wc -l)" -lt 3 ] ||
      ! cmp -s "$E2E_TMP/window.rows" "$E2E_TMP/window.before"; then
      mv "$E2E_TMP/window.rows" "$E2E_TMP/window.before"
      waited=$((waited + 1))
      [ "$waited" -le $((E2E_TIMEOUT * 2)) ] || e2e_fail "window $id shows nothing steady"
      sleep 0.5
      continue
    fi
    shot=$(e2e_screenshot "$dir" "$name")
    at=$(convert "$shot" -depth 8 rgb:- |
      od -An -v -tx1 -w$(($(identify -format %w "$shot") * 3)) | tr -d ' ' |
      awk 'NR == FNR { window[FNR - 1] = $0; height = FNR; next }
        { screen[FNR - 1] = $0; lines = FNR }
        END {
          n = length(window[0])
          for (y = 0; y + height <= lines; y++) {
            from = 1
            while ((i = index(substr(screen[y], from), window[0])) > 0) {
              x = from + i - 1
              from = x + 1
              if ((x - 1) % 6 != 0) continue
              same = 0
              for (k = 0; k < height; k++) same += substr(screen[y + k], x, n) == window[k]
              if (same * 10 >= height * 9) { print (x - 1) / 6, y; exit }
            }
          }
        }' "$E2E_TMP/window.rows" -)
    [ -z "$at" ] || break
    waited=$((waited + 1))
    [ "$waited" -le "$E2E_TIMEOUT" ] || e2e_fail "window $id is not on the screen (see $shot)"
    sleep 1
  done
  echo "$at"
}

# A scratch directory that is removed on exit.
e2e_tmp() { echo "$E2E_TMP"; }

# A fresh prefix in the scratch directory whose program directory C:\RYDA holds PROGRAM as "ryda"
# and the sample ride and parameter files that MAKE_SAMPLE writes; the sample rides are also kept
# as original.ryd in the scratch directory. Sets `dir` to the program directory and exports the
# prefix and a private runtime directory.
e2e_ryda_dir() {
  local program=$1 make_sample=$2
  rm -rf "$E2E_TMP/prefix"
  dir="$E2E_TMP/prefix/drive_c/RYDA"
  mkdir -p "$dir"
  cp "$program" "$dir/ryda"
  "$make_sample" "$dir" 'C:\RYDA\SAMPLE.RYD' >/dev/null
  cp "$dir/sample.ryd" "$E2E_TMP/original.ryd"
  export RYDA_PREFIX="$E2E_TMP/prefix" RYDA_RUNTIME_DIR="$E2E_TMP/rt"
}

# Starts the program under test in the background with the given arguments.
e2e_start_program() {
  "$@" &
  E2E_PROGRAM_PID=$!
}

# Waits for the program to end and sets E2E_STATUS to its exit status; fails when it does not
# end in time. (Not for $(...): a subshell cannot wait for the program.)
e2e_wait_program() {
  local limit=${1:-$E2E_TIMEOUT} waited=0
  while kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
    waited=$((waited + 1))
    [ "$waited" -le $((limit * 10)) ] || e2e_fail "the program did not end within ${limit}s"
    sleep 0.1
  done
  E2E_STATUS=0
  wait "$E2E_PROGRAM_PID" || E2E_STATUS=$?
  E2E_PROGRAM_PID=""
}

# Prints the id of the visible window of the program under test whose title matches the regular
# expression, waiting for it. Windows of a program run before may linger a moment after it ended,
# so the search is narrowed to the program's process. (xdotool takes a window that meets any of
# the conditions unless --all is given.)
e2e_find_window() {
  local id
  id=$(timeout "$E2E_TIMEOUT" xdotool search --sync --all --onlyvisible --pid "$E2E_PROGRAM_PID" \
    --name "$1" | head -n1)
  [ -n "$id" ] || e2e_fail "no window named '$1' appeared"
  echo "$id"
}

# Prints the id of the installer's window whose title matches the regular expression, waiting for
# it as long as the copy makes progress: it fails only when the files under the target directory
# DIR have not grown for E2E_TIMEOUT seconds, so that a copy of any size has the time it needs.
e2e_wait_install() {
  local title=$1 target=$2 size last=-1 still=0 id
  while :; do
    id=$(xdotool search --all --onlyvisible --pid "$E2E_PROGRAM_PID" --name "$title" 2>/dev/null |
      head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    size=$(du -sb "$target" 2>/dev/null | cut -f1 || true)
    if [ "$size" != "$last" ]; then
      last=$size
      still=0
    fi
    still=$((still + 1))
    [ "$still" -le $((E2E_TIMEOUT * 10)) ] ||
      e2e_fail "no window named '$title' appeared, and the copy into $target made no progress"
    sleep 0.1
  done
}

# Gives the window the keyboard.
e2e_focus() {
  timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$1" || e2e_fail "cannot focus window $1"
}

# Clicks the left button at x y relative to the window's top-left corner.
e2e_click() {
  xdotool mousemove --window "$1" --sync "$2" "$3" click 1 || e2e_fail "cannot click in $1"
}

# Types text into the window that has the keyboard.
e2e_type() {
  # xdotool reads its text as UTF-8 whatever the program's locale.
  LC_ALL=C.UTF-8 xdotool type --delay 40 "$1" || e2e_fail "cannot type '$1'"
}

# Presses keys (xdotool key names, such as Escape or ctrl+c) in the window that has the keyboard.
e2e_key() {
  xdotool key --delay 40 "$@" || e2e_fail "cannot press $*"
}

# Prints the window's geometry on the screen as "X Y WIDTH HEIGHT".
e2e_geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Asks the window to close as a window manager's close button would. The helper program's path
# is in E2E_CLOSE_REQUEST.
e2e_close() {
  "${E2E_CLOSE_REQUEST:?path of e2e_close_request}" "$1" || e2e_fail "cannot ask $1 to close"
}

# Saves the whole screen (on a Wayland desktop, weston's output on the host display) as
# DIR/NAME.png and prints the file's path.
e2e_screenshot() {
  local dir=$1 name=$2
  mkdir -p "$dir"
  DISPLAY=${E2E_HOST_DISPLAY:-$DISPLAY} import -window root "$dir/$name.png" ||
    e2e_fail "cannot take a screenshot"
  echo "$dir/$name.png"
}

# Prints the colour of one pixel of a PNG as #RRGGBB.
e2e_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -oE '#[0-9A-F]{6}' | head -n1
}

# Takes screenshots DIR/NAME.png until the screen pixel x y has the colour (#RRGGBB); fails
# when it does not get it in time. The last screenshot stays for people to look at.
e2e_expect_pixel() {
  local dir=$1 name=$2 x=$3 y=$4 colour=$5 shot found waited=0
  while :; do
    shot=$(e2e_screenshot "$dir" "$name")
    found=$(e2e_pixel "$shot" "$x" "$y")
    [ "$found" != "$colour" ] || return 0
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 4)) ] ||
      e2e_fail "screen pixel ($x, $y) is '$found', not '$colour' (see $shot)"
    sleep 0.25
  done
}

# Waits until the file holds exactly the bytes of the printf format given; fails with both
# contents shown when it does not in time.
e2e_expect_file() {
  local file=$1 expected="$E2E_TMP/expected" waited=0
  # shellcheck disable=SC2059
  printf "$2" >"$expected"
  until cmp -s "$file" "$expected"; do
    waited=$((waited + 1))
    if [ "$waited" -gt $((E2E_TIMEOUT * 10)) ]; then
      echo "expected:" >&2
      od -c "$expected" >&2
      echo "found:" >&2
      od -c "$file" >&2
      e2e_fail "$file does not hold what was expected"
    fi
    sleep 0.1
  done
}

# Moves the pointer to the screen point X Y and waits until it is there. (xdotool's own --sync
# waits for a move, so it hangs for seconds when the pointer is there already.)
e2e_point() {
  local waited=0
  timeout 10 xdotool mousemove "$1" "$2" || e2e_fail "cannot move the pointer"
  until [ "$(timeout 10 xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$1 y:$2" ]; do
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "the pointer did not reach $1, $2"
    sleep 0.1
  done
}

# Moves the pointer to the screen's bottom-right corner, away from every window, so that a menu
# popup opening under it is not hovered.
e2e_park_pointer() { e2e_point 1023 767; }

# Prints the id of a menu popup that the program under test shows (a window without a title that
# no window manager handles), or nothing. xdotool's search by title also lists the root window,
# titled windows and a window manager's frames, which are left out.
e2e_menu_popup() {
  local root id
  root=$(($(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')))
  for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" --name '^$' 2>/dev/null); do
    if [ "$id" != "$root" ] && [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] &&
      xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
      echo "$id"
      return
    fi
  done
}

# Waits until the program under test shows no menu popup.
e2e_wait_popups_closed() {
  local popup waited=0
  while :; do
    popup=$(e2e_menu_popup)
    [ -n "$popup" ] || return 0
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "the menu popup $popup did not close"
    sleep 0.1
  done
}

# Waits until the program under test shows no window whose title matches the regular expression.
e2e_wait_gone() {
  local waited=0
  while xdotool search --all --onlyvisible --pid "$E2E_PROGRAM_PID" --name "$1" >/dev/null 2>&1; do
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "the window named '$1' did not close"
    sleep 0.1
  done
}

# Succeeds when the rectangle X Y W H of a PNG holds at least one pixel of the colour (#RRGGBB).
e2e_has_colour() {
  local colours
  colours=$(convert "$1" -crop "$4x$5+$2+$3" +repage -format %c histogram:info:-) ||
    e2e_fail "cannot read $1"
  grep -qi "$6" <<<"$colours"
}

# Takes screenshots DIR/NAME.png until the screen rectangle X Y W H holds a pixel of the colour;
# fails when it does not in time. The last screenshot stays for people to look at.
e2e_expect_colour() {
  local dir=$1 name=$2 shot waited=0
  while :; do
    shot=$(e2e_screenshot "$dir" "$name")
    ! e2e_has_colour "$shot" "$3" "$4" "$5" "$6" "$7" || return 0
    waited=$((waited + 1))
    [ "$waited" -le $((E2E_TIMEOUT * 4)) ] ||
      e2e_fail "no '$7' in the screen rectangle $5 x $6 at ($3, $4) (see $shot)"
    sleep 0.25
  done
}

# After a run that changed no ride: the parameter record in DIR names C:\NAME\SAMPLE.RYD (NAME is
# RYDA unless given), and the ride file and its backup both hold the bytes of ORIGINAL.
e2e_expect_sample_unchanged() {
  local dir=$1 original=$2 directory=${3:-RYDA} name backup
  [ "$(stat -c %s "$dir/rdparams.db")" = 147 ] || e2e_fail "rdparams.db is not 147 bytes"
  name=$(dd if="$dir/rdparams.db" bs=1 skip=65 count=80 status=none | tr -d '\0')
  [ "$name" = "C:\\$directory\\SAMPLE.RYD" ] || e2e_fail "rdparams.db names '$name'"
  cmp "$dir/sample.ryd" "$original" || e2e_fail "the ride file changed"
  backup=$(find "$dir" -maxdepth 1 -iname sample.bak)
  [ -n "$backup" ] || e2e_fail "no backup of the ride file"
  cmp "$backup" "$original" || e2e_fail "the backup does not hold the ride file"
}
