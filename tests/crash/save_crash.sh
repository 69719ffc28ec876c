#!/usr/bin/env bash
# Crash and fault consistency of a save. The helper loads a ride file that has a backup, adds a
# ride and saves (then saves again, as a retry). Under strace, each file system call of that first
# save in turn
#  - kills the program: the ride file must then be whole, old or new, the backup whole, and a new
#    file never beside an old backup; the next run saves normally and leaves no temporary file;
#  - fails with ENOSPC, EIO and EACCES: what the save reported must be true of the files, and the
#    retry must succeed with the previous version in the backup and no temporary file left.
# With "load", the same is done to each file system call of the load before the saves: a kill
# leaves both files as they were; a failed call either still loads every ride, or the load is
# reported as failed and neither save writes over the file or its backup.
# Usage: save_crash.sh HELPER [load]
set -u
helper=${1:?usage: save_crash.sh HELPER [load]}
phase=${2:-save}

# shellcheck source=tests/crash/lib.sh
. "$(dirname "$0")/lib.sh"
crash_setup crash
prefix=$work/prefix
data=$prefix/drive_c/DATA

# Without address randomisation every run makes the same calls before the save, so a call's number
# found once names the same call in every run.
# (strace ends itself by the tracee's signal; the subshell keeps the shell's note of it quiet.)
run_traced() {
  (setarch "$(uname -m)" -R strace -f -o "$work/log" "$@" "$helper" "$prefix" $mode \
    >"$work/out" 2>&1 || :) 2>/dev/null
}

fresh() {
  rm -rf "$prefix"
  mkdir -p "$data"
  cp "$work/B" "$data/ROAD.RYD"
  cp "$work/A" "$data/ROAD.BAK"
}

mode=
what="the save"
if [ "$phase" = load ]; then
  mode=load
  what="the load"
fi

# One clean run: it gives the new version C, and, from the calls between the two getppid marks,
# which calls the save makes and how many of each come before it.
label=calibration
fresh
run_traced -e trace="$crash_calls,getppid"
if ! grep -qx "first: ok" "$work/out" || ! grep -qx "second: ok" "$work/out"; then
  fail "the save without faults failed"
  exit 1
fi
cp "$prefix/after-first.ryd" "$work/C"
if [ "$(version "$work/C")" != C ] || [ "$(stat -c %s "$work/C")" != 390 ] ||
  [ "$(version "$prefix/after-first.bak")" != B ]; then
  fail "the save without faults did not write B plus one ride with B as the backup"
  exit 1
fi
steps=$(awk '
  { sub(/^[0-9]+ +/, "") }
  /^(\+\+\+|---|<\.\.\.)/ { next }
  {
    name = substr($0, 1, index($0, "(") - 1)
    if (name == "getppid") { mark++; next }
    if (mark == 0) before[name]++
    else if (mark == 1) during[name]++
  }
  END { for (n in during) print n, before[n] + 0, during[n] }' "$work/log" | sort)
total=$(echo "$steps" | awk '{ s += $3 } END { print s }')
echo "save_crash: $what makes $total file system calls: $(echo "$steps" | awk '{ printf "%s %d, ", $1, $3 }')"

# Where the injection landed must be inside the first save: after the first mark, and (for an
# error) before the second.
landed_in_save() {
  awk -v want="$1" '
    { line = $0; sub(/^[0-9]+ +/, "", line) }
    line ~ /^getppid\(/ { mark++; next }
    want == "error" && /\(INJECTED\)$/ { at = mark; n++ }
    want == "kill" && /killed by SIGKILL/ { at = mark; n++ }
    END { exit !(n == 1 && at == 1) }' "$work/log"
}

after_kill() {
  if ! landed_in_save kill; then
    fail "the kill did not land inside $what"
    return
  fi
  local ride backup
  ride=$(version "$data/ROAD.RYD")
  backup=$(version "$data/ROAD.BAK")
  case "$phase:$ride/$backup" in
    save:B/A | save:B/B | save:C/B | load:B/A) ;;
    *) fail "after the kill the ride file holds $ride and the backup $backup" ;;
  esac
  # The next run removes what the killed one left and saves as usual.
  cp "$data/ROAD.RYD" "$work/before-next"
  "$helper" "$prefix" >"$work/out" 2>&1
  cat "$work/before-next" <(tail -c 130 "$work/C") >"$work/expected-next"
  if ! grep -qx "first: ok" "$work/out" ||
    ! cmp -s "$prefix/after-first.ryd" "$work/expected-next" ||
    ! cmp -s "$prefix/after-first.bak" "$work/before-next"; then
    fail "the run after the kill did not save as usual"
  fi
  expect_no_leftovers "ROAD.BAK ROAD.RYD "
}

after_error() {
  if ! landed_in_save error; then
    fail "the fault did not land inside $what"
    return
  fi
  local loaded report state want
  if [ "$phase" = load ]; then
    loaded=$(sed -n 's/^load: //p' "$work/out")
    case "$loaded" in
      "ok 2") ;;
      failed:*)
        # A failed load: no save may write over the file or rotate its backup.
        state="$(version "$data/ROAD.RYD")/$(version "$data/ROAD.BAK")"
        if grep -qx "first: ok" "$work/out" || grep -qx "second: ok" "$work/out" ||
          [ "$state" != B/A ]; then
          fail "after a load that reported \"$loaded\" a save wrote: files $state"
        fi
        expect_no_leftovers "ROAD.BAK ROAD.RYD "
        return
        ;;
      *) fail "the load reported \"$loaded\"" ;;
    esac
  fi
  report=$(sed -n 's/^first: //p' "$work/out")
  state="$(version "$prefix/after-first.ryd")/$(version "$prefix/after-first.bak")"
  case "$report" in
    ok) want=C/B ;;
    *"the file and its backup are unchanged"*) want=B/A ;;
    *"the file is unchanged, and its backup now holds the same rides as the file"*) want=B/B ;;
    *"was written, but the disk did not confirm it"*"and its backup the previous version"*)
      want=C/B ;;
    *) want="a known report" ;;
  esac
  if [ "$state" != "$want" ]; then
    fail "the save reported \"$report\" but the ride file/backup hold $state"
  fi
  # After a failure the second save is a retry, which must leave B, the previous version, in
  # the backup; after a success it is a save of the same rides again.
  want=C/B
  if [ "$report" = ok ]; then
    want=C/C
  fi
  state="$(version "$data/ROAD.RYD")/$(version "$data/ROAD.BAK")"
  if ! grep -qx "second: ok" "$work/out" || [ "$state" != "$want" ]; then
    fail "after the second save the ride file/backup hold $state, not $want"
  fi
  expect_no_leftovers "ROAD.BAK ROAD.RYD "
}

crash_each_step "$steps" ,getppid

echo "save_crash: $what: $((total * 4)) runs in $(($(date +%s) - crash_start)) s, $failures failed"
[ "$failures" -eq 0 ]
