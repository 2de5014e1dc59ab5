#!/usr/bin/env bash
# Runs a program the way a bare X session shows it: on a private Xvfb with a fixture home and a bus
# of its own, under the openbox window manager alone, with none of a desktop's variables and Qt on
# xcb. Exits with the program's status. The program's options go in its environment
# (GTEST_FILTER for a test program).
# Usage: run_on_bare_x.sh <program>
set -euo pipefail
source "$(dirname "$0")/smoke_support.sh"
smoke_enter_display REDOZU_BARE_X_INNER "$0" "$1"

for name in XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID \
    KDE_FULL_SESSION KDE_SESSION_VERSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME; do
    unset "$name"
done
export QT_QPA_PLATFORM=xcb
trap stop_desktop EXIT
start_window_manager
"$1"
