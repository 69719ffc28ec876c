#!/bin/sh
# Every catalog of po/ compiles with msgfmt --check (format places kept, header whole) and holds only
# characters Windows-1252 has. Skipped (77) while there is no catalog yet.
set -eu
dir=$1
found=0
for catalog in "$dir"/*.po; do
  [ -f "$catalog" ] || continue
  found=1
  msgfmt --check --statistics -o /dev/null "$catalog"
  msgconv --to-code=CP1252 "$catalog" >/dev/null
done
[ "$found" -eq 1 ] || exit 77
