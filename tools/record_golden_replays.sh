#!/bin/bash
# Re-records the golden replays of tests/replays/ (their verification is a test). Run it only
# on purpose, after a change to the run's rules that is meant to change how those runs end.
#   bash tools/record_golden_replays.sh [build/release/skyguard]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/skyguard}"
out="$root/tests/replays"
saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT
record() {
    local name="$1"
    shift
    rm -rf "${saves:?}/$name"
    "$game" --headless --quiet --data-dir "$saves/$name" --record-replay "$out/$name.replay" "$@"
    "$game" --verify-replay "$out/$name.replay" | tr '\n' ' '
    echo "<- $name"
}
record first_run --seed 21 --script "$out/first_run.txt" --seconds 45
record boss_with_pets --seed 5 --boss BossCrab --set Tutorial=3 --set PetLeftIndex=3 --set PetLeftLevel=6 \
    --set PetRightIndex=20 --set PetRightLevel=9 --script "$out/boss_with_pets.txt" --seconds 30
record autopilot_journey --seed 8 --autopilot --seconds 240
