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

key=$(sed -n 's/.*"TalvexCipherKey": *"\([^"]*\)".*/\1/p' "$TALVEX_BUNDLE_DIR/Info.json")

# A host that closes the framework while a document downloads and exits at once leaves no file of
# the download. The gateway holds the document; the script waits on its screen, and the host's
# time-out then closes the framework and ends the program. The host is given longer when the
# download had not started by the close (a slow machine).
# close_during_download WHAT SCENARIO SCREEN ROUTE [host flags]
close_during_download() {
  local what=$1 scenario=$2 screen=$3 route=$4 seconds started=false gateway_pid at left
  shift 4
  printf '%s' "$scenario" >"$work/held.json"
  printf '[{"wait": "%s"}]' "$screen" >"$work/held_script.json"
  for seconds in 3 10 30; do
    at=127.$((RANDOM % 200 + 20)).$((RANDOM % 250 + 1)).$((RANDOM % 250 + 1))
    rm -rf "$work/held-home" "$work/held-record" "$work/held-gateway"
    TALVEX_CIPHER_KEY=$key "$gateway" --bind "$at" --scenario "$work/held.json" --record "$work/held-record" \
      >"$work/held-gateway" 2>&1 &
    gateway_pid=$!
    for _ in $(seq 200); do
      grep -q 'listening on' "$work/held-gateway" && break
      sleep 0.1
    done
    TALVEX_APP_HOME=$work/held-home TALVEX_API_HOST=$at "$build/examples/host/talvex-host" --skip-tutorial \
      --script "$work/held_script.json" --transcript json --timeout "$seconds" "$@" >/dev/null 2>&1
    kill "$gateway_pid" 2>/dev/null
    wait "$gateway_pid" 2>/dev/null
    if grep -qF "\"route\":\"$route" "$work/held-record" 2>/dev/null; then
      started=true
      break
    fi
  done
  $started || fail "$what: the download never started"
  left=$(find "$work/held-home" -name '.download-*' -o -name '*.pdf' 2>/dev/null)
  [[ -z $left ]] || fail "$what: the closed framework left $left"
}
terms='{"registrationStepId": 10, "registrationStepName": "Terms", "organizationRegStepSettings": []}'
held='{"delayMs": 120000, "file": "%PDF-1.4 never sent"}'
close_during_download "terms template" \
  "{\"routes\": {\"/Configuration/GetStepsConfiguration\": {\"body\": [$terms]},
    \"/onboarding/Request/GetCurrentStep\": {\"body\": {\"currentStepSettings\": $terms, \"nextStepSettings\": null, \"status\": 1}},
    \"/onboarding/TermsAndConditionFile/GetTemplateById/*\": $held}}" \
  TermsAndConditionsViewController /onboarding/TermsAndConditionFile/GetTemplateById/
close_during_download "contract section" "{\"routes\": {\"/SignContractRequest/GetCurrentTextTemplate\": $held}}" \
  LowRiskVekContractViewController /SignContractRequest/GetCurrentTextTemplate \
  --mode signContract --applicant-id app-7 --contract-template-id 12

# Another gateway holds the ports: the walk does not start.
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
