#!/usr/bin/env bash
# Makes fuzz/upper_case_table.h anew from the shipped upper case, under the Wine environment of a build:
#   fuzz/make_upper_case_table.sh <x86_64 build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
build=$(cd "${1:?x86_64 build folder}" && pwd)
exe=$build/make_upper_case_table.exe
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -Wall -Wextra -Werror -I"$top" \
  "$here/make_upper_case_table.cpp" "$top/platform/runtime/text.cpp" -o "$exe"
bash "$top/scripts/wine-env.sh" run "$build" -- bash -c '"$WINE" "$0"' "$exe" \
  > "$here/upper_case_table.h.new"
mv "$here/upper_case_table.h.new" "$here/upper_case_table.h"
