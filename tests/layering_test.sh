#!/usr/bin/env bash
# Runs tests/layering.sh on small trees: one it must pass and one for each fault it must find.
set -u
checker=$(dirname "$0")/layering.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree with three layers; the platform reaches the host, the ride logic only what lies below.
base() {
  local tree=$1
  mkdir -p "$tree/docs" "$tree/platform/dos" "$tree/rides" "$tree/import"
  cat >"$tree/docs/architecture.md" <<'TABLE'
<!-- layering:begin -->
| files | may include |
|---|---|
| `platform/dos/` | `platform/dos/` |
| `rides/` | `rides/` `platform/dos/` |
| `import/` | `import/` `rides/` `pugixml.hpp` |
<!-- layering:end -->
TABLE
  printf '#pragma once\n#include <unistd.h>\n#include <sys/stat.h>\n#include <stdio.h>\n' \
    >"$tree/platform/dos/file.h"
  printf '#pragma once\n#include <cstdio>\n#include <string_view>\n#include "platform/dos/file.h"\n' \
    >"$tree/rides/ride.h"
  printf '#include <pugixml.hpp>\n#include <vector>\n#include "rides/ride.h"\n' \
    >"$tree/import/gpx.cpp"
}

expect() {
  local want=$1 name=$2 tree=$3 output status
  output=$("$checker" "$tree" 2>&1)
  status=$?
  if [ "$status" != "$want" ]; then
    echo "FAIL $name: status $status, wanted $want"
    echo "$output" | sed 's/^/  /'
    failed=1
  fi
}

base "$work/good"
expect 0 "a tree that keeps its layers" "$work/good"

# Each line adds one include to a file of rides/; the checker must refuse each.
bad_includes=(
  '<X11/Xlib.h>'
  '<unicode/unistr.h>'
  '<paper.h>'
  '<langinfo.h>'
  '<dlfcn.h>'
  '<pthread.h>'
  '<spawn.h>'
  '<stdio.h>'
  '"SDL.h"'
  '<pugixml.hpp>'
  '"import/gpx.cpp"'
)
n=0
for include in "${bad_includes[@]}"; do
  tree="$work/bad$((++n))"
  base "$tree"
  printf '#include %s\n' "$include" >>"$tree/rides/ride.h"
  expect 1 "rides/ including $include" "$tree"
done

# A row that allows a folder above it.
tree="$work/upward"
base "$tree"
sed -i 's/| `rides\/` `platform\/dos\/` |/| `rides\/` `platform\/dos\/` `import\/` |/' \
  "$tree/docs/architecture.md"
expect 1 "a row allowing a later row" "$tree"

# A file no row covers.
tree="$work/uncovered"
base "$tree"
mkdir -p "$tree/graphs"
printf '#include <vector>\n' >"$tree/graphs/graph.cpp"
expect 1 "a folder without a row" "$tree"

if [ "$failed" != 0 ]; then
  exit 1
fi
echo "layering check: every tree judged as expected"
