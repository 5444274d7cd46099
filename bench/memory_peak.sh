#!/usr/bin/env bash
# Peak resident memory of whole headless runs of the game at the 1080 x 1920 canvas, read as
# /usr/bin/time -v reports it ("Maximum resident set size"). Goal: under 150 MB.
#
#   bench/memory_peak.sh [BINARY] [SECONDS] [LONG_SECONDS]   (default build/release/skyguard, 5, 600)
#
# Runs: the menu and the autopilot flying a run for SECONDS, and the autopilot for LONG_SECONDS
# (every music track rendered, the run played out and the menu after it), each once with a
# cold sprite cache and a fresh data directory (every sprite rasterised) and once warm (the
# cache the cold run left).
set -euo pipefail

binary=${1:-build/release/skyguard}
seconds=${2:-5}
long_seconds=${3:-600}
goal_kib=$((150 * 1024))
[ -x "$binary" ] || { echo "error: no game binary at $binary" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "error: /usr/bin/time is needed" >&2; exit 2; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyguard-memory-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# Prints the peak in KiB of one run; the rest of the arguments go to the game.
peak_of() {
    local name=$1 length=$2
    shift 2
    XDG_CACHE_HOME="$scratch/cache" /usr/bin/time -v -o "$scratch/$name.time" \
        "$binary" --headless --quiet --seconds "$length" --size 1080 --data-dir "$scratch/data-$name" "$@" \
        >/dev/null 2>"$scratch/$name.log" || { echo "error: run $name failed:" >&2; cat "$scratch/$name.log" >&2; exit 1; }
    sed -n 's/.*Maximum resident set size (kbytes): *\([0-9]*\).*/\1/p' "$scratch/$name.time"
}

worst=0
printf '%-22s %8s %10s\n' "run" "seconds" "peak MiB"
for run in "menu-cold" "menu-warm" "autopilot-cold" "autopilot-warm" "autopilot-long-cold" "autopilot-long-warm"; do
    length=$seconds
    case $run in
        menu-*) args=() ;;
        autopilot-long-*) length=$long_seconds; args=(--scene GamePlay --autopilot) ;;
        autopilot-*) args=(--scene GamePlay --autopilot) ;;
    esac
    [[ $run == *-cold ]] && rm -rf "$scratch/cache"
    kib=$(peak_of "$run" "$length" ${args[@]+"${args[@]}"})
    [ "$kib" -gt "$worst" ] && worst=$kib
    printf '%-22s %8s %10.1f\n' "$run" "$length" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
done
printf 'peak of all runs: %.1f MiB (goal: under %d MiB) %s\n' "$(awk -v k="$worst" 'BEGIN { print k / 1024 }')" \
    $((goal_kib / 1024)) "$([ "$worst" -lt "$goal_kib" ] && echo met || echo "NOT met")"
