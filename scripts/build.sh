#!/usr/bin/env bash
# Configures and builds both targets: build/x86_64 (run and tested here) and build/i686 (what users get).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
for arch in ${ARCHES:-x86_64 i686}; do
  tests=ON
  [ "$arch" = i686 ] && tests=OFF  # these machines run 64-bit programs only
  cmake -S "$top" -B "$top/build/$arch" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DINSTALLER_TESTS=$tests >/dev/null
  cmake --build "$top/build/$arch" -j "$jobs"
done
