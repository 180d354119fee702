#!/usr/bin/env bash
# Installs everything the build, run.sh, the tests and the benchmarks need on a fresh Debian 12 machine,
# and fetches the minizip sources into the git-ignored cache. Run as root; safe to run again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# One package, or a few that belong together, per line.
packages=(
  cmake make
  python3 python3-fonttools
  dpkg-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
  libz-mingw-w64-dev
  googletest
  wine64
  xvfb
  x11-utils
  libx11-6
  openbox
  xdotool
  xclip
  imagemagick
  fonts-wqy-zenhei
  locales
  unzip
  clang libclang-rt-14-dev zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done

# apt-get source needs a deb-src line; add one for the machine's own suite when there is none.
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  cat > /etc/apt/sources.list.d/installer-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  updated=no
fi

if [ ${#missing[@]} -gt 0 ] || [ "${updated:-}" = no ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  [ ${#missing[@]} -gt 0 ] && apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# minizip comes from Debian's zlib source package; compiled for each target by the build.
cache="$top/.cache"
if [ ! -f "$cache/minizip/unzip.c" ]; then
  mkdir -p "$cache/src"
  (cd "$cache/src" && apt-get source -q --download-only zlib >/dev/null && dpkg-source -x --no-check zlib_*.dsc zlib >/dev/null)
  rm -rf "$cache/minizip"
  cp -r "$cache/src/zlib/contrib/minizip" "$cache/minizip"
  rm -rf "$cache/src"
fi
# Everything the scripts call must now be there: name what is not, rather than fail later in a test.
# shellcheck source-path=SCRIPTDIR source=programs.sh
source "$top/scripts/programs.sh"
absent=()
for program in "${required_programs[@]}"; do command -v "$program" >/dev/null || absent+=("$program"); done
for file in "${required_files[@]}"; do [ -e "$file" ] || absent+=("$file"); done
for module in "${required_python_modules[@]}"; do
  /usr/bin/python3 -c "import $module" 2>/dev/null || absent+=("python module $module")
done
if [ ${#absent[@]} -gt 0 ]; then
  echo "set-up: still missing after installing: ${absent[*]}" >&2
  exit 1
fi
echo "set-up complete"
