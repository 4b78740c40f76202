#!/usr/bin/env bash
# A test run changes nothing in the home folder of whoever runs it. Runs the test command it is
# given with a home folder made for the check, and finds that folder empty at the end: the screen
# reader's switch that a test turns on, say, is not kept in the user's desktop settings, where every
# later run's window manager would start with accessibility on.
set -euo pipefail

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
  XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state "$@"
left=$(find "$home" -mindepth 1 | head -n 20)
if [ -n "$left" ]; then
  echo "the test run left this in the home folder:" >&2
  echo "$left" >&2
  exit 1
fi
echo "the home folder is as it was"
