#!/usr/bin/env bash
# The Wine test environment of one build folder:
#   wine-env.sh start <build-dir>   makes the prefix once, starts Xvfb (when no DISPLAY is given) and a
#                                   persistent wineserver, and writes <build-dir>/wine/env for the runners;
#   wine-env.sh stop <build-dir>    stops what start started, and nothing else.
# The prefix runs in code page 936 (a zh_CN locale built here, not installed system-wide), has a D: drive on a
# folder of the build, a SimSun/宋体 font, no Mono/Gecko prompts and no crash dialog.
set -euo pipefail
command=${1:?start or stop}
build=$(cd "${2:?build folder}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$build/wine
envfile=$root/env
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

write_env() {
  mkdir -p "$root"
  cat > "$envfile" <<ENV
export WINEPREFIX='$root/prefix'
export HOME='$root/home'
export LOCPATH='$root/locale'
export LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export WINE='$wine'
export WINESERVER='$wineserver'
export WINE_DRIVE_D='$root/drive_d'
export DISPLAY='$1'
ENV
}

make_prefix() {
  # shellcheck disable=SC1090
  source "$envfile" 2>/dev/null
  # Bump when the prefix's make-up changes, so existing build folders make it anew.
  local version=3
  [ "$(cat "$root/prefix.ready" 2>/dev/null)" = "$version" ] && return 0
  rm -rf "$root/prefix" "$root/home" "$root/locale"
  mkdir -p "$HOME" "$LOCPATH" "$WINE_DRIVE_D"
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" 2>/dev/null || [ -d "$LOCPATH/zh_CN.UTF-8" ]
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
  "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # Windows not managed by a window manager (there is none under Xvfb): hiding one then costs nothing
  # instead of a wait for a withdrawal that never comes.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  ln -sfn "$WINE_DRIVE_D" "$WINEPREFIX/dosdevices/d:"
  # E: and F: stand on small file systems start mounts: one nearly full, one read-only.
  mkdir -p "$root/drive_e" "$root/drive_f"
  ln -sfn "$root/drive_e" "$WINEPREFIX/dosdevices/e:"
  ln -sfn "$root/drive_f" "$WINEPREFIX/dosdevices/f:"
  /usr/bin/python3 "$here/make_simsun.py" /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc \
    "$WINEPREFIX/drive_c/windows/Fonts/simsun.ttf"
  "$wineserver" -w
  echo "$version" > "$root/prefix.ready"
}

# A 4 MB drive (too small for the payload) and a read-only one, where this machine lets us mount them.
mount_small_drives() {
  local mounted=yes
  if ! mountpoint -q "$root/drive_e"; then
    mount -t tmpfs -o size=4m installer-full "$root/drive_e" 2>/dev/null && echo e >> "$root.mounts" || mounted=no
  fi
  if ! mountpoint -q "$root/drive_f"; then
    mount -t tmpfs -o ro,size=1m installer-ro "$root/drive_f" 2>/dev/null && echo f >> "$root.mounts" || mounted=no
  fi
  [ "$mounted" = yes ] && echo "export WINE_SMALL_DRIVES='E: F:'" >> "$envfile"
  return 0
}

start() {
  local display=${DISPLAY:-}
  # Started already (by an earlier start without a stop): keep its display.
  if [ -z "$display" ] && [ -f "$root.xvfb.pid" ] && kill -0 "$(cat "$root.xvfb.pid")" 2>/dev/null; then
    display=$(sed -n "s/^export DISPLAY='\(.*\)'$/\1/p" "$envfile")
  fi
  if [ -z "$display" ]; then
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    echo $! > "$root.xvfb.pid"
    display=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  write_env "$display"
  make_prefix
  mount_small_drives
  # shellcheck disable=SC1090
  source "$envfile" 2>/dev/null
  "$wineserver" -p 2>/dev/null || true  # already running for this prefix is fine
  # Warm the server up once, so the first test does not pay for it.
  "$wine" cmd /c exit >/dev/null 2>&1 || true
}

stop() {
  if [ -f "$envfile" ]; then
    # shellcheck disable=SC1090
    source "$envfile" 2>/dev/null
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
  fi
  if [ -f "$root.mounts" ]; then
    for letter in $(sort -u "$root.mounts"); do umount "$root/drive_$letter" 2>/dev/null || true; done
    rm -f "$root.mounts"
  fi
  if [ -f "$root.xvfb.pid" ]; then
    kill "$(cat "$root.xvfb.pid")" 2>/dev/null || true
    rm -f "$root.xvfb.pid"
  fi
}

mkdir -p "$root"
case "$command" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop <build-dir>" >&2; exit 2 ;;
esac
