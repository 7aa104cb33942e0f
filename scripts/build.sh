#!/usr/bin/env bash
# build.sh <preset>: configures and builds one of the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
