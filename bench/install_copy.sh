#!/usr/bin/env bash
# Times the installer's copy in a real window under Xvfb: a distribution whose program is a
# generated file of SIZE megabytes, from the click on Install to the "Done" box, beside the time
# the disk takes for the same copy (cp and sync) as the floor.
# Usage: install_copy.sh INSTALLER DIST-DIR [SIZE-MB]
set -euo pipefail
installer=$(realpath "${1:?installer}")
source_dist=$(cd "${2:?distribution directory}" && pwd)
megabytes=${3:-70}
source "$(dirname "$0")/../tests/e2e/lib.sh"
E2E_TIMEOUT=60

e2e_start_x
tmp=$(e2e_tmp)
dist="$tmp/dist"
mkdir -p "$dist"
cp "$source_dist/ryda.hlp" "$source_dist/sample.ryd" "$source_dist/rdparams.db" "$dist/"
head -c "$((megabytes << 20))" /dev/urandom >"$dist/ryda.exe"
export RYDA_PREFIX="$tmp/prefix" RYDA_RUNTIME_DIR="$tmp/rt"
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"

start=$(date +%s.%N)
cp "$dist/ryda.exe" "$tmp/disk-copy" && sync "$tmp/disk-copy"
disk=$(echo "$(date +%s.%N) - $start" | bc)

(cd "$dist" && exec "$installer") &
E2E_PROGRAM_PID=$!
win=$(e2e_find_window '^Ryda Installation$')
e2e_focus "$win"
start=$(date +%s.%N)
e2e_click "$win" 87 187
box=$(e2e_wait_install '^Done$' "$RYDA_PREFIX/drive_c/RYDA")
copy=$(echo "$(date +%s.%N) - $start" | bc)
e2e_focus "$box"
e2e_key Return
e2e_wait_program
cmp -s "$dist/ryda.exe" "$RYDA_PREFIX/drive_c/RYDA/ryda.exe" || e2e_fail "the copy is not whole"
printf 'install copy of %d MB: %.2f s; the disk alone: %.2f s\n' "$megabytes" "$copy" "$disk"
