#!/usr/bin/env bash
# Builds the installer and runs it under Wine: on your display when DISPLAY is set; otherwise under Xvfb,
# where a screenshot of the first page is saved to build/x86_64/screenshot.png and the run is ended.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/x86_64
ARCHES=x86_64 bash "$top/scripts/build.sh"
had_display=${DISPLAY:-}
bash "$top/scripts/wine-env.sh" start "$build"
trap 'bash "$top/scripts/wine-env.sh" stop "$build"' EXIT
# shellcheck disable=SC1091
source "$build/wine/env" 2>/dev/null
if [ -n "$had_display" ]; then
  "$WINE" "$build/installer.exe"
else
  "$WINE" "$build/installer.exe" &
  sleep 6
  import -window root "$build/screenshot.png"
  echo "screenshot: $build/screenshot.png"
fi
