#!/usr/bin/env bash
# Installs, from the distribution, whatever of the build and test tools is
# missing (Debian/Ubuntu). Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libglib2.0-dev libgtk-3-dev gettext wx3.2-i18n
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev xvfb xauth xclip fonts-dejavu-core libstb-dev
  clang libclang-rt-dev clang-format-14 libexpat1-dev valgrind
  desktop-file-utils appstream dpkg-dev file python3
  dbus at-spi2-core python3-pyatspi xdotool
  # The data export's test: LibreOffice Calc reads the CSV back (headless).
  libreoffice-calc-nogui
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends "${missing[@]}"
