#!/usr/bin/env bash
# The Wine environment of one build folder, the one way the scripts run Windows programs:
#   wine-env.sh run <build-dir> -- <command...>   starts what is not running yet, runs the command with the
#                                                 environment's variables, then stops only what it started;
#   wine-env.sh start <build-dir>                 starts it and leaves it running, for work by hand;
#   wine-env.sh stop <build-dir>                  stops what start started, and nothing else.
# The environment: a prefix made once, an Xvfb with the openbox window manager (as a desktop has one) when
# no DISPLAY is given, a persistent wineserver, and <build-dir>/wine/env with the variables for the runners.
# The prefix runs in code page 936 (a zh_CN locale built here, not installed system-wide), has a D: drive on a
# folder of the build, a SimSun/宋体 font, no Mono/Gecko prompts and no crash dialog.
set -euo pipefail
command=${1:?run, start or stop}
build=$(cd "${2:?build folder}" && pwd)
shift 2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=programs.sh
source "$here/programs.sh"
root=$build/wine
envfile=$root/env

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
  local version=4
  [ "$(cat "$root/prefix.ready" 2>/dev/null)" = "$version" ] && return 0
  rm -rf "$root/prefix" "$root/home" "$root/locale"
  mkdir -p "$HOME" "$LOCPATH" "$WINE_DRIVE_D"
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" 2>/dev/null || [ -d "$LOCPATH/zh_CN.UTF-8" ]
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
  "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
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
    mount -t tmpfs -o size=4m installer-full "$root/drive_e" 2>/dev/null && started_mounts+=(e) || mounted=no
  fi
  if ! mountpoint -q "$root/drive_f"; then
    mount -t tmpfs -o ro,size=1m installer-ro "$root/drive_f" 2>/dev/null && started_mounts+=(f) || mounted=no
  fi
  [ ${#started_mounts[@]} -gt 0 ] && printf '%s\n' "${started_mounts[@]}" >> "$root.mounts"
  [ "$mounted" = yes ] && echo "export WINE_SMALL_DRIVES='E: F:'" >> "$envfile"
  return 0
}

answers() { xdpyinfo -display "$1" >/dev/null 2>&1; }

# An Xvfb on the first free display number from 90, and openbox on it. A number is free when no lock file
# or socket shows it and nothing answers on it (an X server in another root on this machine shares the
# abstract socket names but not /tmp); and the server is ours only when our process is alive and answers.
start_display() {
  local n pid
  for n in $(seq 90 189); do
    { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || answers ":$n"; } && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      answers ":$n" && kill -0 "$pid" 2>/dev/null && break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null && answers ":$n"; then
      echo "$pid" > "$root.xvfb.pid"
      started_display=yes
      display=":$n"
      start_window_manager "$display"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "wine-env: no X display from :90 to :189 could be started" >&2
  return 1
}

# openbox, with a home of its own so that no user's configuration applies; ready once it has claimed the
# display as its window manager.
start_window_manager() {
  mkdir -p "$root/openbox"
  DISPLAY=$1 HOME=$root/openbox openbox --sm-disable >"$root/openbox/log" 2>&1 &
  echo $! > "$root.openbox.pid"
  for _ in $(seq 100); do
    xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$(cat "$root.openbox.pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "wine-env: openbox did not start on $1; its log: $root/openbox/log" >&2
  return 1
}

# What this invocation started, so that `run` stops that and nothing else.
started_display=no
started_server=no
started_mounts=()

start() {
  display=${DISPLAY:-}
  # Started already (by an earlier start without a stop): keep its display.
  if [ -z "$display" ] && [ -f "$root.xvfb.pid" ] && kill -0 "$(cat "$root.xvfb.pid")" 2>/dev/null; then
    display=$(sed -n "s/^export DISPLAY='\(.*\)'$/\1/p" "$envfile")
  fi
  [ -n "$display" ] || start_display
  write_env "$display"
  make_prefix
  mount_small_drives
  # shellcheck disable=SC1090
  source "$envfile" 2>/dev/null
  # A server already running for this prefix (exit status 2) is someone else's to stop.
  "$wineserver" -p >/dev/null 2>&1 && started_server=yes
  # Warm the server up once, so the first test does not pay for it.
  "$wine" cmd /c exit >/dev/null 2>&1 || true
}

stop_server() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

unmount() {
  local letter
  for letter in "$@"; do
    umount "$root/drive_$letter" 2>/dev/null || true
    [ -f "$root.mounts" ] && sed -i "/^$letter\$/d" "$root.mounts"
  done
  [ -s "$root.mounts" ] || rm -f "$root.mounts"
}

# The display number is free again only once Xvfb has ended.
stop_display() {
  local name pid
  for name in openbox xvfb; do
    [ -f "$root.$name.pid" ] || continue
    pid=$(cat "$root.$name.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$root.$name.pid"
  done
}

stop() {
  if [ -f "$envfile" ]; then
    # shellcheck disable=SC1090
    source "$envfile" 2>/dev/null
    stop_server
  fi
  # shellcheck disable=SC2046
  [ -f "$root.mounts" ] && unmount $(sort -u "$root.mounts")
  stop_display
}

stop_started() {
  [ "$started_server" = yes ] && stop_server
  [ ${#started_mounts[@]} -gt 0 ] && unmount "${started_mounts[@]}"
  [ "$started_display" = yes ] && stop_display
  return 0
}

# Runs a command inside the environment. Inside another run for the same build, everything is running
# already and the command just runs.
run() {
  [ "${1:-}" = -- ] && shift
  [ $# -gt 0 ] || { echo "usage: $0 run <build-dir> -- <command...>" >&2; exit 2; }
  [ "${WINE_ENV:-}" = "$envfile" ] && exec "$@"
  trap stop_started EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  start
  export WINE_ENV=$envfile
  local status=0
  "$@" || status=$?
  exit "$status"
}

mkdir -p "$root"
case "$command" in
  run) run "$@" ;;
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 run|start|stop <build-dir> [-- command...]" >&2; exit 2 ;;
esac
