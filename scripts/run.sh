#!/usr/bin/env bash
# Installs what is needed, builds the optimised tree and runs the main job: the local gateway with
# its default scenario in the background, and the example host walking an onboarding against it
# (splash, tutorial, initialize, the national ID captured from the sample pictures and the face,
# the later steps, the registration popup, the applicant id, the success report),
# showing each screen as text. Flags given to this script go to talvex-host instead of the default
# walk (`scripts/run.sh --help` lists them); the gateway runs either way and is stopped at the end.
# Standard output carries only the host's transcript: set-up and build talk goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
scripts/build.sh release >&2
exec scripts/walk.sh build/release "$@"
