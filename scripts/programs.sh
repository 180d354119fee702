# shellcheck shell=bash
# The programs that the build, run.sh, screens.sh, the tests and the benchmarks call, in one place: sourced by
# scripts/setup.sh (which checks that every one is there) and scripts/wine-env.sh (which hands Wine's two
# on to the runners through the environment file).
# Wine's are called by the paths of the wine64 package: a `wine` or `wineserver` on PATH comes from other
# packages, which the set-up does not install.
# shellcheck disable=SC2034  # the variables are for the scripts that source this file
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

required_programs=(
  cmake ctest make
  x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres
  x86_64-w64-mingw32-nm x86_64-w64-mingw32-dlltool
  i686-w64-mingw32-gcc-posix i686-w64-mingw32-g++-posix i686-w64-mingw32-windres
  i686-w64-mingw32-nm i686-w64-mingw32-dlltool
  clang clang++
  /usr/bin/python3
  "$wine" "$wineserver"
  Xvfb xdpyinfo xprop xwininfo openbox xdotool xclip
  import convert compare identify
  unzip dd iconv localedef mount umount mountpoint awk sed
  apt-get dpkg-source
)

# Files the build and the Wine environment read: GoogleTest's sources, the font the pages draw Chinese
# with, the locale source of code page 936, zlib for both targets and for the native fuzzer, and Xlib, which
# the end-to-end tests call to read the screen.
required_files=(
  /usr/src/googletest/CMakeLists.txt
  /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
  /usr/share/i18n/locales/zh_CN
  /usr/x86_64-w64-mingw32/lib/libz.a
  /usr/i686-w64-mingw32/lib/libz.a
  /usr/include/zlib.h
  /usr/lib/x86_64-linux-gnu/libX11.so.6
)

required_python_modules=(fontTools)
