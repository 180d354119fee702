#!/usr/bin/env bash
# Builds both targets and runs every test: unit and integration tests under Wine, the data checks and the
# end-to-end runs under Xvfb. Exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh"
build=$top/build/x86_64
cd "$build"
exec bash "$top/scripts/wine-env.sh" run "$build" -- ctest -j "$(nproc)" --output-on-failure "$@"
