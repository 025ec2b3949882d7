#!/usr/bin/env bash
# Installs, from the distribution, whatever is missing (Debian/Ubuntu). Uses
# sudo when not run as root.
#   tools/install-deps.sh              what building and running the program needs
#   tools/install-deps.sh --test       that and the test tools (tools/test.sh)
# Further arguments name more packages to install.
set -euo pipefail

# Building and running the program.
run_packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libglib2.0-dev libgtk-3-dev gettext wx3.2-i18n fonts-dejavu-core libstb-dev
  libfmt-dev libxlsxwriter-dev libkissfft-dev
)
# The test suite, the sanitizer and memcheck runs, the packaging checks and
# the desktops the window is tried on (a window manager, dark and
# high-contrast themes, a Czech locale).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev xvfb xauth xclip
  clang libclang-rt-dev clang-format-14 libexpat1-dev valgrind
  desktop-file-utils appstream dpkg-dev file python3
  dbus at-spi2-core python3-pyatspi xdotool
  openbox x11-utils gnome-themes-extra imagemagick locales
  # A Wayland compositor without an input seat (headless weston).
  weston
  # The data export's test: LibreOffice Calc reads the CSV and the workbook
  # back (headless) and prints the workbook to PDF, which poppler's tools
  # read; minizip and expat read the workbook in the unit tests.
  libreoffice-calc-nogui poppler-utils libminizip-dev
  # The measurements row checked against an independent computation.
  python3-numpy
)

packages=("${run_packages[@]}")
if [[ "${1:-}" == "--test" ]]; then
  shift
  packages+=("${test_packages[@]}")
fi
packages+=("$@")

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests start the program on a Czech desktop: the toolkit's own texts
# need the Czech locale to exist.
if [[ " ${packages[*]} " == *" locales "* ]] && ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
  echo "Generating the locale cs_CZ.UTF-8"
  "${sudo[@]}" localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
fi
