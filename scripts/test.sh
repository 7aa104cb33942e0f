#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole suite twice: under
# AddressSanitizer + UndefinedBehaviorSanitizer, and under ThreadSanitizer; between the two it
# runs each fuzz target (built in the AddressSanitizer tree) for 10 s on a copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Sanitizer options come with the test presets.

passed=0
run_suite() {
  local preset=$1 log
  echo "== $preset build"
  scripts/build.sh "$preset"
  echo "== $preset tests"
  log=$(mktemp)
  ctest --preset "$preset" | tee "$log"
  passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
  rm -f "$log"
}

run_fuzz() {
  # Each target runs for a few seconds on a copy of its seed corpus. libFuzzer exits non-zero on a
  # crash, a leak, a time-out or running out of memory; the input that did it is kept in
  # build/asan/fuzz-artifacts/.
  mkdir -p build/asan/fuzz-artifacts
  local target corpus status
  for target in replies files text; do
    echo "== fuzz $target (10 s)"
    corpus=$(mktemp -d)
    cp -r "fuzz/corpus/$target/." "$corpus"
    status=0
    build/asan/fuzz/fuzz_$target -artifact_prefix=build/asan/fuzz-artifacts/ -max_total_time=10 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 "$corpus" >"$corpus.log" 2>&1 || status=$?
    tail -n 12 "$corpus.log"
    rm -rf "$corpus" "$corpus.log"
    ((status == 0)) || return "$status"
  done
}

run_suite asan
run_fuzz
run_suite tsan
echo "suites: $passed passed, 0 failed"
