#!/usr/bin/env bash
# AddressSanitizer + UndefinedBehaviorSanitizer: builds the unit suites and the game in their own
# build dir, runs the suites, then a headless soak of whole matches across levels and seeds.
#   scripts/sanitize.sh [MATCHES]     default 300 matches (in runs of 30, one seed each)
# Any sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${HF_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
matches="${1:-300}"
jobs="${HF_JOBS:-$(nproc)}"
"$root/scripts/setup.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Warnings are the regular build's job: GCC reports false ones under the sanitizers.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHF_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
ninja -C "$build" -j "$jobs" hotfuse hf_engine_tests hf_core_tests hf_game_tests
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
# GL read-back tests need a display; they run in the regular suite.
for suite in engine core game; do
  echo "== $suite suite"
  "$build/hf_${suite}_tests" --gtest_filter='-*GlTest.*' --gtest_brief=1
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
runs=$(( (matches + 29) / 30 ))
echo "== soak: $matches matches in $runs runs"
pids=()
for run in $(seq 0 $((runs - 1))); do
  (
    n=$(( matches - run * 30 < 30 ? matches - run * 30 : 30 ))
    "$build/hotfuse" --headless --matches "$n" --seed $((run * 1000 + 1)) --levels-in-turn \
      --data-dir "$work/run$run" > "$work/run$run.out" 2> "$work/run$run.err" ||
      { echo "soak run $run failed:"; tail -n 40 "$work/run$run.err"; exit 1; }
  ) &
  pids+=($!)
  if (( ${#pids[@]} >= jobs )); then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
played=$(cat "$work"/run*.out | grep -c '"decided":true' || true)
echo "sanitize: unit suites clean, soak $played of $matches matches decided, no sanitizer report"
