#!/usr/bin/env bash
# Lays out what the Debian package installs under /usr, in STAGE: the programs (stripped) under
# lib/ryda, ryda and rydatool on the PATH in bin, the manual (its translations in a folder per
# language code) and the distribution that "Ryda Installation" copies from in share/ryda, man
# pages, desktop entries, the icon at every size of the hicolor theme, the catalogs of po/ for
# rydatool in share/locale (the desktop entries carry their translations from the same catalogs),
# and the copyright and changelog.
# Usage: stage.sh STAGE SOURCE-DIR DIST-DIR RYDA INSTALL RYDATOOL PROGRAM-ICON STRIP VERSION
set -euo pipefail
stage=$1 source=$2 dist=$3 ryda=$4 install=$5 rydatool=$6 program_icon=$7 strip=$8 version=$9
packaging=$source/packaging
# The newest changelog entry is the release being built.
changelog_version=$(sed -n '1s/^ryda (\([^)]*\)).*/\1/p' "$packaging/changelog")
if [ "$changelog_version" != "$version" ]; then
  echo "stage.sh: the changelog's newest entry is $changelog_version, the build's version $version" >&2
  exit 1
fi

rm -rf "$stage"
mkdir -p "$stage/bin" "$stage/lib/ryda" "$stage/share/ryda" "$stage/share/man/man1" \
  "$stage/share/applications" "$stage/share/icons/hicolor" "$stage/share/doc/ryda"

# As Debian's own packaging strips them; the section with the programs' resources stays.
strip_to() { "$strip" --remove-section=.comment --remove-section=.note --strip-unneeded -o "$2" "$1"; }
strip_to "$ryda" "$stage/lib/ryda/ryda.exe"
strip_to "$install" "$stage/lib/ryda/install.exe"
strip_to "$rydatool" "$stage/bin/rydatool"
chmod 0755 "$stage/lib/ryda/ryda.exe" "$stage/lib/ryda/install.exe" "$stage/bin/rydatool"
ln -s ../lib/ryda/ryda.exe "$stage/bin/ryda"

# The installer takes the program from its distribution directory, beside the data it copies.
for file in ryda.hlp sample.ryd rdparams.db; do
  install -m 0644 "$dist/$file" "$stage/share/ryda/$file"
done
for manual in "$dist"/*/ryda.hlp; do
  [ -e "$manual" ] || continue
  language=$(basename "$(dirname "$manual")")
  install -D -m 0644 "$manual" "$stage/share/ryda/$language/ryda.hlp"
done
ln -s ../../lib/ryda/ryda.exe "$stage/share/ryda/ryda.exe"

# rydatool's messages, from the catalogs that exist; msgfmt --check refuses a broken format place.
catalogs=()
for catalog in "$source"/po/*.po; do
  [ -f "$catalog" ] || continue
  language=$(basename "$catalog" .po)
  catalogs+=("$language")
  mkdir -p "$stage/share/locale/$language/LC_MESSAGES"
  msgfmt --check -o "$stage/share/locale/$language/LC_MESSAGES/ryda.mo" "$catalog"
done

# Each man page from one source: ryda's from its scdoc text, rydatool's from its --help and
# --version, in English whatever the locale of the build.
sed "1s/@VERSION@/$version/" "$packaging/ryda.1.scd" | scdoc >"$stage/share/man/man1/ryda.1"
LANGUAGE= LC_ALL=C help2man --no-info \
  --name="move rides between a ryda ride file and spreadsheets, GPS files and other logs" \
  --output="$stage/share/man/man1/rydatool.1" "$stage/bin/rydatool"
gzip -9n "$stage/share/man/man1/ryda.1" "$stage/share/man/man1/rydatool.1"

# Each desktop entry with Name[LL], GenericName[LL] and Comment[LL] from every catalog.
for entry in ryda.desktop ryda-installation.desktop; do
  cp "$packaging/$entry" "$stage/share/applications/$entry"
  for language in "${catalogs[@]}"; do
    msgfmt --desktop --template="$stage/share/applications/$entry" -l "$language" \
      -o "$stage/share/applications/$entry.new" "$source/po/$language.po"
    mv "$stage/share/applications/$entry.new" "$stage/share/applications/$entry"
  done
  chmod 0644 "$stage/share/applications/$entry"
done
"$program_icon" "$stage/share/icons/hicolor" ryda

install -m 0644 "$packaging/copyright" "$stage/share/doc/ryda/copyright"
install -D -m 0644 "$packaging/lintian-overrides" "$stage/share/lintian/overrides/ryda"
gzip -9n <"$packaging/changelog" >"$stage/share/doc/ryda/changelog.gz"
chmod 0644 "$stage/share/doc/ryda/changelog.gz" "$stage/share/man/man1/"*.gz
