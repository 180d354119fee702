#!/usr/bin/env bash
# Runs a Windows program in the test environment that scripts/wine-env.sh started: wine-run.sh <env-file> <exe> [args]
set -euo pipefail
# shellcheck disable=SC1090
source "$1" 2>/dev/null
shift
exec "$WINE" "$@"
