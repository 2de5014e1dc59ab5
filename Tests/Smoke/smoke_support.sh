# Shared by the tests of the real program on a virtual display. Sourced, not run.
#
# smoke_enter_display <inner marker variable> <script> <program> [desktop]: on the first call (the
# marker unset) starts a private Xvfb, makes a fixture home and runs <script> again inside
# dbus-run-session with only the fixture's home, folders, display and bus; "desktop" also starts
# a window manager (openbox) and a tray host (trayer) there. Returns only in the inner run.

smoke_support_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

smoke_enter_display() {
    local marker="$1" script="$2" program="$3" desktop="${4:-}"
    if [ -n "${!marker:-}" ]; then
        return 0
    fi
    fixture="$(mktemp -d)"
    xvfb=""
    # Everything the run started ends (the display, the bus, the program, the window manager, the
    # tray host and whatever the bus activated), what they mounted is unmounted, the fixture goes.
    smoke_cleanup() {
        "$smoke_support_dir/../Support/end_private_session.sh" "$fixture" ${xvfb:+"$xvfb"}
    }
    trap smoke_cleanup EXIT
    mkdir -p "$fixture/home" "$fixture/runtime" "$fixture/tmp"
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
    env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SESSION_MANAGER \
        DISPLAY=":$(head -n1 "$fixture/display")" \
        HOME="$fixture/home" XDG_CONFIG_HOME="$fixture/home/.config" XDG_DATA_HOME="$fixture/home/.local/share" \
        XDG_CACHE_HOME="$fixture/home/.cache" XDG_STATE_HOME="$fixture/home/.local/state" \
        XDG_RUNTIME_DIR="$fixture/runtime" TMPDIR="$fixture/tmp" \
        "$marker=1" SMOKE_FIXTURE="$fixture" SMOKE_DESKTOP="$desktop" \
        dbus-run-session -- "$script" "$program"
    exit
}

smoke_log="${SMOKE_FIXTURE:-}/redozu.log"
desktop_pids=()

fail() {
    echo "smoke: $*" >&2
    echo "--- program output ---" >&2
    cat "$smoke_log" >&2 || true
    exit 1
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

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

tray_host_running() {
    xwininfo -root -tree 2>/dev/null | grep -q '("panel" "trayer")'
}

# Starts openbox on the test's display and waits until it serves it. An openbox that ends before
# it manages the display (seen once on a loaded machine) is started again once; its log is shown
# when it never comes up.
start_window_manager() {
    local attempt pid
    for attempt in 1 2; do
        openbox --sm-disable >>"$SMOKE_FIXTURE/openbox.log" 2>&1 &
        pid=$!
        desktop_pids+=("$pid")
        wait_for 30 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || ! kill -0 $pid" || true
        window_manager_running && return 0
        echo "smoke: openbox attempt $attempt did not manage the display" >&2
    done
    cat "$SMOKE_FIXTURE/openbox.log" >&2 || true
    fail "openbox did not start"
}

# Starts openbox and trayer on the test's display and waits until both serve it.
start_desktop() {
    start_window_manager
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        >"$SMOKE_FIXTURE/trayer.log" 2>&1 &
    desktop_pids+=($!)
    wait_for 30 tray_host_running || fail "trayer did not start"
}

stop_desktop() {
    local pid
    for pid in "${desktop_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}

# Fails when a sanitizer reported anything in the given logs.
no_sanitizer_reports() {
    if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error:' "$@"; then
        fail "a sanitizer reported a fault"
    fi
}

# Waits (generously: a loaded machine) for process $1 to end and checks it ended with status 0.
expect_clean_exit() {
    local pid="$1" what="$2" status=0
    wait_for 60 bash -c "! kill -0 $pid" || fail "$what did not end the program"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $what"
}
