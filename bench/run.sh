#!/usr/bin/env bash
# Every benchmark in one run, printed as one table: start-up, extraction, the installation's steps, its pause
# and run, memory, and the size of the executable beyond its payload. Not a test: figures only.
#   bash bench/run.sh            (builds first; about three minutes)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/x86_64
if [ "${WINE_ENV:-}" != "$build/wine/env" ]; then
  bash "$top/scripts/build.sh" >/dev/null
  exec bash "$top/scripts/wine-env.sh" run "$build" -- bash "$0" "$@"
fi
export BUILD_DIR=$build INSTALLER_EXE=$build/installer.exe

figures=$(mktemp)
{
  /usr/bin/python3 "$top/bench/startup.py"
  bash "$top/bench/extract.sh" 6
  bash "$top/bench/steps.sh" 5
  bash "$top/bench/install.sh" 3
  /usr/bin/python3 "$top/bench/memory.py"
  for arch in i686 x86_64; do
    payload=$(stat -c %s "$top/build/$arch/product/payload.zip")
    exe=$(stat -c %s "$top/build/$arch/installer.exe")
    echo -e "size.installer_${arch}_beyond_payload\t$(( (exe - payload) / 1024 ))\tKiB"
  done
} > "$figures"

echo "Benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m), $("$WINE" --version)"
echo
echo "| measurement | value | unit |"
echo "|---|---:|---|"
awk -F'\t' 'NF == 3 { printf "| %s | %s | %s |\n", $1, $2, $3 }' "$figures"
rm -f "$figures"
