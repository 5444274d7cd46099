#!/usr/bin/env bash
# Whole launches of the game, as a player starts it: the headless binary to its first
# rendered frame of a scene and out, cold (empty sprite cache) and warm (the cache the cold
# launches left). Per launch: the game's own "Start-up: first frame rendered after N ms"
# (from the session's start), the process's wall time and its peak memory (/usr/bin/time),
# and from the game's log the two big parts of the way there: the sound effects synthesised
# and the sprites rasterised or read from the cache. Prints medians and extremes. Goal: first
# frame within 500 ms.
#
#   bench/startup_process.sh [BINARY] [RUNS]     (default build/release/skyguard, 5)
set -euo pipefail

binary=${1:-build/release/skyguard}
runs=${2:-5}
[ -x "$binary" ] || { echo "error: no game binary at $binary" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "error: /usr/bin/time is needed" >&2; exit 2; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyguard-launch-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Prints "first_frame_ms wall_ms peak_kib effects_ms sprites_ms" of one launch.
launch() {
    local scene=$1
    XDG_CACHE_HOME="$scratch/cache" /usr/bin/time -f '%e %M' -o "$scratch/time" \
        "$binary" --headless --frames 1 --scene "$scene" --data-dir "$scratch/data-$scene" 2>"$scratch/log" >/dev/null
    local first
    first=$(sed -n 's/.*Start-up: first frame rendered after \([0-9]*\) ms.*/\1/p' "$scratch/log")
    [ -n "$first" ] || { echo "error: no start-up line from $scene:" >&2; cat "$scratch/log" >&2; exit 1; }
    read -r wall peak <"$scratch/time"
    local effects sprites
    effects=$(sed -n 's/^Audio: .* synthesised in \([0-9]*\) ms.*/\1/p' "$scratch/log")
    sprites=$(sed -n 's/^Sprites: .* in \([0-9]*\) ms on .*/\1/p' "$scratch/log")
    echo "$first $(awk -v s="$wall" 'BEGIN { printf "%d", s * 1000 }') $peak ${effects:-0} ${sprites:-0}"
}

# Median, min and max of the column $1 of stdin.
stats() {
    sort -n -k"$1" | awk -v c="$1" '{ v[NR] = $c } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median=%g min=%g max=%g", m, v[1], v[NR] }'
}

for scene in GamePlay Menu; do
    for kind in cold warm; do
        : >"$scratch/runs"
        for _ in $(seq "$runs"); do
            [ "$kind" = cold ] && rm -rf "$scratch/cache"
            launch "$scene" >>"$scratch/runs"
        done
        printf '%-8s %s runs=%d  first_frame_ms %s  wall_ms %s  peak_kib %s  (effects_ms %s  sprites_ms %s)\n' \
            "$scene" "$kind" "$runs" "$(stats 1 <"$scratch/runs")" "$(stats 2 <"$scratch/runs")" "$(stats 3 <"$scratch/runs")" \
            "$(stats 4 <"$scratch/runs")" "$(stats 5 <"$scratch/runs")"
    done
done
