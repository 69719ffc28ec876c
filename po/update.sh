#!/bin/sh
# Puts the template the build gathered (build/po/ryda.pot) into po/ and brings every catalog in step
# with it: new texts come in untranslated, changed ones fuzzy, gone ones commented out.
#   po/update.sh [BUILD/po/ryda.pot]       (the update-po target runs it)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
template=${1:-$here/../build/po/ryda.pot}
if [ ! -f "$template" ]; then
  echo "$template: not found; build the ryda_pot target first" >&2
  exit 1
fi
cp "$template" "$here/ryda.pot"
for catalog in "$here"/*.po; do
  [ -f "$catalog" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap "$catalog" "$here/ryda.pot"
  msgfmt --check --statistics -o /dev/null "$catalog"
done
