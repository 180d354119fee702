#!/usr/bin/env bash
# Makes the README's pictures (docs/screens/) anew from the current x86_64 build: the build folder brought up
# to date when there is one, built when there is none. After a change to what the pages show, run this rather
# than edit a picture; the end-to-end test test_screens fails until the pictures match the build again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/x86_64
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" -j 4 --target installer page_gallery
else
  ARCHES=x86_64 bash "$top/scripts/build.sh"
fi
exec bash "$top/scripts/wine-env.sh" run "$build" -- \
  env BUILD_DIR="$build" /usr/bin/python3 "$top/tests/e2e/screens.py" "$top/docs/screens"
