#!/usr/bin/env bash
# Installs what is needed, builds the optimised tree and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
export TALVEX_BUNDLE_DIR=${TALVEX_BUNDLE_DIR:-$PWD/TalvexFramework/resources}
export TALVEX_APP_HOME=${TALVEX_APP_HOME:-$PWD/build/release/app-home}
exec build/release/examples/host/talvex-host "$@"
