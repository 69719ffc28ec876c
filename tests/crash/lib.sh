# What the crash scripts share: the work directory and the two versions of the ride file they
# start from, which version a file holds, the report of a failure and the loop that kills, then
# fails with ENOSPC, EIO and EACCES, each file system call in turn under strace.
# A script sources this file, calls crash_setup NAME and defines fresh (the files before a run),
# run_traced (a run under strace with the options it is given), after_kill and after_error ERROR
# (the checks after each run), then calls crash_each_step with the calls to fault.
# shellcheck shell=bash

# The file system calls that a save or a load can make.
crash_calls=openat,read,write,close,fsync,fdatasync,newfstatat,fstat,statx,lstat,stat,getdents64
crash_calls=$crash_calls,link,linkat,rename,renameat,renameat2,unlink,unlinkat,fchmod,chmod
crash_calls=$crash_calls,fchmodat,chown,fchownat,readlink,readlinkat,flock,fcntl,lseek,mkdir,kill

# Skips without strace; makes $work (removed at the end) with the ride file B (two rides) and its
# backup A (one ride).
crash_setup() {
  crash_name=$1
  if ! command -v strace >/dev/null 2>&1; then
    echo "$crash_name: SKIPPED: strace is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
  work=$(mktemp -d "/tmp/ryda-$crash_name-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # The leak checker cannot run under a tracer.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  head -c 260 /dev/urandom >"$work/B"
  head -c 130 /dev/urandom >"$work/A"
  failures=0
}

# Which version a file holds: A, B, C (B and the added ride), missing or other.
version() {
  local v
  if [ ! -e "$1" ]; then
    echo missing
    return
  fi
  for v in A B C; do
    if [ -e "$work/$v" ] && cmp -s "$1" "$work/$v"; then
      echo "$v"
      return
    fi
  done
  echo other
}

# Counts a failure of the run $label, with what the program said and the files in $data.
fail() {
  failures=$((failures + 1))
  echo "FAIL [$label]: $*"
  sed 's/^/    program: /' "$work/out" 2>/dev/null | head -5
  echo "    files now: $(ls -A "$data" 2>/dev/null | tr '\n' ' ')"
}

# Only these names (space-separated, each followed by a space) are in $data, besides the file that
# the ride file's writers lock.
expect_no_leftovers() {
  local names
  names=$(ls -A "$data" | grep -vx '\.ROAD\.RYD\.lock' | tr '\n' ' ')
  [ "$names" = "$1" ] || fail "left in the directory: $names"
}

# For each line "CALL BEFORE COUNT" of $1, each of the COUNT calls after the first BEFORE is killed,
# then failed with each error; $2 is added to the traced calls (marks the script looks for).
crash_each_step() {
  local call before count i when error
  crash_start=$(date +%s)
  while read -r call before count; do
    for ((i = 1; i <= count; i++)); do
      when=$((before + i))
      label="$call #$i killed"
      fresh
      run_traced -e trace="$call$2" -e inject="$call:signal=KILL:when=$when"
      after_kill
      for error in ENOSPC EIO EACCES; do
        label="$call #$i $error"
        fresh
        run_traced -e trace="$call$2" -e inject="$call:error=$error:when=$when"
        after_error "$error"
      done
    done
  done <<<"$1"
}
