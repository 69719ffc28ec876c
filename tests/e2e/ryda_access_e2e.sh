#!/usr/bin/env bash
# ryda read and driven through the accessibility bus, as a screen reader would: a private session
# bus with at-spi2-core's bus launcher, assistive technology switched on there, and a pyatspi
# client (access_client.py) that walks the tree, enters a ride, reads it back from the ride list's
# table, follows the selection and reads a message box. The tree it read is kept as access-tree.txt
# in the screenshot folder.
# Usage: ryda_access_e2e.sh RYDA ACCESS-MODULE MAKE_SAMPLE SCREENSHOT-DIR
set -euo pipefail
program=${1:?ryda}
module=${2:?access module}
make_sample=${3:?make_sample}
shots=${4:?screenshot directory}
source "$(dirname "$0")/lib.sh"

launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "e2e: SKIP: at-spi2-core or python3-pyatspi is missing (scripts/setup.sh installs them)" >&2
  exit "$E2E_SKIP"
fi

e2e_start_x
tmp=$(e2e_tmp)
# The accessibility bus of this session, started by its launcher, which the session bus knows as
# org.a11y.Bus; assistive technology is then switched on as a screen reader would.
"$launcher" --launch-immediately >"$tmp/launcher.log" 2>&1 &
launcher_pid=$!
trap 'e2e_stop "$launcher_pid"; e2e_cleanup' EXIT
waited=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  waited=$((waited + 1))
  [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "the accessibility bus did not start"
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null

e2e_ryda_dir "$program" "$make_sample"
cp "$module" "$dir/"
e2e_step "starting ryda"
e2e_start_program "$dir/ryda"
mkdir -p "$shots"
/usr/bin/python3 "$(dirname "$0")/access_client.py" "$E2E_PROGRAM_PID" "$shots/access-tree.txt" ||
  e2e_fail "the accessibility client failed (the tree it read: $shots/access-tree.txt)"
e2e_wait_program
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "ryda ended with status $E2E_STATUS"
echo "e2e: PASS" >&2
