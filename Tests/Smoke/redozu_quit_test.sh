#!/usr/bin/env bash
# Quitting the real Redozu program always ends it, on a virtual display with a window manager
# (openbox), a tray host (trayer), a session bus of its own and a fixture home:
# - SIGTERM and SIGINT at random moments 0-3 s after the program has begun to catch them, 20 times
#   each;
# - the tray menu's Quit after the window was closed and opened again from the tray menu;
# - the popover's Quit and the window's Quit shortcut;
# - the tray menu's Quit and SIGTERM while a move confirmation is open;
# - the tray menu's Quit while a clean moves a fixture cache folder to the Trash, and after the
#   restart the history card and the Restore Center on Cleanup Review before any scan;
# - with a listener of the user's own on the socket that accepts and never answers, the launch asks
#   it nothing (it holds the instance lock, so no instance runs) and shows its window; a second
#   launch a second later finds the first and leaves: one instance;
# - with another user's listener on the socket (in a 1777 runtime folder, and as root in a private
#   one) it starts, and is not found through that listener;
# - with XDG_RUNTIME_DIR unset and a socket folder someone else opened up, it still starts;
# - with a FIFO in place of the settings file and of a string table, it starts with the defaults.
# Each time the program must end with status 0 and no sanitizer report. The waits are generous
# and end as soon as the awaited state is reached; nothing here depends on how fast it runs.
# The menu, popover and window are driven through the program's test hooks (REDOZU_TEST_HOOKS=1),
# which make the same calls the user's clicks make; the clean runs only on the fixture home the
# test names (REDOZU_TEST_FIXTURE_HOME).
# Usage: redozu_quit_test.sh <path to Redozu> (REDOZU_QUIT_SIGNAL_RUNS: signals of each kind, 20;
# REDOZU_FOREIGN_SOCKET_PEER: the Tests/Helpers program that plays another user's listener;
# REDOZU_QUIT_SCREENSHOT: a PNG path for a picture of the display after the restart).
set -euo pipefail
program="$1"
# shellcheck source=smoke_support.sh
source "$(dirname "$0")/smoke_support.sh"
smoke_enter_display REDOZU_QUIT_INNER "$0" "$program" desktop

start_desktop
trap 'stop_desktop' EXIT
logs=()

# Starts the program in the background (extra environment in the arguments); sets $pid.
launch() {
    smoke_log="$SMOKE_FIXTURE/redozu-${#logs[@]}.log"
    logs+=("$smoke_log")
    env "$@" REDOZU_TEST_HOOKS=1 "$program" >"$smoke_log" 2>&1 &
    pid=$!
}

# Sends a test command to the running program and checks its answer.
command_to_program() {
    local answer
    answer="$(REDOZU_TEST_COMMAND="$1" timeout 150 "$program" 2>>"$smoke_log" || true)"
    [ "$answer" = "done" ] || fail "test command $1 answered '$answer'"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Whether process $1 catches SIGINT and SIGTERM (the first thing it does). Until then a signal
# meets what the program inherited: a background job of a script ignores SIGINT, and SIGTERM
# ends it with the signal's status; neither is the program's own quit.
catches_termination_signals() {
    local caught
    caught="$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null)" || return 1
    [ -n "$caught" ] && (((16#$caught & 0x4002) == 0x4002))
}
slowest_exit_ms=0

# Signals at random moments: before the window exists, while it is built, once it is shown.
for signal in TERM INT; do
    for _ in $(seq "${REDOZU_QUIT_SIGNAL_RUNS:-20}"); do
        launch
        wait_for 60 catches_termination_signals "$pid" || fail "the program never began to catch SIGINT and SIGTERM"
        delay=$((RANDOM % 3001))
        sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
        kill "-$signal" "$pid" 2>/dev/null || true
        sent=$(now_ms)
        expect_clean_exit "$pid" "SIG$signal sent ${delay} ms after the program began to catch it"
        exit_ms=$(($(now_ms) - sent))
        [ "$exit_ms" -le "$slowest_exit_ms" ] || slowest_exit_ms=$exit_ms
    done
done
echo "quit: SIGTERM and SIGINT at random moments each ended the program; slowest exit ${slowest_exit_ms} ms"

# Closing only hides the window; the tray menu brings it back and its Quit ends the program.
launch
wait_for 60 dashboard_window || fail "no dashboard window was shown"
command_to_program close-window
kill -0 "$pid" 2>/dev/null || fail "closing the window ended the program"
command_to_program tray-open
dashboard_window >/dev/null || fail "the tray menu did not show the window again"
command_to_program tray-quit
expect_clean_exit "$pid" "the tray menu's Quit"

launch
wait_for 60 dashboard_window || fail "no dashboard window was shown"
command_to_program popover-quit
expect_clean_exit "$pid" "the popover's Quit"

launch
wait_for 60 dashboard_window || fail "no dashboard window was shown"
command_to_program window-quit
expect_clean_exit "$pid" "the window's Quit shortcut"

launch
wait_for 60 dashboard_window || fail "no dashboard window was shown"
command_to_program confirm
command_to_program tray-quit
expect_clean_exit "$pid" "the tray menu's Quit with a confirmation open"

launch
wait_for 60 dashboard_window || fail "no dashboard window was shown"
command_to_program confirm
kill -TERM "$pid"
expect_clean_exit "$pid" "SIGTERM with a confirmation open"

# Quit while a clean moves a fixture cache folder to the Trash: the clean is asked to stop, its
# result and history entry are written, then the program ends. Every folder is in its place or in
# the Trash, the history holds the clean, and no record of an unfinished clean is left behind.
cache="$HOME/.cache"
trash_files="$HOME/.local/share/Trash/files"
mkdir -p "$cache"/app{0..1499}
for folder in "$cache"/app*; do printf '%8192s' '' >"$folder/data.bin"; done  # real blocks: never "empty"
find "$cache"/app* -exec touch -d "@$(($(date +%s) - 400000))" {} +
mkdir -p "$HOME/.config/Redozu"
printf '[General]\nredozu.macOnboardingCompleted.v1=true\n' >"$HOME/.config/Redozu/Redozu.conf"
launch REDOZU_TEST_FIXTURE_HOME="$HOME"
wait_for 60 dashboard_window || fail "no dashboard window was shown"
command_to_program clean
first_move() { [ -n "$(ls -A "$trash_files" 2>/dev/null)" ]; }
wait_for 120 first_move || fail "the clean moved nothing"
sent=$(now_ms)
command_to_program tray-quit
expect_clean_exit "$pid" "the tray menu's Quit during a clean"
exit_ms=$(($(now_ms) - sent))
moved=0
for index in $(seq 0 1499); do
    in_place=0 trashed=0
    [ -e "$cache/app$index/data.bin" ] && in_place=1
    [ -e "$trash_files/app$index/data.bin" ] && trashed=1
    [ $((in_place + trashed)) -eq 1 ] || fail "app$index is in neither or both places"
    moved=$((moved + trashed))
done
history="$HOME/.local/share/Redozu/cleanup-audit-log.json"
grep -q '"clean"' "$history" || fail "the stopped clean has no history entry"
if ls "$HOME/.local/share/Redozu" | grep -q 'journal'; then
    fail "the clean's record was left as if it never finished"
fi
echo "quit: during a clean ($moved of 1500 folders had moved) the program ended ${exit_ms} ms after the Quit"

# Started again, before any scan: Cleanup Review holds the history card with the Restore Center
# one click away, listing what the stopped clean moved, beside the scan's empty state.
launch
wait_for 60 dashboard_window || fail "no dashboard window was shown after the restart"
review="$(REDOZU_TEST_COMMAND=cleanup-review timeout 150 "$program" 2>>"$smoke_log" || true)"
case "$review" in
    "history=shown restore-rows="[1-9]*" empty-state=beside notice=none") ;;
    *) fail "after the restart Cleanup Review showed '$review'" ;;
esac
if [ -n "${REDOZU_QUIT_SCREENSHOT:-}" ]; then
    import -window root "$REDOZU_QUIT_SCREENSHOT" || true
fi
command_to_program tray-quit
expect_clean_exit "$pid" "the tray menu's Quit after the restart"
echo "quit: after the restart Cleanup Review showed $review"

# A listener of the user's own on redozu.socket that accepts and never answers (a hung program that
# is not the instance): the launch takes the instance lock and the socket without asking it, so its
# window shows without a wait, and a second launch a second later hands over to the first. The
# listener counts the connections it meets; it must meet none.
runtime="$SMOKE_FIXTURE/runtime-silent"
mkdir -p "$runtime"
chmod 700 "$runtime"
python3 -u -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
print("listening")
while True:
    connection, _ = server.accept()
    print("connection")
' "$runtime/redozu.socket" >"$runtime.log" 2>&1 &
desktop_pids+=($!)
wait_for 30 grep -q listening "$runtime.log" || fail "the silent listener did not start: $(cat "$runtime.log")"
started=$(now_ms)
launch XDG_RUNTIME_DIR="$runtime"
first_pid=$pid
first_log=$smoke_log
wait_for 60 dashboard_window || fail "with a silent listener on the socket no window was shown"
window_ms=$(($(now_ms) - started))
sleep 1
launch XDG_RUNTIME_DIR="$runtime"
expect_clean_exit "$pid" "a second launch while the first runs"
pid=$first_pid
smoke_log=$first_log
kill -0 "$pid" 2>/dev/null || fail "the first instance ended when the second launched"
! grep -q connection "$runtime.log" || fail "the silent listener was asked: $(grep -c connection "$runtime.log") connections"
kill -TERM "$pid"
expect_clean_exit "$pid" "SIGTERM with a silent listener passed over"
echo "quit: a silent listener on the socket was passed over unasked; the window showed ${window_ms} ms after the launch (poll 100 ms) and a second launch found the first"

# Another user's process listens on redozu.socket and answers "ok" to everyone: in a runtime folder
# everyone can write to (1777), and (as root only) in a private runtime folder it was let into.
# Either way the launch neither believes it nor leaves: it runs (in the private folder it holds the
# instance lock, so it asks the listener nothing and takes the socket), and says why it passed a
# shared folder over.
other_uid=$(id -u)
[ "$other_uid" -ne 0 ] || other_uid=65534
for runtime_mode in 1777 700; do
    [ "$runtime_mode" = 1777 ] || [ "$other_uid" != "$(id -u)" ] || continue
    runtime="$SMOKE_FIXTURE/runtime-$runtime_mode"
    mkdir -p "$runtime"
    chmod "$runtime_mode" "$runtime"
    "$REDOZU_FOREIGN_SOCKET_PEER" listen "$runtime/redozu.socket" "$other_uid" >"$runtime.log" 2>&1 &
    desktop_pids+=($!)
    wait_for 30 grep -q listening "$runtime.log" || fail "the other user's listener did not start: $(cat "$runtime.log")"
    launch XDG_RUNTIME_DIR="$runtime"
    wait_for 60 dashboard_window || fail "with another user's listener in a $runtime_mode runtime folder no window was shown"
    if [ "$runtime_mode" = 1777 ]; then
        grep -q "XDG_RUNTIME_DIR ($runtime) is open to other users" "$smoke_log" ||
            fail "the shared runtime folder was not reported"
    else
        answer="$(XDG_RUNTIME_DIR="$runtime" REDOZU_TEST_COMMAND=tray-open timeout 150 "$program" 2>>"$smoke_log" || true)"
        [ "$answer" = "done" ] || fail "with another user's listener replaced, the instance answered '$answer'"
    fi
    kill -TERM "$pid"
    expect_clean_exit "$pid" "SIGTERM with another user's listener in a $runtime_mode runtime folder"
done
echo "quit: another user's listener at the socket was not believed; the program ran and said why"

# No runtime folder, and the private fallback folder is open to everyone: refused, and the
# program runs all the same (a later launch cannot find it).
squatted="$TMPDIR/redozu-$(id -u)"
mkdir -p "$squatted"
chmod 777 "$squatted"
launch -u XDG_RUNTIME_DIR
wait_for 60 dashboard_window || fail "with a squatted socket folder no window was shown"
grep -q "single-instance socket" "$smoke_log" || fail "the refused socket folder was not reported"
kill -TERM "$pid"
expect_clean_exit "$pid" "SIGTERM with a squatted socket folder"

# A FIFO in place of the settings file and of a string table: read neither (a plain open would
# block), start with the defaults, say so, and leave both FIFOs as they were.
settings="$HOME/.config/Redozu/Redozu.conf"
mkdir -p "$(dirname "$settings")"
rm -f "$settings"
mkfifo "$settings"
resources="$SMOKE_FIXTURE/resources"
mkdir -p "$resources"
cp -r "$(dirname "$0")"/../../Resources/*.lproj "$resources/"
rm -f "$resources/en.lproj/Localizable.strings"
mkfifo "$resources/en.lproj/Localizable.strings"
launch REDOZU_RESOURCE_DIR="$resources"
wait_for 60 dashboard_window || fail "with FIFOs in place of stored files no window was shown"
grep -q "is not a regular file" "$smoke_log" || fail "the settings FIFO was not reported"
kill -TERM "$pid"
expect_clean_exit "$pid" "SIGTERM with FIFOs in place of stored files"
[ -p "$settings" ] && [ -p "$resources/en.lproj/Localizable.strings" ] || fail "a FIFO was replaced"
echo "quit: FIFOs at the settings file and a string table: started with the defaults"

no_sanitizer_reports "${logs[@]}"
echo "quit: every quit path ended the program with status 0"
