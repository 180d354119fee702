#!/usr/bin/env bash
# The installation run, timed on the real installer with real clicks: processor time the installer uses during
# its 5,000 ms pause, and the time of a whole installation less the pause against writing the same archive with
# dd and extracting it with unzip. Prints one line per figure: name<TAB>value<TAB>unit.
#   bench/install.sh [runs]        (after scripts/build.sh; 3 runs by default, medians reported)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/x86_64
runs=${1:-3}
for file in "$build/installer.exe" "$build/product/payload.zip"; do
  [ -f "$file" ] || { echo "install.sh: $file is missing; run scripts/build.sh first" >&2; exit 1; }
done

# Use the build's Wine environment; start it (and stop it at the end) only when it is not running.
pidfile=$build/wine.xvfb.pid
if ! { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }; then
  bash "$top/scripts/wine-env.sh" start "$build" >/dev/null
  trap 'bash "$top/scripts/wine-env.sh" stop "$build"' EXIT
fi

BUILD_DIR=$build INSTALLER_EXE=$build/installer.exe /usr/bin/python3 "$top/bench/install_bench.py" "$runs"
