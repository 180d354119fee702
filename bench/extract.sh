#!/usr/bin/env bash
# Extraction speed on the payload: ExtractArchive against minizip's miniunz (built from the same sources and
# timed in turns inside one process under the same Wine), against miniunz as a program of its own, and
# against the native unzip; and ExtractArchive with a page that follows each entry as the installation page
# does (status line and bar redrawn); and the cost of one entry of a 2,000-entry archive of small files against a
# plain create-and-write loop making the same files. Prints one line per figure: name<TAB>value<TAB>unit.
#   bench/extract.sh [runs]        (after scripts/build.sh; 5 runs by default, medians reported)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/x86_64
runs=${1:-5}
zip=$build/product/payload.zip
for file in "$zip" "$build/bench/extract_bench.exe" "$build/bench/miniunz.exe"; do
  [ -f "$file" ] || { echo "extract.sh: $file is missing; run scripts/build.sh first" >&2; exit 1; }
done

# Inside the build's Wine environment (wine-env.sh starts what is not running yet and stops only that).
[ "${WINE_ENV:-}" = "$build/wine/env" ] || exec bash "$top/scripts/wine-env.sh" run "$build" -- bash "$0" "$@"
# shellcheck disable=SC1091
source "$build/wine/env" 2>/dev/null

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
work=$WINE_DRIVE_D/bench-extract
rm -rf "$work" && mkdir -p "$work"
figures=$work/figures

"$WINE" "$build/bench/extract_bench.exe" "$(windows_path "$zip")" 'D:\bench-extract\out' "$runs" \
  2>&1 >/dev/null | tr -d '\r' > "$figures"

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for _ in $(seq "$runs"); do
  rm -rf "$work/process" && mkdir -p "$work/process"
  start=$(now)
  "$WINE" "$build/bench/miniunz.exe" -x -o "$(windows_path "$zip")" -d 'D:\bench-extract\process' >/dev/null
  end=$(now)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
done | median | awk '{ printf "miniunz_process_time\t%.4f\ts\n", $1 }' >> "$figures"

for _ in $(seq "$runs"); do
  rm -rf "$work/native"
  start=$(now)
  unzip -o -q "$zip" -d "$work/native"
  end=$(now)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
done | median | awk '{ printf "unzip_native_time\t%.4f\ts\n", $1 }' >> "$figures"
rm -rf "$work/native" "$work/process"

/usr/bin/python3 - "$zip" "$figures" <<'PY'
import sys, zipfile
archive, figures = sys.argv[1], sys.argv[2]
megabytes = sum(i.file_size for i in zipfile.ZipFile(archive).infolist()) / 1e6
times = {}
for line in open(figures):
    name, value, unit = line.rstrip("\n").split("\t")
    times[name] = float(value)
names = ["extract_archive_time", "extract_archive_with_page_time", "miniunz_time", "miniunz_process_time", "unzip_native_time"]
missing = [n for n in names if n not in times]
if missing:
    sys.exit("extract.sh: no figure for " + ", ".join(missing))
for name in names:
    print(f"{name}\t{times[name]:.4f}\ts")
for name in names:
    print(f"{name.removesuffix('_time')}_speed\t{megabytes / times[name]:.1f}\tMB/s")
unit = times["extract_archive_time"]
print(f"extract_archive_vs_miniunz\t{unit / times['miniunz_time']:.3f}\tx")
print(f"extract_archive_vs_unzip_native\t{unit / times['unzip_native_time']:.3f}\tx")
print(f"extract_archive_with_page_vs_extract_archive\t{times['extract_archive_with_page_time'] / unit:.3f}\tx")
print(f"extract_archive_with_page_vs_miniunz\t{times['extract_archive_with_page_time'] / times['miniunz_time']:.3f}\tx")
entry, plain = times["many_entries_extract_per_entry"], times["many_entries_plain_per_entry"]
print(f"many_entries_extract_per_entry\t{entry:.1f}\tus")
print(f"many_entries_plain_per_entry\t{plain:.1f}\tus")
print(f"many_entries_extract_vs_plain\t{entry / plain:.3f}\tx")
PY
rm -rf "$work"
