#!/usr/bin/env bash
# The real Redozu program on a virtual display: with a fixture home and its own session bus, its
# dashboard window ("redozu-dashboard") maps; a second launch hands over to it and exits 0 while
# the first keeps running with its window shown; SIGTERM ends it cleanly, with no sanitizer report.
# Usage: redozu_smoke_test.sh <path to Redozu>. Waits are generous and end as soon as the awaited
# state is reached.
set -euo pipefail
program="$1"

if [ -z "${REDOZU_SMOKE_INNER:-}" ]; then
    fixture="$(mktemp -d)"
    xvfb=""
    cleanup() {
        [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
        rm -rf "$fixture"
    }
    trap cleanup EXIT
    mkdir -p "$fixture/home" "$fixture/runtime"
    chmod 700 "$fixture/runtime"
    # Xvfb picks a free display itself and writes its number, so parallel runs never collide.
    Xvfb -displayfd 5 -screen 0 1440x900x24 -nolisten tcp 5>"$fixture/display" 2>"$fixture/xvfb.log" &
    xvfb=$!
    for _ in $(seq 300); do
        [ -s "$fixture/display" ] && break
        sleep 0.1
    done
    [ -s "$fixture/display" ] || { cat "$fixture/xvfb.log" >&2; echo "smoke: Xvfb did not start" >&2; exit 1; }
    # Nothing of the real session: its own home, folders, display and bus.
    env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$(head -n1 "$fixture/display")" \
        HOME="$fixture/home" XDG_CONFIG_HOME="$fixture/home/.config" XDG_DATA_HOME="$fixture/home/.local/share" \
        XDG_CACHE_HOME="$fixture/home/.cache" XDG_RUNTIME_DIR="$fixture/runtime" TMPDIR="$fixture" \
        REDOZU_SMOKE_INNER=1 REDOZU_SMOKE_LOG="$fixture/redozu.log" \
        dbus-run-session -- "$0" "$program"
    exit
fi

log="$REDOZU_SMOKE_LOG"
fail() {
    echo "smoke: $*" >&2
    echo "--- program output ---" >&2
    cat "$log" >&2 || true
    exit 1
}

# The id of a viewable window whose role is redozu-dashboard, or nothing.
dashboard_window() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk '/^ +0x/ {print $1}'); do
        if xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '"redozu-dashboard"' &&
            xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

wait_for() {  # seconds, then a command that succeeds once the state is reached
    local limit=$(($1 * 10))
    shift
    for _ in $(seq "$limit"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

"$program" >"$log" 2>&1 &
first=$!
wait_for 30 dashboard_window || fail "no window named redozu-dashboard was shown"
window="$(dashboard_window)"

second_log="$(dirname "$log")/second.log"
if ! timeout 30 "$program" >"$second_log" 2>&1; then
    cat "$second_log" >&2
    fail "the second launch did not exit 0"
fi
kill -0 "$first" 2>/dev/null || fail "the first instance ended when the second launched"
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "the dashboard window is no longer shown"

kill -TERM "$first"
status=0
wait_for 30 bash -c "! kill -0 $first" || fail "SIGTERM did not end the program"
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM"
if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error:' "$log" "$second_log"; then
    fail "a sanitizer reported a fault"
fi
echo "smoke: window shown, second launch handed over, SIGTERM ended it cleanly"
