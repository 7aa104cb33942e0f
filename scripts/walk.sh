#!/usr/bin/env bash
# walk.sh BUILD_DIR [talvex-host flags]: starts the local gateway of BUILD_DIR where the framework
# will look for it (TALVEX_API_HOST, else the bundle's "TalvexApiHost", else 127.0.0.1), waits
# until the gateway says it listens, runs talvex-host with the flags (the default onboarding walk
# without any; the capture screens take the pictures of examples/host/captures) and stops the
# gateway again. When the gateway cannot start, its own message is
# printed and the script exits 1; otherwise it exits with the host's code. scripts/run.sh builds
# the optimised tree and calls this.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 1 || ! -d $1 ]]; then
  echo "usage: scripts/walk.sh BUILD_DIR [talvex-host flags]" >&2
  exit 64
fi
build=$(cd "$1" && pwd)
shift
host_program=$build/examples/host/talvex-host
gateway_program=$build/gateway/talvex-gateway

export TALVEX_BUNDLE_DIR=${TALVEX_BUNDLE_DIR:-$PWD/TalvexFramework/resources}
export TALVEX_APP_HOME=${TALVEX_APP_HOME:-$build/app-home}
mkdir -p "$TALVEX_APP_HOME"
# The capture screens take the shipped sample pictures (tools/make_capture_samples.py draws them)
# unless TALVEX_CAPTURE_DIR or the host's --capture-dir names another folder.
export TALVEX_CAPTURE_DIR=${TALVEX_CAPTURE_DIR:-$PWD/examples/host/captures}

if [[ $# -eq 0 ]]; then
  set -- --script examples/host/scripts/onboarding.json --transcript text --timeout 30
fi
for flag in "$@"; do
  if [[ $flag == --help || $flag == -h ]]; then
    exec "$host_program" --help
  fi
done

# The bundle's setting, as the framework reads it when the environment leaves it out.
info_setting() {
  sed -n "s/.*\"$1\": *\"\\([^\"]*\\)\".*/\\1/p" "$TALVEX_BUNDLE_DIR/Info.json"
}
# The gateway and the framework share the bundle's key text unless TALVEX_CIPHER_KEY names another,
# and the address unless TALVEX_API_HOST does.
if [[ -z ${TALVEX_CIPHER_KEY:-} ]]; then
  TALVEX_CIPHER_KEY=$(info_setting TalvexCipherKey)
  export TALVEX_CIPHER_KEY
fi
if [[ -z ${TALVEX_API_HOST:-} ]]; then
  TALVEX_API_HOST=$(info_setting TalvexApiHost)
  export TALVEX_API_HOST=${TALVEX_API_HOST:-127.0.0.1}
fi

gateway_log=$(mktemp)
"$gateway_program" --bind "$TALVEX_API_HOST" >"$gateway_log" 2>&1 &
gateway_pid=$!
stop_gateway() {
  kill "$gateway_pid" 2>/dev/null || true
  wait "$gateway_pid" 2>/dev/null || true
  rm -f "$gateway_log"
}
trap stop_gateway EXIT

gateway_failed() {
  echo "walk.sh: the local gateway did not start on $TALVEX_API_HOST ($1):" >&2
  cat "$gateway_log" >&2
  exit 1
}

# Waits (up to 20 s) for the gateway's own word that both ports listen; another program that
# answers on the port does not count.
ready=false
for _ in $(seq 200); do
  if grep -q '^talvex-gateway listening on ' "$gateway_log"; then
    ready=true
    break
  fi
  if ! kill -0 "$gateway_pid" 2>/dev/null; then
    status=0
    wait "$gateway_pid" || status=$?
    gateway_failed "exit code $status"
  fi
  sleep 0.1
done
$ready || gateway_failed "no word within 20 s"

status=0
"$host_program" "$@" || status=$?
exit "$status"
