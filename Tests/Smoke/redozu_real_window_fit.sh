#!/usr/bin/env bash
# The fit check in the real window, where xcb fonts and the window manager's geometry decide what
# a person reads (the offscreen tour can look whole where the window is cut). On a virtual
# display with a window manager (openbox), a tray host (trayer) and a session bus of its own,
# over a fixture home holding cleanup candidates, large files, duplicates, installers and a name
# with a right-to-left override: for every language and text size the program starts once (after
# the first, with the first's history: those pages are checked at 1240x820 before any scan), scans
# the home for cleanup candidates and runs the insight scan, and at 1240x820 and at the window's
# least size opens Cleanup Review (also with "Categories, Access, and Export" open beside the
# list, and with "Scan Settings" open in its detail column), the Restore Center (the first start cleans, so there is
# history), Large Files, Downloads, Duplicates, Installer Review, System Pulse and Settings and runs
# the fit check on the whole window, the sidebar with it, and on the tray's status popover: at
# 1240x820 every section must show whole, and wherever the column cannot hold them all its scroll
# bar must show and no section may lie under the trust card. At both sizes each insight list
# (Large Files, Downloads, Duplicates, Installer Review) must also show at least three rows whole
# in its view, as the program's "rows" hook counts them: the fixture gives every list more, names
# of 251 and 255 bytes among them, and a duplicate group's header counts as a row. Every line the
# check reports is printed; any line fails the test.
# The program's test hooks (REDOZU_TEST_HOOKS=1) open the pages the way the sidebar does and
# answer once a scan is listed or a check is done: every wait ends on an answer, none on a timer.
# Usage: redozu_real_window_fit.sh <path to Redozu>. REDOZU_FIT_LANGUAGES and
# REDOZU_FIT_TEXT_SCALES narrow the runs (default: all eight languages; standard, large, the
# program's default, and extraLarge);
# REDOZU_FIT_FINDINGS names a file every reported line is appended to; REDOZU_FIT_SHOTS names a
# folder that receives a picture of the window for each page in REDOZU_FIT_SHOT_PAGES (default
# duplicates security restoreCenter; the popover's is of the whole screen, where it opens by the
# tray) at each size of REDOZU_FIT_SHOT_SIZE (default 1240x820) and each text size of
# REDOZU_FIT_SHOT_TEXT_SCALES (default standard), in each language of REDOZU_FIT_SHOT_LANGUAGES
# (default fr de zh-Hans), named <language>-<text size>-<size>-<page>.png.
# In the languages of REDOZU_FIT_SWITCH_LANGUAGES (default fr de), the run at standard text then
# switches to extra-large text while the program runs, as Settings does, and checks the pages at
# the least size again: they must lay out as a start at that size does. Its pictures are named
# <language>-switched-extraLarge-<size>-<page>.png.
set -euo pipefail
program="$1"
# shellcheck source=smoke_support.sh
source "$(dirname "$0")/smoke_support.sh"
SMOKE_SCREEN="${SMOKE_SCREEN:-1600x1000}"
smoke_enter_display REDOZU_FIT_INNER "$0" "$program" desktop

start_desktop
pid=""
trap '[ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null; stop_desktop' EXIT

languages=(${REDOZU_FIT_LANGUAGES:-en ko ja zh-Hans zh-Hant es fr de})
scales=(${REDOZU_FIT_TEXT_SCALES:-standard large extraLarge})
shot_languages=" ${REDOZU_FIT_SHOT_LANGUAGES:-fr de zh-Hans} "
shot_pages=(${REDOZU_FIT_SHOT_PAGES:-duplicates security restoreCenter})
shot_scales=" ${REDOZU_FIT_SHOT_TEXT_SCALES:-standard} "
shot_sizes=(${REDOZU_FIT_SHOT_SIZE:-1240x820})
switch_languages=" ${REDOZU_FIT_SWITCH_LANGUAGES-fr de} "
pages="cleanup,cleanupEvidence,cleanupSettings,restoreCenter,largeFiles,downloads,duplicates,security,system,settings,popover"
default_size=1240x820

# A name of <bytes> bytes: <stem> repeated, joined by hyphens, then <extension> (ASCII only).
name_of_bytes() {  # stem, extension, bytes
    local name="$1"
    while [ $((${#name} + ${#2})) -lt "$3" ]; do name+="-$1"; done
    printf '%s%s' "${name:0:$(($3 - ${#2}))}" "$2"
}

# Cache folders old enough to be proposed for cleanup, one of them with a long name and one with
# a right-to-left override. Allocated, not written: the scan counts allocated blocks.
seed_cleanup_candidates() {
    local relative old
    old="$(($(date +%s) - 40 * 86400))"
    for relative in thumbnails mozilla pip/http yarn JetBrains org.gnome.TextEditor.spelling-dictionary \
        $'invoice\u202Efdp.exe' ../.npm/_cacache/content-v2 ../.cargo/registry/cache/index \
        "$(name_of_bytes org.example.Photo-Library-thumbnails "" 255)"; do
        mkdir -p "$HOME/.cache/$relative"
        fallocate -l 3M "$HOME/.cache/$relative/data.bin"
        touch -d "@$old" "$HOME/.cache/$relative/data.bin" "$HOME/.cache/$relative"
    done
}

# What the insight pages list: large files, duplicates (fallocated files read alike, as zeros),
# installers, old downloads and a file whose name hides its real extension.
seed_insight_files() {
    local old name
    old="$(($(date +%s) - 90 * 86400))"
    mkdir -p "$HOME"/{Downloads,Documents,Videos,Desktop,Pictures,Music}
    for name in "screen-recording-2024-quarterly-product-review-final-cut.mov" \
        "backup-2023-12-full-system-image-before-upgrade.img" "数据集-训练样本-第三版-完整导出.tar"; do
        fallocate -l 110M "$HOME/Videos/$name"
    done
    fallocate -l 24M "$HOME/Documents/meeting-notes-archive-with-attachments.zip"
    fallocate -l 24M "$HOME/Downloads/meeting-notes-archive-with-attachments (1).zip"
    fallocate -l 12M "$HOME/Pictures/IMG_2041.heic"
    fallocate -l 12M "$HOME/Desktop/IMG_2041 copy.heic"
    for name in "vendor-toolkit-installer-amd64-v12.4.1.deb" "image-viewer-portable-x86_64.AppImage" \
        "setup-drivers-printer-scanner-combo.run" "install-development-environment.sh" \
        "ubuntu-24.04-desktop-amd64.iso" $'photo\u202Egpj.sh' "keygen-patcher-crack.zip"; do
        printf '#!/bin/sh\nexit 0\n' >"$HOME/Downloads/$name"
    done
    for name in "旅行照片合集-2023年夏天-高清原图.zip" "quarterly-report-final-v3-reviewed.pdf"; do
        head -c 65536 /dev/zero >"$HOME/Downloads/$name"
    done
    # Names as long as a file system allows, and a duplicate pair whose name is how a person
    # tells the copies apart.
    printf '#!/bin/sh\nexit 0\n' >"$HOME/Downloads/$(name_of_bytes installer-for-the-extremely-long-named-application .deb 255)"
    head -c 70000 /dev/zero >"$HOME/Downloads/$(name_of_bytes quarterly-statement-archive_2026_complete .pdf 255)"
    name="$(name_of_bytes Sicherungskopie-der-Familienfotos-aus-dem-Sommerurlaub .zip 251)"
    fallocate -l 18M "$HOME/Documents/$name"
    fallocate -l 18M "$HOME/Pictures/$name"
    find "$HOME/Downloads" "$HOME/Documents" "$HOME/Videos" "$HOME/Pictures" "$HOME/Desktop" -type f \
        -exec touch -d "@$old" {} +
    # A download changed an hour ago: the scan holds it back and says why.
    head -c 2000 /dev/zero >"$HOME/Downloads/draft-changed-an-hour-ago.pdf"
    touch -d "@$(($(date +%s) - 3600))" "$HOME/Downloads/draft-changed-an-hour-ago.pdf"
    # A French desktop names its downloads folder in French, and the pages name it as it is.
    cp -a "$HOME/Downloads" "$HOME/Téléchargements"
}

write_preferences() {  # language, text size
    mkdir -p "$HOME/.config/Redozu"
    printf '[General]\nredozu.macOnboardingCompleted.v1=true\nredozu.language=%s\nredozu.textScale=%s\n' \
        "$1" "$2" >"$HOME/.config/Redozu/Redozu.conf"
    local downloads=Downloads
    [ "$1" != fr ] || downloads=Téléchargements
    printf 'XDG_DOWNLOAD_DIR="$HOME/%s"\n' "$downloads" >"$HOME/.config/user-dirs.dirs"
}

# The running program's answer to a test command.
hook() {
    REDOZU_TEST_COMMAND="$1" timeout 150 "$program" 2>>"$smoke_log" || true
}

expect_done() {  # command, what it was for
    local answer
    answer="$(hook "$1")"
    [ "$answer" = done ] || fail "$2: the program answered \"$answer\" to \"$1\""
}

window_size() { xwininfo -id "$window" | awk '/^ +Width:/ {w=$2} /^ +Height:/ {h=$2} END {print w "x" h}'; }

# The least size the program asks the window manager for, as <width>x<height>.
least_size() {
    xprop -id "$window" WM_NORMAL_HINTS | awk '/program specified minimum size/ {print $5 "x" $7; exit}'
}

resize_to() {
    wmctrl -i -r "$window" -e "0,-1,-1,${1%x*},${1#*x}"
    resized() { [ "$(window_size)" = "$1" ]; }
    wait_for 60 resized "$1" || fail "the window manager never gave the window $1 (it is $(window_size))"
}

start_program() {
    : >"$smoke_log"
    env REDOZU_TEST_HOOKS=1 REDOZU_TEST_FIXTURE_HOME="$HOME" "$program" >>"$smoke_log" 2>&1 &
    pid=$!
    # The program names its window once it listens; asking is quicker than searching the display.
    window_named() { window="$(hook window)"; [[ "$window" == 0x* ]] || ! kill -0 "$pid" 2>/dev/null; }
    wait_for 60 window_named || fail "the program never named its window ($window)"
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window was shown"
    viewable() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
    wait_for 60 viewable || fail "the window $window was never shown"
}

stop_program() {
    kill -TERM "$pid"
    expect_clean_exit "$pid" "SIGTERM"
    pid=""
    no_sanitizer_reports "$smoke_log"
}

problems=()
report_problem() {  # the line
    problems+=("$1")
    echo "fit: $1" >&2
    [ -z "${REDOZU_FIT_FINDINGS:-}" ] || echo "$1" >>"$REDOZU_FIT_FINDINGS"
}

check_fit() {  # size, what runs
    local answer line
    answer="$(hook "fit $1 $pages")"
    [ "$answer" != done ] || return 0
    [[ "$answer" != size* && "$answer" != no-answer && -n "$answer" ]] ||
        fail "$2 at $1: the program answered \"$answer\" to the fit check"
    while IFS= read -r line; do
        report_problem "$2 $1 $line"
    done < <(tr '\t' '\n' <<<"$answer")
}

# Each insight list's rows whole in its view, at least three.
least_rows=3
list_pages=(largeFiles downloads duplicates security)
check_rows() {  # size, what runs
    local page answer count list whole
    for page in "${list_pages[@]}"; do
        expect_done "open $page" "opening $page to count its rows"
        answer="$(hook rows)"
        count=0
        for list in $answer; do
            [[ "$list" == *=* ]] || continue
            whole="${list#*=}"
            count=$((count + 1))
            [ "$whole" -ge "$least_rows" ] ||
                report_problem "$2 $1 $page: ${list%%=*} shows $whole rows whole, fewer than $least_rows"
        done
        [ "$count" -gt 0 ] || fail "$2 at $1: $page shows no list (the program answered \"$answer\" to \"rows\")"
    done
}

take_shots() {  # language, text size
    local page size shown
    mkdir -p "$REDOZU_FIT_SHOTS"
    for size in "${shot_sizes[@]}"; do
        resize_to "$size"
        for page in "${shot_pages[@]}"; do
            expect_done "open $page" "opening $page for its picture"
            shown="$window"
            [ "$page" != popover ] || shown=root
            import -window "$shown" "$REDOZU_FIT_SHOTS/$1-$2-$size-$page.png"
        done
    done
}

seed_cleanup_candidates
seed_insight_files
cleaned=0
for language in "${languages[@]}"; do
    for scale in "${scales[@]}"; do
        run="$language $scale"
        write_preferences "$language" "$scale"
        start_program
        if [ "$cleaned" = 1 ]; then
            # A start with history and no scan yet: the pages as a person meets them after a restart.
            resize_to "$default_size"
            check_fit "$default_size" "$run (restarted, before a scan)"
        fi
        if [ "$cleaned" = 0 ]; then
            # History for the Restore Center: everything proposed goes to the (fixture) Trash,
            # then the caches come back so the next scans list candidates again.
            expect_done clean "$run: cleaning"
            [ "$(hook scan-cleanup)" != no-answer ] || fail "$run: no answer after the clean"
            seed_cleanup_candidates
            cleaned=1
        fi
        expect_done scan-cleanup "$run: the cleanup scan"
        expect_done scan-insights "$run: the insight scan"
        least="$(least_size)"
        [ -n "$least" ] || fail "$run: the window states no least size"
        for size in "$default_size" "$least"; do
            resize_to "$size"
            check_fit "$size" "$run"
            check_rows "$size" "$run"
        done
        if [ -n "${REDOZU_FIT_SHOTS:-}" ] && [[ "$shot_scales" == *" $scale "* && "$shot_languages" == *" $language "* ]]; then
            take_shots "$language" "$scale"
        fi
        if [ "$scale" = standard ] && [[ "$switch_languages" == *" $language "* ]]; then
            expect_done "text-scale extraLarge" "$run: switching to extra-large text"
            resize_to "$least"
            check_fit "$least" "$language switched to extraLarge"
            check_rows "$least" "$language switched to extraLarge"
            if [ -n "${REDOZU_FIT_SHOTS:-}" ] && [[ "$shot_languages" == *" $language "* ]]; then
                take_shots "$language" switched-extraLarge
            fi
        fi
        stop_program
        echo "fit: $run checked at $default_size and $least"
    done
done
[ ${#problems[@]} -eq 0 ] || fail "${#problems[@]} lines do not fit in the real window (listed above)"
echo "fit: every page fits in the real window in every language and text size checked"
