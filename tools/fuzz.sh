#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (the fuzz preset: clang, ASan + UBSan, coverage in the
# whole game) and runs each for a bounded time on its seed corpus (fuzz/corpus/<name>/).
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
build=build/fuzz

mkdir -p "$build"
cmake --preset fuzz > "$build/configure.log"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*_fuzzer.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
cmake --build --preset fuzz -j "$jobs" --target "${names[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The store harness writes a database file a run: in memory it runs many times faster.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
run_one() {
  local name=$1 seeds="fuzz/corpus/${1%_fuzzer}"
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
  local rc=0 runs
  "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name/" "$build/corpus/$name" "$seeds" > "$build/$name.log" 2>&1 || rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || echo "?")
  if [ $rc -eq 0 ]; then
    echo "$name: $runs runs in ${seconds} s, nothing found"
  else
    echo "$name: FAILED after $runs runs (exit $rc); see $build/$name.log and $build/artifacts/$name/"
    grep -m3 -E "runtime error|ERROR: |SUMMARY|terminate called|what\(\)" "$build/$name.log" || tail -n 20 "$build/$name.log"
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
