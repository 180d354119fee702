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

# Inside the build's Wine environment (wine-env.sh starts what is not running yet and stops only that).
[ "${WINE_ENV:-}" = "$build/wine/env" ] || exec bash "$top/scripts/wine-env.sh" run "$build" -- bash "$0" "$@"

BUILD_DIR=$build INSTALLER_EXE=$build/installer.exe /usr/bin/python3 "$top/bench/install_bench.py" "$runs"
