#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole suite twice: under
# AddressSanitizer + UndefinedBehaviorSanitizer, and under ThreadSanitizer; then fuzzes the reply
# side for 30 s on a copy of the seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for preset in asan tsan; do
  echo "== $preset build"
  scripts/build.sh "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done

echo "== fuzz build"
scripts/build.sh fuzz
echo "== fuzz replies (30 s)"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp -r fuzz/corpus/replies/. "$corpus"
# libFuzzer exits non-zero on a crash, a leak, a time-out or running out of memory; the input that
# did it is kept in build/fuzz/artifacts/.
mkdir -p build/fuzz/artifacts
build/fuzz/fuzz/fuzz_replies -artifact_prefix=build/fuzz/artifacts/ -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
