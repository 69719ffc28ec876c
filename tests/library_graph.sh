#!/usr/bin/env bash
# Fails when the libraries of the build link one another in a circle: configures the tree apart,
# asks CMake for its target graph and sorts the links between libraries.
set -u
root=${1:?source root}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake -S "$root" -B "$work/build" -G Ninja -DRYDA_TESTS=OFF --graphviz="$work/targets.dot" \
  >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  exit 2
fi
# The lines of the main graph read: "nodeA" -> "nodeB" ... // from -> to. Test programs depend on
# themselves through their discovery step; only the links between two targets count.
sed -nE 's|^ *"node[0-9]+" -> "node[0-9]+".*// ([^ ]+) -> ([^ ]+)$|\1 \2|p' "$work/targets.dot" |
  awk '$1 != $2' >"$work/links"
if [ ! -s "$work/links" ]; then
  echo "library graph: CMake wrote no links"
  exit 2
fi
if ! tsort "$work/links" >/dev/null 2>"$work/loops"; then
  cat "$work/loops"
  exit 1
fi
echo "library graph: $(wc -l <"$work/links") links, no cycle"
