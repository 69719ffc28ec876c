#!/usr/bin/env bash
# The Debian package: made by CPack from the build and checked with lintian (an error or a warning
# fails), then unpacked into a temporary root with dpkg-deb -x and checked for its layout (programs
# under /usr/lib/ryda, ryda and rydatool on the PATH, the distribution under /usr/share/ryda, man
# pages, desktop entries, icons at every size) and run: the "Ryda" entry is started with gio launch
# as a user's menu starts it, for a user who never ran ryda, and shows the sample rides from the
# user's own C:\RYDA; then the installer runs from the unpacked distribution (install_e2e.sh) into
# a directory of its own, since C:\RYDA is the one the shared program fills.
# Usage: package_e2e.sh BUILD-DIR SCREENSHOT-DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
shots=${2:?screenshot directory}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

for tool in lintian dpkg-deb desktop-file-validate gio identify man; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/setup.sh installs it)"
done
e2e_start_x
tmp=$(e2e_tmp)

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; e2e_fail "cpack did not make the package"; }
deb=$(find "$tmp/out" -maxdepth 1 -name '*.deb' | head -n1)
[ -n "$deb" ] || e2e_fail "no .deb in $tmp/out"

# lintian refuses nothing here: every error and warning fails the test.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 ||
  { cat "$tmp/lintian.log" >&2; e2e_fail "lintian finds errors or warnings in the package"; }
cat "$tmp/lintian.log"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libcairo2 libfontconfig1 libx11-6 libcups2 libpaper1 libicu; do
  grep -q "$library" <<<"$depends" || e2e_fail "Depends lacks $library: $depends"
done

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
[ "$usr/bin/ryda" -ef "$usr/lib/ryda/ryda.exe" ] || e2e_fail "/usr/bin/ryda is not the shared program"
[ -x "$usr/lib/ryda/install.exe" ] || e2e_fail "install.exe is not in /usr/lib/ryda"
"$usr/bin/rydatool" --version >/dev/null || e2e_fail "rydatool does not run"
for file in ryda.hlp sample.ryd rdparams.db; do
  cmp "$build/dist/$file" "$usr/share/ryda/$file" || e2e_fail "$file is not the distribution's"
done
for manual in "$build"/dist/*/ryda.hlp; do
  [ -e "$manual" ] || continue
  language=$(basename "$(dirname "$manual")")
  cmp "$manual" "$usr/share/ryda/$language/ryda.hlp" || e2e_fail "the $language manual is not shipped"
done
[ "$usr/share/ryda/ryda.exe" -ef "$usr/lib/ryda/ryda.exe" ] ||
  e2e_fail "the installer's distribution lacks the program"

# A man page for each program on the PATH, made from its one source.
man -l "$usr/share/man/man1/ryda.1.gz" 2>/dev/null | grep -q 'ryda - a personal cycling log' ||
  e2e_fail "ryda.1 has not its name line"
man -l "$usr/share/man/man1/rydatool.1.gz" 2>/dev/null | grep -q 'export RIDEFILE' ||
  e2e_fail "rydatool.1 does not carry rydatool --help"

key_of() { sed -n "s/^$2=//p" "$1" | head -n1; }
for entry in ryda ryda-installation; do
  desktop-file-validate "$usr/share/applications/$entry.desktop" ||
    e2e_fail "$entry.desktop does not validate"
done
entry="$usr/share/applications/ryda.desktop"
[ "$(key_of "$entry" Name)" = Ryda ] && [ "$(key_of "$entry" Exec)" = ryda ] &&
  [ "$(key_of "$entry" Icon)" = ryda ] || e2e_fail "ryda.desktop does not start ryda with its icon"
installation="$usr/share/applications/ryda-installation.desktop"
[ "$(key_of "$installation" Exec)" = /usr/lib/ryda/install.exe ] &&
  [ "$(key_of "$installation" Path)" = /usr/share/ryda ] ||
  e2e_fail "Ryda Installation does not start the installer in its distribution"

for size in 16 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/ryda.png"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] ||
    e2e_fail "$icon is no ${size}x${size} PNG"
done

# A user who never ran ryda starts it from the menu. The shared files stay as they are.
export RYDA_PREFIX="$tmp/prefix" RYDA_RUNTIME_DIR="$tmp/rt"
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
find "$usr" -printf '%p %s %T@\n' | sort >"$tmp/shared-before"
PATH="$usr/bin:$PATH" gio launch "$entry" || e2e_fail "gio launch cannot start ryda.desktop"
win=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^Ryda v 2\.00$' | head -n1)
[ -n "$win" ] || e2e_fail "ryda.desktop started no ride log"
# Not a child of this script (gio started it): its end is watched, its status cannot be had.
ryda_pid=$(xdotool getwindowpid "$win")
E2E_PROGRAM_PID=$ryda_pid
[ "$(readlink "/proc/$ryda_pid/exe")" -ef "$usr/lib/ryda/ryda.exe" ] ||
  e2e_fail "the window is not the shared program's"
wm_class=$(xprop -id "$win" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')
[ "$wm_class" = "$(key_of "$entry" StartupWMClass)" ] ||
  e2e_fail "WM_CLASS $wm_class is not the entry's StartupWMClass"
e2e_focus "$win"
e2e_expect_pixel "$shots" package_ryda $((14 + 11)) $((52 + 48)) '#C0C0C0'
e2e_key alt+f
e2e_expect_pixel "$shots" package_ryda_menu 164 62 '#000080'
e2e_key x
waited=0
while kill -0 "$ryda_pid" 2>/dev/null; do
  waited=$((waited + 1))
  [ "$waited" -le $((E2E_TIMEOUT * 10)) ] || e2e_fail "ryda did not end within ${E2E_TIMEOUT}s"
  sleep 0.1
done
E2E_PROGRAM_PID=""
program_dir="$RYDA_PREFIX/drive_c/RYDA"
cp "$usr/share/ryda/sample.ryd" "$tmp/original.ryd"
e2e_expect_sample_unchanged "$program_dir" "$tmp/original.ryd"
find "$usr" -printf '%p %s %T@\n' | sort >"$tmp/shared-after"
cmp -s "$tmp/shared-before" "$tmp/shared-after" || e2e_fail "running ryda changed the shared files"

INSTALLER="$usr/lib/ryda/install.exe" DIRECTORY=MYRYDA "$here/install_e2e.sh" "$usr/share/ryda" "$shots" package
echo "package: passed"
