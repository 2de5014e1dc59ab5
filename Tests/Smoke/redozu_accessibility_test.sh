#!/usr/bin/env bash
# The real Redozu window as a screen reader meets it: the program runs on a virtual display with a
# window manager (openbox), a session bus of its own and the accessibility bus of at-spi2-core
# (at-spi-bus-launcher) on it, over a fixture home with two caches to clean and files the insight
# pages list. redozu_accessibility_walk.py then reads and drives the window only through AT-SPI
# (and the mouse and keys a person uses) and checks what a screen reader would announce; see
# there for the checks. At the end SIGTERM ends the program with status 0.
# Usage: redozu_accessibility_test.sh <path to Redozu> (REDOZU_A11Y_SHOTS, a folder that receives
# a picture of the screen after each step).
set -euo pipefail
program="$1"
# shellcheck source=smoke_support.sh
source "$(dirname "$0")/smoke_support.sh"
SMOKE_SCREEN="${SMOKE_SCREEN:-1600x1000}" smoke_enter_display REDOZU_A11Y_INNER "$0" "$program" desktop

start_window_manager
trap 'stop_desktop' EXIT

make_fixture_home() {
    local old
    old="$(($(date +%s) - 90 * 86400))"
    mkdir -p "$HOME"/{Downloads,Documents,Videos} "$HOME/.cache/thumbnail-viewer/large" "$HOME/.cache/font-renderer" \
        "$HOME/.config/Redozu"
    # Two candidates: after one is cleaned, the other is the next row.
    head -c 300000 /dev/urandom >"$HOME/.cache/thumbnail-viewer/large/preview-cache.bin"
    head -c 200000 /dev/urandom >"$HOME/.cache/font-renderer/glyphs.bin"
    fallocate -l 120M "$HOME/Videos/screen-recording-quarterly-review.mov"
    fallocate -l 24M "$HOME/Documents/meeting-notes-archive.zip"
    fallocate -l 24M "$HOME/Downloads/meeting-notes-archive (1).zip"
    printf '#!/bin/sh\nexit 0\n' >"$HOME/Downloads/vendor-toolkit-installer-amd64.deb"
    find "$HOME/Downloads" "$HOME/Documents" "$HOME/Videos" "$HOME/.cache" -exec touch -d "@$old" {} +
    printf '[General]\nredozu.macOnboardingCompleted.v1=true\nredozu.language=en\n' >"$HOME/.config/Redozu/Redozu.conf"
}

# The accessibility bus a desktop session runs: at-spi-bus-launcher owns org.a11y.Bus on the
# session bus and starts the registry on the accessibility bus it makes.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$SMOKE_FIXTURE/at-spi.log" 2>&1 &
    desktop_pids+=($!)
    a11y_bus_ready() {
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
            grep -q 'unix:'
    }
    wait_for 30 a11y_bus_ready || { cat "$SMOKE_FIXTURE/at-spi.log" >&2 || true; fail "the accessibility bus did not start"; }
}

make_fixture_home
start_accessibility_bus
env REDOZU_TEST_HOOKS=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$smoke_log" 2>&1 &
pid=$!
window_or_ended() { dashboard_window || ! kill -0 "$pid" 2>/dev/null; }
wait_for 60 window_or_ended || fail "no dashboard window was shown"
window="$(dashboard_window)" || fail "the program ended before its window was shown"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"

REDOZU_PROGRAM="$program" REDOZU_WINDOW="$window" REDOZU_A11Y_SHOTS="${REDOZU_A11Y_SHOTS:-}" \
    /usr/bin/python3 "$(dirname "$0")/redozu_accessibility_walk.py" || fail "the accessibility walk found faults"

kill -TERM "$pid"
expect_clean_exit "$pid" "SIGTERM"
no_sanitizer_reports "$smoke_log"
echo "accessibility: the window reads as a screen reader needs it and ended cleanly"
