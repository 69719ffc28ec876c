#!/usr/bin/env bash
# Builds the ride log and starts it in a real window. The program and its help file go to C:\RYDA
# of the layer's prefix ($RYDA_PREFIX, or ryda under the XDG data directory); on the first run a
# sample ride file and a parameter file naming it are put beside it. A ride file or parameter file
# that is already there is never replaced.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target ryda ryda_help make_sample ryda_prefix

prefix=$(build/ryda_prefix)
program_dir=$prefix/drive_c/RYDA
mkdir -p "$program_dir"
# Replaced by renaming, so that a copy that is running keeps its own file.
cp build/app/ryda "$program_dir/.ryda.new"
mv -f "$program_dir/.ryda.new" "$program_dir/ryda"
# The help file and its translations belong to the program and are replaced with it.
for manual in build/app/ryda.hlp build/app/*/ryda.hlp; do
  [ -e "$manual" ] || continue
  place=$program_dir/${manual#build/app/}
  mkdir -p "$(dirname "$place")"
  cp "$manual" "$place.new"
  mv -f "$place.new" "$place"
done

sample=$(mktemp -d)
build/make_sample "$sample" 'C:\RYDA\SAMPLE.RYD' >/dev/null
for file in sample.ryd rdparams.db; do
  # The program finds its files whatever their letter case, so an existing one counts in any case.
  if [ -z "$(find "$program_dir" -maxdepth 1 -iname "$file" -print -quit)" ]; then
    cp "$sample/$file" "$program_dir/$file"
    echo "put $file into $program_dir"
  fi
done
rm -rf "$sample"

if [ -z "${DISPLAY:-}" ]; then
  echo "ryda is in $program_dir, but there is no X display to show it on (DISPLAY is not set;" \
    "on a Wayland desktop ryda runs through XWayland)." >&2
  exit 1
fi
exec "$program_dir/ryda"
