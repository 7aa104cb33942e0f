#!/usr/bin/env bash
# walk_script_test.sh BUILD_DIR: the command-line programs as a user meets them. talvex-gateway names
# a wrong flag or value; scripts/walk.sh starts the gateway where TALVEX_API_HOST points, keeps
# stdout for the transcript, and when the gateway cannot start (here: another gateway holds the
# ports) prints the gateway's message and exits non-zero instead of walking against the other one.
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
gateway=$build/gateway/talvex-gateway
work=$(mktemp -d)
blocker_pid=
cleanup() {
  if [[ -n $blocker_pid ]]; then
    kill "$blocker_pid" 2>/dev/null
    wait "$blocker_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect_run CODE TEXT COMMAND...: the command exits CODE and its stderr holds TEXT.
expect_run() {
  local code=$1 text=$2 status=0
  shift 2
  "$@" >"$work/out" 2>"$work/err" || status=$?
  [[ $status == "$code" ]] || fail "$* exited $status, not $code: $(cat "$work/err")"
  grep -qF -- "$text" "$work/err" || fail "$* did not say '$text': $(cat "$work/err")"
}

expect_run 2 'talvex-gateway: --plain-port "abc" is no port number (0 to 65535)' "$gateway" --plain-port abc
expect_run 2 'talvex-gateway: --secure-port "70000" is no port number' "$gateway" --secure-port 70000
expect_run 2 'talvex-gateway: --bind needs a value' "$gateway" --bind
expect_run 2 'talvex-gateway: unknown flag "--colour"' "$gateway" --colour red

# An address of this run's own in 127.0.0.0/8, away from the in-process tests' 127.0.0.x.
address=127.$((RANDOM % 200 + 20)).$((RANDOM % 250 + 1)).$((RANDOM % 250 + 1))
export TALVEX_APP_HOME=$work/app-home TALVEX_BUNDLE_DIR=$source_dir/TalvexFramework/resources
unset TALVEX_CIPHER_KEY
walk=("$source_dir/scripts/walk.sh" "$build" --script "$source_dir/examples/host/scripts/onboarding.json"
  --transcript json --timeout 30)

status=0
TALVEX_API_HOST=$address "${walk[@]}" >"$work/out" 2>"$work/err" || status=$?
[[ $status == 0 ]] || fail "the walk on $address exited $status: $(cat "$work/err")"
grep -qvF '{"event":' "$work/out" && fail "stdout holds more than transcript lines: $(cat "$work/out")"
[[ $(tail -n 1 "$work/out") == '{"event":"dismissed"}' ]] || fail "the walk did not end dismissed: $(cat "$work/out")"

# Another gateway holds the ports: the walk does not start.
key=$(sed -n 's/.*"TalvexCipherKey": *"\([^"]*\)".*/\1/p' "$TALVEX_BUNDLE_DIR/Info.json")
TALVEX_CIPHER_KEY=$key "$gateway" --bind "$address" >"$work/blocker" 2>&1 &
blocker_pid=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$work/blocker" && break
  sleep 0.1
done
expect_run 1 "talvex-gateway: cannot bind $address:4800" env TALVEX_API_HOST="$address" "${walk[@]}"
[[ -s $work/out ]] && fail "a walk ran against the other gateway: $(cat "$work/out")"

((failures == 0)) && echo "all passed"
exit $((failures > 0))
