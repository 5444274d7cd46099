#!/usr/bin/env bash
# Runs each libFuzzer harness of fuzz/ for a bounded time on its seed corpus (fuzz/corpus/<name>/).
# The harnesses come from the sanitize preset's build (clang, ASan + UBSan, the game's libraries
# compiled with the fuzzers' coverage), the one the sanitizer tests run from: this configures it
# and builds what is missing.
#
#   tools/fuzz.sh [seconds per harness, default 30] [harness names...]
#
# New inputs go to build/fuzz/corpus/<name>/, never into the repository's seeds; a crash leaves
# its input as build/fuzz/artifacts/<name>/crash-* and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
jobs=${FUZZ_JOBS:-$(nproc)}
bin=build/sanitize
out=build/fuzz

mkdir -p "$out"
cmake --preset sanitize > "$out/configure.log"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*_fuzzer.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
cmake --build --preset sanitize -j "$jobs" --target "${names[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The store harness writes a database file a run: in memory it runs many times faster.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
run_one() {
  local name=$1 seeds="fuzz/corpus/${1%_fuzzer}"
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name"
  local rc=0 runs
  "$bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$name/" "$out/corpus/$name" "$seeds" > "$out/$name.log" 2>&1 || rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || echo "?")
  if [ $rc -eq 0 ]; then
    echo "$name: $runs runs in ${seconds} s, nothing found"
  else
    echo "$name: FAILED after $runs runs (exit $rc); see $out/$name.log and $out/artifacts/$name/"
    grep -m3 -E "runtime error|ERROR: |SUMMARY|terminate called|what\(\)" "$out/$name.log" || tail -n 20 "$out/$name.log"
  fi
  return $rc
}
# One harness per core at a time.
failed=0
pids=()
for name in "${names[@]}"; do
  run_one "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
