#!/usr/bin/env bash
# Runs one test program on a private session bus of its own with the desktop's accessibility bus
# started on it, as a desktop session starts it, so that a screen reader can listen there. Runs
# inside on-x.sh: the accessibility bus belongs to that X server.
set -euo pipefail

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
if [ -z "$launcher" ]; then
  echo "at-spi-bus-launcher not found (package at-spi2-core)" >&2
  exit 1
fi

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

dbus-run-session -- bash -c '
  launcher=$1
  shift
  "$launcher" --launch-immediately &
  pid=$!
  trap "kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true" EXIT
  # The launcher names the accessibility bus on the session bus once it runs.
  for _ in $(seq 1 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { echo "the accessibility bus did not start" >&2; exit 1; }
    sleep 0.05
  done
  "$@"
' bash "$launcher" "$@"
