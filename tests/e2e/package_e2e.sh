#!/usr/bin/env bash
# The Debian package: made by CPack from the build, unpacked into a temporary root with
# dpkg-deb -x, checked for the distribution, the "Ryda Installation" desktop entry with its icon and
# the library dependencies; then the installer runs from the unpacked distribution (install_e2e.sh).
# Usage: package_e2e.sh BUILD-DIR SCREENSHOT-DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
shots=${2:?screenshot directory}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "package: FAIL: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack did not make the package"; }
deb=$(find "$tmp/out" -maxdepth 1 -name '*.deb' | head -n1)
[ -n "$deb" ] || fail "no .deb in $tmp/out"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libcairo2 libfontconfig1 libx11-6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
for file in ryda.exe ryda.hlp sample.ryd rdparams.db install.exe; do
  cmp "$build/dist/$file" "$root/usr/share/ryda/$file" || fail "$file is not the distribution's"
done
[ -x "$root/usr/share/ryda/install.exe" ] || fail "install.exe is not executable"
entry="$root/usr/share/applications/ryda-installation.desktop"
desktop-file-validate "$entry" || fail "$entry does not validate"
grep -qx 'Name=Ryda Installation' "$entry" || fail "the entry is not named Ryda Installation"
grep -qx 'Exec=/usr/share/ryda/install.exe' "$entry" || fail "the entry does not start the installer"
grep -qx 'Path=/usr/share/ryda' "$entry" || fail "the entry does not start it in the distribution"
grep -qx 'Icon=ryda' "$entry" || fail "the entry has not the program's icon"
[ "$(head -c 8 "$root/usr/share/icons/hicolor/32x32/apps/ryda.png" | od -An -tx1 | tr -d ' \n')" = \
  89504e470d0a1a0a ] || fail "the icon is no PNG"

"$here/install_e2e.sh" "$root/usr/share/ryda" "$shots" package
echo "package: passed"
