#!/usr/bin/env bash
# The start-up measurement works end to end offscreen: the ready plugin loads
# into both programs and reports each as ready, so tools/bench will find a
# figure. Times are not judged here (they are the benchmark's to compare).
# usage: probe_test.sh BIN_DIR BENCH_DIR
set -euo pipefail
bin=$1 bench=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin/kelunor" "$bin/kelunor-calc" "$bin/KELUNOR.DEF" "$bin/KELUNOR.USR" "$bin/KELUNOR.HLP" "$work/"
# The data file made first, so that the start-up shows no box.
"$work/kelunor-calc" "3 ft" in > /dev/null
out=$("$bench/kelunor_startup" --platform offscreen --runs 2 --warmup 0 --timeout-ms 20000 \
  --peer "$bench/minimal_window" "$work/kelunor")
printf '%s\n' "$out"
grep -Eq '^platform=offscreen runs=2 kelunor_ms=[0-9.]+ peer_ms=[0-9.]+ time_ratio=[0-9.]+ kelunor_peak_mb=[0-9.]+ peer_peak_mb=[0-9.]+ memory_ratio=[0-9.]+$' <<<"$out"
