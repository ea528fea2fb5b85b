#!/usr/bin/env bash
# Times `quillon-cli arinc-diff` on two generated cycles of ARINC 424
# navigation data and prints the wall time and peak memory in text, JSON and
# --changed-only mode.
#
# Usage: bench/cli_arinc_diff_bench.sh [QUILLON_CLI] [LINES]
#   QUILLON_CLI  the program (default: build/cli/quillon-cli, built by scripts/test)
#   LINES        lines of each file (default 500000, a national database's size)
# Goal: under 1 s wall time, peak RSS under 50 MB.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_lib.sh"

cli=$(bench_find_cli "${1:-}")
lines=${2:-500000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
old=$work/nav2602.txt
new=$work/nav2603.txt
python3 "$bench_here/make_arinc_input.py" "$lines" "$old" "$new"
echo "input: two cycles of $lines lines, $(du -h "$old" | cut -f1) each"

run() {  # label, extra options...
  local label=$1
  shift
  bench_time "$work/time.log" "$work/out.txt" "$cli" arinc-diff "$@" "$old" "$new"
  awk -v l="$label" -v n="$lines" -v w="$bench_wall" -v r="$bench_rss_mb" -v o="$(wc -l <"$work/out.txt")" 'BEGIN {
    printf "%-8s 2 x %d lines in %.2f s wall (%.0f lines/s), %d output lines; peak RSS %.1f MB\n",
           l, n, w, (w > 0 ? 2 * n / w : 0), o, r }'
  tail -n 1 "$work/out.txt"
}

run text
run json --json
run changed --changed-only
