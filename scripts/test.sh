#!/usr/bin/env bash
# Installs what is needed, checks that the C++ files keep the tree's format, then builds and runs
# the whole suite twice: under AddressSanitizer + UndefinedBehaviorSanitizer, and under
# ThreadSanitizer; between the two it runs each fuzz target (built in the AddressSanitizer tree) for
# 10 s on a copy of its seed corpus. Then it runs the networking tests in the release tree (the
# local gateway's timing differs there from the sanitizer trees'), plainly and with the gateway
# shaken (TALVEX_GATEWAY_SHAKE). Last it builds the release tree's
# benchmark programs and runs
# each once in its short mode, which prints the ratio without holding it to the bound, so that a
# slowdown shows in every log (the bounds are checked by a person, with full runs on a quiet machine),
# and runs gateway_load, which holds a talvex-gateway process to its memory and service bounds under
# hostile requests (its memory read from outside) and fails the script when one does not hold.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Sanitizer options come with the test presets.

check_format() {
  echo "== format (clang-format-19)"
  local files
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
  if ! clang-format-19 --dry-run -Werror "${files[@]}"; then
    echo "format check failed: the files above differ from .clang-format;" \
      "run clang-format-19 -i on them and commit the result" >&2
    return 1
  fi
}

# The networking tests in the release tree too, where the gateway and the URL session run at the
# speed the sanitizer trees hide.
run_release_networking() {
  echo "== release networking tests"
  cmake --preset release -DTALVEX_BUILD_TESTS=ON >/dev/null
  cmake --build --preset release -j "$(nproc)" --target talvex_tests_networking
  local log
  log=$(mktemp)
  ctest --test-dir build/release -L networking --output-on-failure | tee "$log"
  passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
  # Once more with the gateway shaken (handlers, loop resumes and reply writes delayed at random), so
  # that no test leans on an order of events that this machine happens to give.
  echo "== release networking tests, the gateway shaken (TALVEX_GATEWAY_SHAKE=20)"
  TALVEX_GATEWAY_SHAKE=20 ctest --test-dir build/release -L networking --output-on-failure | tee "$log"
  passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
  rm -f "$log"
}

run_benches() {
  echo "== release benchmarks (short runs; ratios reported, bounds not checked)"
  cmake --preset release -DTALVEX_BUILD_TESTS=ON >/dev/null
  cmake --build --preset release -j "$(nproc)" --target envelope reply roundtrip startup upload
  local name
  for name in envelope reply roundtrip startup upload; do
    echo "== bench $name (short)"
    "build/release/bench/$name" --short
  done
}

run_gateway_load() {
  echo "== gateway load (talvex-gateway under hostile requests; memory and service bounds)"
  cmake --build --preset release -j "$(nproc)" --target talvex-gateway gateway_load
  local log
  log=$(mktemp)
  build/release/bench/gateway_load | tee "$log"
  passed=$((passed + $(sed -n 's/^gateway_load: \([0-9]*\) passed, 0 failed$/\1/p' "$log")))
  rm -f "$log"
}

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
  for target in replies files text gateway; do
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

check_format
run_suite asan
run_fuzz
run_suite tsan
run_release_networking
run_benches
run_gateway_load
echo "suites: $passed passed, 0 failed"
