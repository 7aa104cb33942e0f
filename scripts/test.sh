#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole suite twice: under
# AddressSanitizer + UndefinedBehaviorSanitizer, and under ThreadSanitizer; between the two it
# fuzzes the reply side for 30 s on a copy of the seed corpus.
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
  echo "== fuzz build"
  scripts/build.sh fuzz
  echo "== fuzz replies (30 s)"
  local corpus
  corpus=$(mktemp -d)
  cp -r fuzz/corpus/replies/. "$corpus"
  # libFuzzer exits non-zero on a crash, a leak, a time-out or running out of memory; the input
  # that did it is kept in build/fuzz/artifacts/.
  mkdir -p build/fuzz/artifacts
  build/fuzz/fuzz/fuzz_replies -artifact_prefix=build/fuzz/artifacts/ -max_total_time=30 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
  rm -rf "$corpus"
}

run_suite asan
run_fuzz
run_suite tsan
echo "suites: $passed passed, 0 failed"
