#!/usr/bin/env bash
# Ends a private desktop session that a test, a smoke script or a benchmark made in <folder> (its
# runtime folder, fixture home, temporary folder, bus and display all live there), and removes the
# folder:
# 1. every process started on its behalf ends: the given process ids and their descendants, and
#    every process whose XDG_RUNTIME_DIR or TMPDIR lies inside <folder>, which is how the services
#    a private bus activated (xdg-desktop-portal, xdg-document-portal, xdg-permission-store and
#    any other) are found once their bus is gone. SIGTERM first, SIGKILL for what is left after
#    about five seconds;
# 2. every mount inside <folder> is unmounted (the document portal's FUSE file system at
#    $XDG_RUNTIME_DIR/doc);
# 3. the folder is removed.
# Processes of other runs (another folder) and this script's own ancestors are never touched.
# What cannot be ended or unmounted is reported on stderr; the exit status is 0 all the same, so a
# clean-up never fails a test for something it did not make.
#
# With --check it ends and removes nothing: it lists what is still running or mounted inside
# <folder> and fails when there is anything (scripts/test checks the whole suite's folder so).
# Usage: end_private_session.sh [--check] <folder> [pid...]
set -u
# The script must not look like a process of the session it ends: its caller (a benchmark) may
# carry the session's folders, and the subshells below would inherit them.
if [ -n "${XDG_RUNTIME_DIR+set}${TMPDIR+set}" ]; then
    exec env -u XDG_RUNTIME_DIR -u TMPDIR bash "$0" "$@"
fi
check=0
if [ "${1:-}" = --check ]; then
    check=1
    shift
fi
[ $# -ge 1 ] && [ -n "$1" ] || { echo "usage: $0 [--check] <folder> [pid...]" >&2; exit 2; }
folder="$(realpath -m -- "$1")"
shift
[ "$folder" != / ] || { echo "end_private_session: refusing to sweep /" >&2; exit 2; }

# Reads /proc/<pid>/stat of process $1 into `state` and `ppid` (the name field may hold spaces and
# parentheses, so the fields are taken after its last ") ").
read_stat() {
    local line rest
    IFS= read -r line 2>/dev/null <"/proc/$1/stat" || return 1
    rest="${line##*) }"
    state="${rest%% *}"
    rest="${rest#* }"
    ppid="${rest%% *}"
}

# This script and every process it runs under (a benchmark may itself carry the session's
# variables) are never ended.
declare -A spared=()
pid=$$
while [ -n "$pid" ] && [ "$pid" -gt 1 ] && read_stat "$pid"; do
    spared[$pid]=1
    pid="$ppid"
done

# The processes whose runtime or temporary folder lies inside ours, in one pass over every
# environment.
folder_pattern="$(printf '%s' "$folder" | sed 's/[][\.*^$]/\\&/g')"
processes_in_session() {
    grep -lsz -e "^\(XDG_RUNTIME_DIR\|TMPDIR\)=$folder_pattern\(/.*\)\?\$" /proc/[0-9]*/environ |
        sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}

# The processes of the session still alive (zombies wait for their parent and count as ended).
session_processes() {
    local -A parent=() status=() chosen=()
    local entry process changed
    for entry in /proc/[0-9]*; do
        process="${entry#/proc/}"
        read_stat "$process" || continue
        parent[$process]="$ppid"
        status[$process]="$state"
    done
    for process in "$@" $(processes_in_session); do
        [ -n "${parent[$process]:-}" ] && chosen[$process]=1
    done
    changed=1
    while [ "$changed" -eq 1 ]; do  # and their descendants
        changed=0
        for process in "${!parent[@]}"; do
            if [ -z "${chosen[$process]:-}" ] && [ -n "${chosen[${parent[$process]}]:-}" ]; then
                chosen[$process]=1
                changed=1
            fi
        done
    done
    for process in "${!chosen[@]}"; do
        [ -z "${spared[$process]:-}" ] && [ "${status[$process]}" != Z ] && echo "$process"
    done
}

still_running() {  # sets `alive` to the processes among the arguments that have not ended
    local process
    alive=()
    for process in "$@"; do
        read_stat "$process" && [ "$state" != Z ] && alive+=("$process")
    done
}

# Mount points inside the folder, deepest first (mountinfo writes a space as \040).
mounts_inside() {
    awk -v root="$folder" '{
            point = $5; gsub(/\\040/, " ", point)
            if (point == root || index(point, root "/") == 1) print length(point) "\t" point "\t" $(NF - 2)
        }' /proc/self/mountinfo | sort -rn | cut -f2-
}

if [ "$check" -eq 1 ]; then
    found=0
    for process in $(session_processes "$@"); do
        echo "end_private_session: still running: $process $(tr '\0' ' ' 2>/dev/null <"/proc/$process/cmdline")" >&2
        found=1
    done
    while IFS=$'\t' read -r point type; do
        echo "end_private_session: still mounted: $point ($type)" >&2
        found=1
    done < <(mounts_inside)
    [ "$found" -eq 0 ] && echo "end_private_session: nothing is left running or mounted in $folder"
    exit "$found"
fi

# SIGTERM, then SIGKILL for what is left after about five seconds; each round looks again, since
# a dying bus may have been starting a service.
given=("$@")
for signal in TERM KILL; do
    mapfile -t left < <(session_processes "${given[@]}")
    [ ${#left[@]} -eq 0 ] && break
    kill "-$signal" "${left[@]}" 2>/dev/null
    deadline=$((SECONDS + 5))
    still_running "${left[@]}"
    while [ ${#alive[@]} -gt 0 ] && [ $SECONDS -le $deadline ]; do
        sleep 0.1
        still_running "${alive[@]}"
    done
done
mapfile -t left < <(session_processes "${given[@]}")
[ ${#left[@]} -eq 0 ] || echo "end_private_session: still running in $folder: ${left[*]}" >&2

while IFS=$'\t' read -r point _; do
    fusermount3 -u -z "$point" 2>/dev/null || fusermount -u -z "$point" 2>/dev/null || umount -l "$point" 2>/dev/null ||
        echo "end_private_session: cannot unmount $point" >&2
done < <(mounts_inside)

rm -rf -- "$folder" 2>/dev/null || echo "end_private_session: cannot remove all of $folder" >&2
exit 0
