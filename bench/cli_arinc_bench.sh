#!/usr/bin/env bash
# Times `quillon-cli arinc` on a generated ARINC 424 navigation data file and
# prints the wall time and peak memory in text, JSON and --blocks mode.
#
# Usage: bench/cli_arinc_bench.sh [QUILLON_CLI] [LINES]
#   QUILLON_CLI  the program (default: build/cli/quillon-cli, built by scripts/test)
#   LINES        lines of the file (default 500000, a national database's size)
# Goal: under 1 s wall time, peak RSS under 20 MB.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_lib.sh"

cli=$(bench_find_cli "${1:-}")
lines=${2:-500000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/nav.txt
python3 "$bench_here/make_arinc_input.py" "$lines" "$input"
echo "input: $lines lines, $(du -h "$input" | cut -f1)"

run() {  # label, extra options...
  local label=$1
  shift
  bench_time "$work/time.log" "$work/out.txt" "$cli" arinc "$@" "$input"
  awk -v l="$label" -v n="$lines" -v w="$bench_wall" -v r="$bench_rss_mb" -v o="$(wc -l <"$work/out.txt")" 'BEGIN {
    printf "%-7s %d lines in %.2f s wall (%.0f lines/s), %d output lines; peak RSS %.1f MB\n",
           l, n, w, (w > 0 ? n / w : 0), o, r }'
  [ "$label" = blocks ] || tail -n 1 "$work/out.txt"
}

run text
run json --json
run blocks --blocks
