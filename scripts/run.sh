#!/usr/bin/env bash
# Installs what is needed, builds the optimised tree and runs the main job: the local gateway with
# its default scenario in the background, and the example host walking an onboarding against it
# (splash, tutorial, initialize, the registration popup, the applicant id, the success report),
# showing each screen as text. Flags given to this script go to talvex-host instead of the default
# walk (`scripts/run.sh --help` lists them); the gateway runs either way and is stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
export TALVEX_BUNDLE_DIR=${TALVEX_BUNDLE_DIR:-$PWD/TalvexFramework/resources}
export TALVEX_APP_HOME=${TALVEX_APP_HOME:-$PWD/build/release/app-home}
mkdir -p "$TALVEX_APP_HOME"

if [[ $# -eq 0 ]]; then
  set -- --script examples/host/scripts/onboarding.json --transcript text --timeout 30
fi
for flag in "$@"; do
  if [[ $flag == --help || $flag == -h ]]; then
    exec build/release/examples/host/talvex-host --help
  fi
done

# The gateway and the framework share the bundle's key text unless TALVEX_CIPHER_KEY names another.
if [[ -z ${TALVEX_CIPHER_KEY:-} ]]; then
  TALVEX_CIPHER_KEY=$(sed -n 's/.*"TalvexCipherKey": *"\([^"]*\)".*/\1/p' "$TALVEX_BUNDLE_DIR/Info.json")
  export TALVEX_CIPHER_KEY
fi

gateway_log=$(mktemp)
build/release/gateway/talvex-gateway >"$gateway_log" 2>&1 &
gateway_pid=$!
stop_gateway() {
  kill "$gateway_pid" 2>/dev/null || true
  wait "$gateway_pid" 2>/dev/null || true
  rm -f "$gateway_log"
}
trap stop_gateway EXIT

# Waits (up to 10 s) until the plain port takes connections.
for _ in $(seq 100); do
  if ! kill -0 "$gateway_pid" 2>/dev/null; then
    echo "run.sh: the local gateway did not start:" >&2
    cat "$gateway_log" >&2
    exit 1
  fi
  if (exec 3<>/dev/tcp/127.0.0.1/4800) 2>/dev/null; then break; fi
  sleep 0.1
done

status=0
build/release/examples/host/talvex-host "$@" || status=$?
exit "$status"
