#!/usr/bin/env bash
# The ten-hour journey as the program plays it: --autopilot with the player bot from a fresh
# install (the lessons first), seeded. Samples the process's resident memory once a game hour (the
# game runs far faster than real time, so by wall time scaled to the journey's own pace), then
# checks: growth after the first hour under 10%, PRAGMA integrity_check on the store, and each
# balance of the last row equal to the start plus the report's earnings minus its spending.
#
#   bench/journey_soak.sh [BINARY] [HOURS] [SEED] [OUT_DIR] [BOT_SKILL]
#        (default build/release/skyguard, 10, 1, a scratch folder, novice; the report and plot stay there)
set -euo pipefail

binary=${1:-build/release/skyguard}
hours=${2:-10}
seed=${3:-1}
out=${4:-$(mktemp -d "${TMPDIR:-/tmp}/skyguard-journey-XXXXXX")}
skill=${5:-novice}
[ -x "$binary" ] || { echo "error: no game binary at $binary" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "error: the sqlite3 shell is needed" >&2; exit 2; }
mkdir -p "$out/data"
seconds=$(awk "BEGIN { print $hours * 3600 }")

start=$(date +%s)
"$binary" --headless --autopilot --quiet --bot-skill "$skill" --seed "$seed" --data-dir "$out/data" \
    --seconds "$seconds" --report "$out/economy_report.csv" --report-plot "$out/economy_report.png" &
pid=$!
# Resident memory every 2 s of wall time, with the wall second it was taken.
: >"$out/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(($(date +%s) - start)) $rss" >>"$out/rss.txt"
    sleep 2
done
wait "$pid"
wall=$(($(date +%s) - start))
echo "journey: $hours h of game time in $wall s of wall time, report in $out"

# The first game hour ends at about wall * 1 / hours.
awk -v wall="$wall" -v hours="$hours" '
    { t[NR] = $1; r[NR] = $2 }
    END {
        hour = wall / hours; first = -1
        for (i = 1; i <= NR; ++i) if (first < 0 && t[i] >= hour) first = r[i]
        last = r[NR]
        printf "resident memory: %d kB after the first hour, %d kB at the end (%+.1f%%)\n", first, last, 100 * (last - first) / first
        if (last >= first * 1.10) { print "FAIL: memory grew by 10% or more"; exit 1 }
    }' "$out/rss.txt"

check=$(sqlite3 "$out/data/progress.db" "PRAGMA integrity_check")
echo "store integrity: $check"
[ "$check" = "ok" ] || { echo "FAIL: the store is damaged"; exit 1; }

# Balances: the start (the first row's balance less its earnings plus its spending) plus every
# row's earnings minus its spending must end at the last row's balance.
awk -F, 'NR == 1 { next }
    NR == 2 { for (c = 0; c < 3; ++c) start[c] = $(11 + c) - $(5 + c) + $(8 + c) }
    { for (c = 0; c < 3; ++c) { earned[c] += $(5 + c); spent[c] += $(8 + c); last[c] = $(11 + c) } }
    END {
        split("coins food diamonds", name, " "); bad = 0
        for (c = 0; c < 3; ++c) {
            expect = start[c] + earned[c] - spent[c]
            printf "%s: %d + %d earned - %d spent = %d, balance %d\n", name[c + 1], start[c], earned[c], spent[c], expect, last[c]
            if (expect != last[c]) bad = 1
        }
        if (bad) { print "FAIL: a balance is not what was earned minus spent"; exit 1 }
    }' "$out/economy_report.csv"
echo "journey soak: passed"
