#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer + ASan + UBSan) and runs each: the formula parser, then
# the loading of stored player records.
#   scripts/fuzz.sh [SECONDS]        default 60 per fuzzer; extra arguments go to libFuzzer
# Findings land in build-fuzz/findings; the growing corpus in build-fuzz/corpus (seeded from
# fuzz/corpus). Exits non-zero when the fuzzer finds a fault.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${HF_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHF_FUZZ=ON > /dev/null
ninja -C "$build" FormulaFuzz StoredRecordsFuzz
mkdir -p "$build/corpus" "$build/findings"
cp -n "$root"/fuzz/corpus/* "$build/corpus/" 2>/dev/null || true
"$build/fuzz/FormulaFuzz" "$build/corpus" -dict="$root/fuzz/formula.dict" -max_len=512 \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$@"
mkdir -p "$build/records_corpus"
cp -n "$root"/fuzz/stored_records_corpus/* "$build/records_corpus/" 2>/dev/null || true
"$build/StoredRecordsFuzz" "$build/records_corpus" -dict="$root/fuzz/stored_records.dict" -max_len=4096 \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/findings/records-" "$@"
