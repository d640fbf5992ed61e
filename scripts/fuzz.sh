#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer + ASan + UBSan) and runs each in turn: the formula
# parser, stored player records, the preference store's load and save, the ads and analytics
# settings files, the template builder.
#   scripts/fuzz.sh [SECONDS] [-- LIBFUZZER ARGS...]   default 60 s per fuzzer
#   HF_FUZZ_TARGETS="Settings Template" scripts/fuzz.sh 600   only these
# Findings land in build-fuzz/findings; each growing corpus in build-fuzz/corpus-<target>
# (seeded from fuzz/). Exits non-zero when a fuzzer finds a fault.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${HF_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
[[ "${1:-}" == "--" ]] && shift
targets="${HF_FUZZ_TARGETS:-Formula StoredRecords PreferenceStore Settings Template}"
"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHF_FUZZ=ON > /dev/null
# Seed corpus and dictionary per target (the formula parser's predate the naming).
seeds() { case "$1" in Formula) echo corpus ;; StoredRecords) echo stored_records_corpus ;;
  *) echo "$(snake "$1")_corpus" ;; esac; }
dict() { case "$1" in Formula) echo formula.dict ;; *) echo "$(snake "$1").dict" ;; esac; }
snake() { sed -E 's/([a-z])([A-Z])/\1_\2/g' <<< "$1" | tr '[:upper:]' '[:lower:]'; }
max_len() { if [[ "$1" == Formula ]]; then echo 512; else echo 4096; fi; }
binary() { if [[ "$1" == Formula ]]; then echo "$build/fuzz/FormulaFuzz"; else echo "$build/${1}Fuzz"; fi; }
ninja_targets=()
for t in $targets; do ninja_targets+=("${t}Fuzz"); done
ninja -C "$build" -j "${HF_FUZZ_JOBS:-6}" "${ninja_targets[@]}"
mkdir -p "$build/findings"
for t in $targets; do
  corpus="$build/corpus-$t"
  mkdir -p "$corpus"
  cp -n "$root/fuzz/$(seeds "$t")"/* "$corpus/" 2>/dev/null || true
  echo "== $t"
  "$(binary "$t")" "$corpus" -dict="$root/fuzz/$(dict "$t")" -max_len="$(max_len "$t")" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" "$@"
done
