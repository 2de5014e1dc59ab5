#!/usr/bin/env bash
# The real Redozu window survives being maximized and restored on every page, on a virtual display
# with a window manager (openbox), a tray host (trayer), a session bus of its own and a fixture
# home holding what the insight pages list (large files, old downloads, installers, duplicates):
# in Simplified Chinese at large text, the keyboard opens Large Files and starts its insight scan;
# once the scan has finished the window is maximized and restored five times; then every other
# sidebar page is opened and maximized and restored once. After each change of size the program
# must still be running and after each round it must still answer; at the end SIGTERM ends it
# with status 0 and no sanitizer report.
# The window is driven with keys (Tab, Space) and the window manager (wmctrl); the program's test
# hooks (REDOZU_TEST_HOOKS=1) only report what a script cannot see: the page shown, the insight
# scan's phase and which control has the keyboard focus. Every wait ends as soon as the awaited
# state is reached.
# Usage: redozu_resize_test.sh <path to Redozu> (REDOZU_RESIZE_LANGUAGE, default zh-Hans;
# REDOZU_RESIZE_TEXT_SCALE, default large; REDOZU_RESIZE_MAXIMIZED_FIRST=1 maximizes the window
# before Large Files is opened; REDOZU_RESIZE_CROWDED=<entries> adds about that many small files and
# caches, more in a folder than the insight scan visits, and folders only their owner may read,
# which a run as an unprivileged user cannot open; SMOKE_SCREEN, the display's size; REDOZU_RESIZE_SHOTS, a folder
# that receives a picture of the screen after each step).
set -euo pipefail
program="$1"
# shellcheck source=smoke_support.sh
source "$(dirname "$0")/smoke_support.sh"
smoke_enter_display REDOZU_RESIZE_INNER "$0" "$program" desktop

start_desktop
locked=()
# The locked folders open again, so the fixture can be removed by whoever made it.
trap 'stop_desktop; [ ${#locked[@]} -eq 0 ] || chmod 700 "${locked[@]}"' EXIT

# What the insight scan lists. Sizes are allocated blocks (fallocate), the scan measures those;
# the duplicates are alike because fallocated files read as zeros.
make_fixture_home() {
    local old
    old="$(($(date +%s) - 90 * 86400))"
    mkdir -p "$HOME"/{Downloads,Documents,Videos,Desktop,Pictures,Music} "$HOME/.config/Redozu"
    local large
    for large in "screen-recording-2024-quarterly-product-review-final-cut.mov" \
        "backup-2023-12-full-system-image-before-upgrade.img" "数据集-训练样本-第三版-完整导出.tar"; do
        fallocate -l 110M "$HOME/Videos/$large"
    done
    fallocate -l 24M "$HOME/Documents/meeting-notes-archive-with-attachments.zip"
    fallocate -l 24M "$HOME/Downloads/meeting-notes-archive-with-attachments (1).zip"
    for installer in "vendor-toolkit-installer-amd64-v12.4.1.deb" "image-viewer-portable-x86_64.AppImage" \
        "setup-drivers-printer-scanner-combo.run" "install-development-environment.sh"; do
        printf '#!/bin/sh\nexit 0\n' >"$HOME/Downloads/$installer"
    done
    for download in "旅行照片合集-2023年夏天-高清原图.zip" "quarterly-report-final-v3-reviewed.pdf"; do
        head -c 65536 /dev/zero >"$HOME/Downloads/$download"
    done
    find "$HOME/Downloads" "$HOME/Documents" "$HOME/Videos" -type f -exec touch -d "@$old" {} +
    printf '[General]\nredozu.macOnboardingCompleted.v1=true\nredozu.language=%s\nredozu.textScale=%s\n' \
        "${REDOZU_RESIZE_LANGUAGE:-zh-Hans}" "${REDOZU_RESIZE_TEXT_SCALE:-large}" >"$HOME/.config/Redozu/Redozu.conf"
}

# A home as crowded as a long-used one: its report is cut short and lists folders it could not read.
crowd_fixture_home() {
    local entries="$1" per_folder=9000 folder index
    for ((index = 0; index * per_folder < entries / 2; index++)); do
        folder="$HOME/${crowd_roots[index % ${#crowd_roots[@]}]}/archive-$index"
        mkdir -p "$folder"
        (cd "$folder" && seq -f 'note-%g.txt' 1 "$per_folder" | xargs touch)
    done
    for ((index = 0; index * 20 < entries / 2; index++)); do
        folder="$HOME/.cache/application-$((index % 400))/cache-$index"
        mkdir -p "$folder"
        (cd "$folder" && seq -f 'entry-%g' 1 20 | xargs touch)
    done
    for index in $(seq 12); do
        folder="$HOME/${crowd_roots[index % ${#crowd_roots[@]}]}/private-$index-$(printf 'x%.0s' $(seq 40))/inner"
        mkdir -p "$folder"
        touch "$folder/secret"
        locked+=("$(dirname "$folder")")
        chmod 000 "${locked[-1]}"
    done
}
crowd_roots=(Documents Downloads Pictures Desktop .local/share/containers .config)

# The running program's answer to "status": "section=… insights=… focus=…".
program_status() {
    REDOZU_TEST_COMMAND=status timeout 150 "$program" 2>>"$smoke_log" || true
}

# Fails unless the program is alive and its event loop answers.
expect_alive() {
    kill -0 "$pid" 2>/dev/null || fail "the program ended $1"
    [[ "$(program_status)" == section=* ]] || fail "the program stopped answering $1"
}

status_field() {  # field name, then a status line
    local field
    for field in $2; do
        [[ "$field" == "$1="* ]] && echo "${field#*=}"
    done
    return 0
}

# Presses keys until the keyboard focus is on $1 (a status focus value), at most $2 presses of $3.
focus_by_keys() {
    local target="$1" limit="$2" key="$3" status visited=()
    for _ in $(seq "$limit"); do
        status="$(program_status)"
        [ "$(status_field focus "$status")" = "$target" ] && return 0
        visited+=("$(status_field focus "$status")")
        xdotool key "$key"
    done
    fail "the keyboard focus never reached $target (${visited[*]}; $status)"
}

sidebar=(dashboard cleanup reviewEvidence heatmap largeFiles downloads duplicates security system cpuAnalysis
    memoryAnalysis settings)

sidebar_index() {
    local index
    for index in "${!sidebar[@]}"; do
        [ "${sidebar[$index]}" = "$1" ] && echo "$index" && return 0
    done
    echo -1
}

# Opens a sidebar page as a keyboard user would: Tab into the sidebar, Tab or Shift+Tab to the
# page's row, Space.
open_page() {
    local section="$1" focus steps key
    focus="$(status_field focus "$(program_status)")"
    if [[ "$focus" != sidebar:* ]]; then
        focus_by_keys "sidebar:$(status_field section "$(program_status)")" 80 Tab
        focus="sidebar:$(status_field section "$(program_status)")"
    fi
    steps=$(($(sidebar_index "$section") - $(sidebar_index "${focus#sidebar:}")))
    key=Tab
    if [ "$steps" -lt 0 ]; then
        key=shift+Tab
        steps=$((-steps))
    fi
    [ "$steps" -eq 0 ] || xdotool key --repeat "$steps" --delay 30 "$key"
    focus_by_keys "sidebar:$section" 3 "$key"
    xdotool key space
    page_shown() { [ "$(status_field section "$(program_status)")" = "$section" ]; }
    wait_for 60 page_shown || fail "Space on the $section row did not open it"
}

snapshot() {
    [ -z "${REDOZU_RESIZE_SHOTS:-}" ] || import -window root "$REDOZU_RESIZE_SHOTS/$1.png" 2>/dev/null || true
}

window_width() { xwininfo -id "$window" | awk '/^ +Width:/ {print $2}'; }
screen_width() { xwininfo -root | awk '/^ +Width:/ {print $2}'; }

# Maximizes or restores the window and waits until the window manager has given it its new size.
toggle_maximized() {
    local before="$1" after
    wmctrl -i -r "$window" -b toggle,maximized_vert,maximized_horz
    resized() { after="$(window_width)"; [ -n "$after" ] && [ "$after" != "$before" ]; }
    wait_for 60 resized || fail "the window manager never changed the window's size ($2)"
}

maximize_and_restore() {  # times, what is shown
    local times="$1" restored
    restored="$(window_width)"
    for round in $(seq "$times"); do
        toggle_maximized "$restored" "maximizing on $2"
        kill -0 "$pid" 2>/dev/null || fail "the program ended maximized on $2 (round $round)"
        snapshot "$2-maximized-$round"
        toggle_maximized "$(window_width)" "restoring on $2"
        expect_alive "restored on $2 (round $round)"
        snapshot "$2-restored-$round"
    done
}

make_fixture_home
[ -z "${REDOZU_RESIZE_CROWDED:-}" ] || crowd_fixture_home "$REDOZU_RESIZE_CROWDED"
env REDOZU_TEST_HOOKS=1 "$program" >"$smoke_log" 2>&1 &
pid=$!
# Also ends the wait when the program has ended: looking for the window takes a while on a
# loaded machine, and a program that died at start must fail at once.
window_or_ended() { dashboard_window || ! kill -0 "$pid" 2>/dev/null; }
wait_for 60 window_or_ended || fail "no dashboard window was shown"
window="$(dashboard_window)" || fail "the program ended before its window was shown"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"

if [ "${REDOZU_RESIZE_MAXIMIZED_FIRST:-0}" = 1 ]; then
    toggle_maximized "$(window_width)" "the dashboard"
    expect_alive "maximized before Large Files opened"
fi
open_page largeFiles
expect_alive "on opening Large Files"
# Before any scan the page is an empty-state card whose one button starts the insight scan.
focus_by_keys emptyStatePrimary 40 Tab
xdotool key space
scan_finished() { [[ "$(status_field insights "$(program_status)")" =~ ^(ready|finished)$ ]]; }
wait_for 120 scan_finished || fail "the insight scan never finished ($(program_status))"
if [ "${REDOZU_RESIZE_MAXIMIZED_FIRST:-0}" = 1 ]; then
    toggle_maximized "$(window_width)" "restoring on Large Files"
    expect_alive "restored on Large Files"
fi
maximize_and_restore 5 largeFiles
echo "resize: Large Files after an insight scan survived five maximize and restore rounds"

for section in "${sidebar[@]}"; do
    [ "$section" != largeFiles ] || continue
    open_page "$section"
    maximize_and_restore 1 "$section"
done
echo "resize: every other page survived a maximize and restore round"

kill -TERM "$pid"
expect_clean_exit "$pid" "SIGTERM"
no_sanitizer_reports "$smoke_log"
echo "resize: the window stayed alive through every step and ended cleanly"
