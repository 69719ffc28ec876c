#!/usr/bin/env bash
# Fails when the installer needs the printing libraries: it prints nothing, so installing must not
# depend on CUPS or libpaper being present.
set -u
program=${1:?installer program}
if ! needed=$(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); then
  echo "readelf could not read $program"
  exit 2
fi
if [ -z "$needed" ]; then
  echo "$program names no shared library at all"
  exit 2
fi
if grep -E '^lib(cups|paper)\.' <<<"$needed"; then
  echo "the installer links a printing library"
  exit 1
fi
echo "the installer links: $(tr '\n' ' ' <<<"$needed")"
