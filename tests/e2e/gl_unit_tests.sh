#!/usr/bin/env bash
# The unit tests that need an OpenGL context skip without a display; here they run under a
# virtual X display with software GL, so their checks count.
set -euo pipefail
exe="$1"
if ! command -v xvfb-run > /dev/null; then
  echo "GL unit tests: skipped (xvfb-run is not installed)"
  exit 0
fi
tests="$(dirname "$exe")/hf_engine_tests"
[ -x "$tests" ] || { echo "GL unit tests: $tests is missing"; exit 1; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
set +e
ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 640x480x24" \
  "$tests" --gtest_filter='*GlTest*' > "$out" 2>&1
status=$?
set -e
if [ "$status" -ne 0 ]; then cat "$out"; echo "GL unit tests: exit $status"; exit 1; fi
grep -q "SKIPPED" "$out" && { cat "$out"; echo "GL unit tests: skipped under the virtual display"; exit 1; }
grep -qE "\[  PASSED  \] [1-9]" "$out" || { cat "$out"; echo "GL unit tests: none ran"; exit 1; }
grep -E "\[  PASSED  \]" "$out"
