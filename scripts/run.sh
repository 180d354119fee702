#!/usr/bin/env bash
# Builds the installer and runs it under Wine: on your display when DISPLAY is set; otherwise under Xvfb,
# where a screenshot of the first page is saved to build/x86_64/screenshot.png and the run is ended.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/x86_64
page_size=636x387

if [ "${1:-}" != --in-wine ]; then
  ARCHES=x86_64 bash "$top/scripts/build.sh"
  exec env RUN_ON_DESKTOP="${DISPLAY:+yes}" bash "$top/scripts/wine-env.sh" run "$build" -- bash "$0" --in-wine
fi

if [ "$RUN_ON_DESKTOP" = yes ]; then
  exec "$WINE" "$build/installer.exe"
fi

"$WINE" "$build/installer.exe" >/dev/null 2>&1 &
installer=$!
trap 'kill "$installer" 2>/dev/null || true' EXIT

# The first page: the installer's visible window of the page's size, once it is drawn (more than the few
# colours of an empty window).
page_drawn() {
  local id geometry
  for id in $(xdotool search --onlyvisible --class installer.exe 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry --shell "$id")
    eval "$geometry"
    [ "${WIDTH}x${HEIGHT}" = "$page_size" ] || continue
    import -window root "$build/screenshot.png"
    [ "$(convert "$build/screenshot.png" -crop "$page_size+$X+$Y" -format %k info:)" -gt 16 ] && return 0
  done
  return 1
}
for _ in $(seq 300); do
  if page_drawn; then
    echo "screenshot: $build/screenshot.png"
    exit 0
  fi
  kill -0 "$installer" 2>/dev/null || { echo "run.sh: the installer ended before showing its first page" >&2; exit 1; }
  sleep 0.2
done
echo "run.sh: no first page within 60 s" >&2
exit 1
