#!/usr/bin/env bash
# Sets up a Debian 12 machine for Marelo, builds it, and then either starts the program (run) or
# runs every test (test). Packages are installed with apt-get when missing (as root, or via sudo).
# `sanitize` builds apart, in build-asan, with the address and undefined-behaviour sanitizers, and
# runs every test there: any report of undefined behaviour ends the test that caused it.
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
  btrfs-progs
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

case "$action" in
  run | test)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --parallel
    ;;
  sanitize)
    sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null
    cmake --build build-asan --parallel
    ;;
esac

# Every test program, in parallel; when one fails, its failed checks are repeated at the end, where
# a long log is easiest to read.
run_tests() {
  local status=0
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600 || status=$?
  if ((status != 0)) && [ -f Testing/Temporary/LastTest.log ]; then
    echo "Failed checks:"
    grep -E -A4 '^(FAIL!|XPASS|QFATAL)' Testing/Temporary/LastTest.log | head -80 || true
  fi
  return "$status"
}

case "$action" in
  run)
    exec build/bin/marelo
    ;;
  test)
    cd build
    run_tests
    ;;
  sanitize)
    cd build-asan
    # No leak report (the toolkit keeps what it allocates to the end); one test preloads a
    # library into a child Marelo, ahead of the sanitizer's own.
    export ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
    export UBSAN_OPTIONS=print_stacktrace=1
    run_tests
    ;;
  *)
    echo "usage: $0 run|test|sanitize" >&2
    exit 2
    ;;
esac
