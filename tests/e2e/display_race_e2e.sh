#!/usr/bin/env bash
# A start opens the display whenever the display is there. An X server with no client left resets,
# and closes a connection that comes while it does; here short-lived clients keep it resetting
# while the display backend is opened again and again, as when a program is started right after
# the previous one ended.
# Usage: display_race_e2e.sh OPEN-DISPLAY
set -euo pipefail
program=${1:?open_display}
source "$(dirname "$0")/lib.sh"
readonly STARTS=80

e2e_start_x
tmp=$(e2e_tmp)
churn() {
  while [ ! -e "$tmp/stop" ]; do xdpyinfo >/dev/null 2>&1 || true; done
}
churn &
churn_pids=$!
churn &
churn_pids="$churn_pids $!"
trap 'touch "$tmp/stop"; wait $churn_pids; e2e_cleanup' EXIT

failed=0
for _ in $(seq "$STARTS"); do
  if ! timeout 20 "$program" 2>"$tmp/err"; then
    failed=$((failed + 1))
    [ -e "$tmp/first_err" ] || cp "$tmp/err" "$tmp/first_err"
  fi
done
[ "$failed" = 0 ] || e2e_fail "$failed of $STARTS starts failed: $(cat "$tmp/first_err")"
echo "e2e: all $STARTS starts opened the display"
