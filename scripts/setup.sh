#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12; does nothing when all is there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang-format
  clang clang-14 libclang-rt-14-dev
  libcairo2-dev libfontconfig-dev libsdl2-dev libx11-dev libpaper-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
  fonts-liberation fonts-dejavu-core
  # Debian's fallback face for Chinese and Japanese, which has no Latin letters and comes first for
  # the generic families under those locales.
  fonts-droid-fallback
  xvfb xdotool xclip x11-utils imagemagick poppler-utils strace util-linux procps
  # The end-to-end runs start a session bus of their own; dbus-x11 is there as on a desktop, where
  # libdbus would otherwise start a bus for the display that outlives the program.
  dbus-daemon dbus-x11
  desktop-file-utils dpkg-dev file locales libicu-dev
  weston xwayland
  lintian help2man scdoc libglib2.0-bin
  # The translations: xgettext and msgcat gather po/ryda.pot, msgmerge keeps the catalogs in step,
  # msgfmt checks and compiles them for the resources, rydatool and the desktop entries.
  gettext
  # A GTK 3 window is the drag source of the drop test.
  python3-gi gir1.2-gtk-3.0
  # Screen readers: ATK and its bridge build the accessibility module; the accessibility run
  # starts the bus launcher and drives the program with pyatspi.
  libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev at-spi2-core python3-pyatspi
)
# The CUPS client library, and the server and its tools that the tests start privately; without
# recommends, which would bring a desktop's printing services.
cups_packages=(libcups2-dev cups-daemon cups-client)

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t cups_missing < <(missing_of "${cups_packages[@]}")
if [ ${#missing[@]} -gt 0 ] || [ ${#cups_missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]} ${cups_missing[*]}"
  $sudo apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
  if [ ${#cups_missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
      "${cups_missing[@]}"
  fi
fi
# The locales whose international settings the tests read.
for locale in de_DE en_GB en_US fr_FR ja_JP; do
  if ! locale -a 2>/dev/null | grep -qix "$locale.utf-\?8"; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done
