#!/usr/bin/env bash
# Runs one test program in a home folder of its own, removed at its end, apart from the desktop of
# whoever runs the tests: what the program and what it starts (the accessibility bus launcher, a
# window manager, the font cache) read and write of a user's settings is in that folder, and no
# session bus, runtime folder, display or toolkit setting of that desktop reaches the test. The
# launcher, for one, stores the screen reader switch a test turns on in the user's settings, where
# every later run's window manager would start with accessibility on.
set -euo pipefail

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
export XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache
export XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
unset XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY \
  XAUTHORITY GTK_MODULES NO_AT_BRIDGE QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
  QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI \
  QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
"$@"
