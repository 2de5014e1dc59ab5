#!/usr/bin/env bash
# The real Redozu program on a virtual display: with a fixture home and its own session bus, its
# dashboard window ("redozu-dashboard") maps; a second launch hands over to it and exits 0 while
# the first keeps running with its window shown; SIGTERM ends it cleanly, with no sanitizer report.
# Usage: redozu_smoke_test.sh <path to Redozu>. Waits are generous and end as soon as the awaited
# state is reached.
set -euo pipefail
program="$1"
# shellcheck source=smoke_support.sh
source "$(dirname "$0")/smoke_support.sh"
smoke_enter_display REDOZU_SMOKE_INNER "$0" "$program"

"$program" >"$smoke_log" 2>&1 &
first=$!
wait_for 30 dashboard_window || fail "no window named redozu-dashboard was shown"
window="$(dashboard_window)"

second_log="$SMOKE_FIXTURE/second.log"
if ! timeout 30 "$program" >"$second_log" 2>&1; then
    cat "$second_log" >&2
    fail "the second launch did not exit 0"
fi
kill -0 "$first" 2>/dev/null || fail "the first instance ended when the second launched"
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "the dashboard window is no longer shown"

kill -TERM "$first"
expect_clean_exit "$first" "SIGTERM"
no_sanitizer_reports "$smoke_log" "$second_log"
echo "smoke: window shown, second launch handed over, SIGTERM ended it cleanly"
