#!/usr/bin/env bash
# The real program in a window under Xvfb against ride files it cannot read: the first read failing with EIO
# under strace, a FIFO, a device and a directory named in the parameter file. Each run is ended
# with SIGTERM, as a log-out ends it; it must end within the time limit (a FIFO used to block it
# in open() for ever), and neither the end-of-run save nor anything else may change the ride file,
# its backup or the FIFO.
# Usage: ryda_read_faults_e2e.sh RYDA MAKE_SAMPLE
set -u
program=${1:?usage: ryda_read_faults_e2e.sh RYDA MAKE_SAMPLE}
make_sample=${2:?usage: ryda_read_faults_e2e.sh RYDA MAKE_SAMPLE}
source "$(dirname "$0")/lib.sh"

if ! command -v strace >/dev/null 2>&1; then
  echo "e2e: SKIP: strace is not installed (scripts/setup.sh installs it)" >&2
  exit "$E2E_SKIP"
fi
e2e_start_x
work=$E2E_TMP
export RYDA_PREFIX=$work/prefix RYDA_RUNTIME_DIR=$work/rt
# The leak checker cannot run under a tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
dir=$RYDA_PREFIX/drive_c/RYDA

failures=0
fail() {
  failures=$((failures + 1))
  echo "FAIL [$label]: $*"
  sed 's/^/    ryda: /' "$work/err" 2>/dev/null | head -5
}

# A program directory whose parameter file names RIDEFILE; the sample rides in SAMPLE.RYD with a
# backup beside them.
setup() {
  rm -rf "$RYDA_PREFIX" "$RYDA_RUNTIME_DIR"
  mkdir -p "$dir"
  cp "$program" "$dir/ryda"
  "$make_sample" "$dir" "$1" >/dev/null
  mv "$dir/sample.ryd" "$dir/SAMPLE.RYD"
  head -c 130 /dev/urandom >"$dir/SAMPLE.BAK"
  cp "$dir/SAMPLE.RYD" "$work/rides"
  cp "$dir/SAMPLE.BAK" "$work/backup"
}

# Runs the program (behind the given prefix command), ends it with SIGTERM after a while and waits
# at most 20 seconds for the program itself to end; the command it ran behind is then ended too,
# whatever else that command still waits for.
run_and_end() {
  "$@" "$dir/ryda" 2>"$work/err" &
  local runner=$! target i
  sleep 3
  target=$(pgrep -P "$runner" -x ryda || echo "$runner")
  kill -TERM "$target" 2>/dev/null
  for ((i = 0; i < 200; i++)); do
    running "$target" || break
    sleep 0.1
  done
  if running "$target"; then
    fail "the program did not end within 20 seconds of SIGTERM"
    kill -KILL "$target" 2>/dev/null
  fi
  e2e_stop "$runner"
}

# Whether the process runs: it is there and has not ended (an ended child is a zombie until its
# parent collects it).
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state:0:1}" != Z ]
}

expect_files_kept() {
  cmp -s "$dir/SAMPLE.RYD" "$work/rides" || fail "the ride file changed"
  cmp -s "$dir/SAMPLE.BAK" "$work/backup" || fail "the backup changed"
}

label="EIO on the first read"
setup 'C:\RYDA\SAMPLE.RYD'
run_and_end strace -f -o /dev/null -P "$dir/SAMPLE.RYD" -e trace=read \
  -e inject=read:error=EIO:when=1
expect_files_kept
grep -q 'SAMPLE.RYD was not saved' "$work/err" || fail "the end of the run did not say why it did not save"

# Devices of their own, so that a fault here cannot replace the machine's /dev/zero.
for name in PIPE.RYD ZERO.RYD URANDOM.RYD DIR.RYD; do
  label=$name
  setup "C:\\RYDA\\$name"
  mkfifo "$dir/PIPE.RYD"
  mkdir "$dir/DIR.RYD"
  if ! mknod "$dir/ZERO.RYD" c 1 5 || ! mknod "$dir/URANDOM.RYD" c 1 9; then
    echo "e2e: SKIP: no device nodes can be made here" >&2
    exit "$E2E_SKIP"
  fi
  run_and_end
  expect_files_kept
  [ -p "$dir/PIPE.RYD" ] || fail "the FIFO is no longer a FIFO"
  [ -c "$dir/ZERO.RYD" ] && [ -c "$dir/URANDOM.RYD" ] || fail "a device is no longer a device"
  [ -d "$dir/DIR.RYD" ] || fail "the directory is no longer a directory"
done

echo "ryda_read_faults: $failures failed"
[ "$failures" -eq 0 ]
