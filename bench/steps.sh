#!/usr/bin/env bash
# The installation less its pause, step by step (bench/install_steps.cpp), with what Wine itself takes for the
# same work beside each step, and the ratios of the goals. Prints one line per figure: name<TAB>value<TAB>unit.
#   bench/steps.sh [runs]        (after scripts/build.sh; 5 runs by default, medians reported)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/x86_64
runs=${1:-5}
[ -f "$build/bench/install_steps.exe" ] || { echo "steps.sh: install_steps.exe is missing; run scripts/build.sh first" >&2; exit 1; }

# Inside the build's Wine environment (wine-env.sh starts what is not running yet and stops only that).
[ "${WINE_ENV:-}" = "$build/wine/env" ] || exec bash "$top/scripts/wine-env.sh" run "$build" -- bash "$0" "$@"
# shellcheck disable=SC1091
source "$build/wine/env" 2>/dev/null

"$WINE" "$build/bench/install_steps.exe" 'D:\bench-steps\drovanth' "$runs" 2>&1 >/dev/null | tr -d '\r' |
  awk -F'\t' '
    NF == 3 { v[$1] = $2; printf "steps.%s\t%s\t%s\n", $1, $2, $3 }
    END {
      printf "steps.extraction_with_page_vs_bare\t%.2f\tx\n", v["extraction_with_page"] / v["extraction_bare"]
      printf "steps.archive_write_vs_plain_buffer\t%.2f\tx\n", v["archive_write"] / v["write_file_plain_buffer"]
      printf "steps.shortcuts_vs_bare_shortcuts\t%.2f\tx\n", v["shortcuts"] / v["bare_shortcuts"]
      printf "steps.page_change_vs_bare_windows\t%.2f\tx\n", v["page_change"] / v["bare_page_change"]
    }'
