#!/usr/bin/env bash
# Fails when code above the platform layer includes a host header (SDL, cairo, CUPS, fontconfig,
# POSIX).
set -u
root=${1:?source root}
cd "$root" || exit 2
host='#include *<(SDL|cairo|cups/|fontconfig|ft2build|unistd\.h|fcntl\.h|dirent\.h|sys/|pwd\.h|poll\.h|signal\.h)'
hits=$(grep -rnE "$host" framework rides graphs app entry printing resources install 2>/dev/null)
if [ -n "$hits" ]; then
  echo "host headers above the platform layer:"
  echo "$hits"
  exit 1
fi
echo "layering: no host headers above platform/"
