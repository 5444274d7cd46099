#!/usr/bin/env bash
# How the first minutes of a run feel to a casual player: the autopilot flies a fresh hero
# (first launch's tutorial done) for 600 s on each seed, and the table shows the levels it
# completed, when its gun first grew, the longest the level bar stood still while waves were
# due, the most enemy shots in the air at once (during waves, and during boss fights), and the
# levels it played.
#
#   bench/feel_figures.sh [binary] [seconds] [first seed] [last seed]
#   FEEL_CONTENT_ROOT=DIR bench/feel_figures.sh     (data/ and assets/ from DIR, to compare tunings)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/release/skyguard}"
seconds="${2:-600}"
first="${3:-1}"
last="${4:-7}"
content="${FEEL_CONTENT_ROOT:-$root}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

jobs="${FEEL_JOBS:-4}"  # runs at once: the machine is shared
for seed in $(seq "$first" "$last"); do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    mkdir -p "$work/$seed"
    "$bin" --headless --autopilot --bot-skill expert --scene GamePlay --seed "$seed" --seconds "$seconds" \
        --data-dir "$work/$seed" --content-root "$content" --set Tutorial=3 --dump "$work/$seed.json" >/dev/null 2>&1 &
done
wait || true

python3 - "$work" "$first" "$last" <<'PY'
import json, statistics, sys
work, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = []
per = []
print(f"{'seed':>4} {'levels':>6} {'first gun (s)':>13} {'longest stall (s)':>17} {'wave shots':>10} {'boss shots':>10} {'gun':>4} {'lives':>5} {'fell at (s)':>11}  levels played")
for seed in range(first, last + 1):
    d = json.load(open(f"{work}/{seed}.json"))
    run = d.get("run") or {}
    feel = run.get("feel") or {}
    gun = feel.get("firstGunPickup")
    ended = feel.get("gameOverAt")
    rows.append(run.get("levelsCompleted", 0))
    per.append(feel.get("perLevel", []))
    print(f"{seed:>4} {run.get('levelsCompleted', 0):>6} {('-' if gun is None else gun):>13} "
          f"{feel.get('longestBarStall', 0):>17} {feel.get('mostEnemyShots', 0):>10} {feel.get('mostBossShots', 0):>10} {run.get('gunLevel', 0):>4} {run.get('lives', 0):>5} "
          f"{('-' if ended is None else ended):>11}  {feel.get('levelsPlayed', [])}")
print(f"median levels completed: {statistics.median(rows)}")
# The curve: the n-th level of a run, over the seeds that completed it.
print()
print(f"{'level of the run':>16} {'runs':>5} {'mean seconds':>12} {'hearts lost':>11}")
for n in range(0, 10):
    got = [p for p in per if len(p) > n and p[n]['completed']]
    if not got:
        break
    secs = statistics.mean(p[n]['seconds'] for p in got)
    hearts = sum(p[n]['heartsLost'] for p in got)
    print(f"{n + 1:>16} {len(got):>5} {secs:>12.1f} {hearts:>11}")
PY
