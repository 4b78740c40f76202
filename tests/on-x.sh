#!/usr/bin/env bash
# Runs one test program on a private X server of its own, with the xcb platform, as the program
# runs on a pupil's desktop. Xvfb chooses a free display itself (-displayfd), so test programs
# running in parallel never share a server, nor the keyboard focus.
set -euo pipefail

xpid=
fifo_dir=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
: >"$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" \
    >"$fifo_dir/xvfb.log" 2>&1 &
xpid=$!

display=
for _ in $(seq 1 200); do
  display=$(tr -d '[:space:]' <"$fifo_dir/display" || true)
  [ -n "$display" ] && break
  kill -0 "$xpid" 2>/dev/null || { cat "$fifo_dir/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
