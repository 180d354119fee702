#!/usr/bin/env bash
# Runs the archive fuzzer: the payload once as it is, then mutations of the seeds for a bounded time.
# Prints libFuzzer's closing statistics (executions per second, coverage); a crash fails the run and leaves
# its input in <work>/crashes.
#   fuzz/run.sh <fuzzer> <payload.zip> <work folder> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fuzzer=$1 payload=$2 work=$3 seconds=${4:-60}
rm -rf "$work/corpus" && mkdir -p "$work/corpus" "$work/crashes"
/usr/bin/python3 "$here/make_seeds.py" "$payload" "$work/corpus"
"$fuzzer" -runs=1 "$payload"
cd "$work"
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" corpus > fuzz.log 2>&1 || status=$?
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::' fuzz.log || true
[ "$status" -eq 0 ] || tail -60 fuzz.log
exit "$status"
