#!/usr/bin/env bash
# Sets up a Debian 12 machine for Marelo, builds it, and then either starts the program (run) or
# runs every test (test). Packages are installed with apt-get when missing (as root, or via sudo).
set -euo pipefail

cd "$(dirname "$0")/.."
action=${1:-run}

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6sql6-sqlite qt6-translations-l10n
  libsndfile1-dev libpulse-dev libespeak-ng-dev espeak-ng-data espeak-ng
  pulseaudio pulseaudio-utils libxtst-dev libxcb1-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth openbox xfwm4 metacity
  dbus-daemon dbus-bin at-spi2-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel

case "$action" in
  run)
    exec build/bin/marelo
    ;;
  test)
    cd build
    exec ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
