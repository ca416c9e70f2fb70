#!/usr/bin/env bash
# Shared by ./run and ./test: install missing Debian packages, then configure and build into build/.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev libgl-dev libx11-dev
  fonts-nanum fonts-nanum-extra qt6-translations-l10n
  xvfb xauth xdotool x11-utils x11-xserver-utils openbox imagemagick zbar-tools iproute2 chromium chromium-driver python3-selenium
  pulseaudio pulseaudio-utils
  desktop-file-utils appstream-util lintian dpkg-dev file
)

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/install_packages.sh" "${packages[@]}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build"
