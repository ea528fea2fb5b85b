#!/usr/bin/env bash
# Times `quillon-cli encode --jsonl` on a generated list of published values
# and prints blocks per second and peak memory, for two input sizes so that
# a growing memory shows.
#
# Usage: bench/cli_encode_bench.sh [QUILLON_CLI] [LINES]
#   QUILLON_CLI  the program (default: build/cli/quillon-cli, built by scripts/test)
#   LINES        input lines of the larger run (default 1000000; the smaller has a tenth)
# Goal: at least 200000 blocks/s on one core, the same peak RSS for both sizes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_lib.sh"

cli=$(bench_find_cli "${1:-}")
lines=${2:-1000000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # lines
  local n=$1 input=$work/values-$1.jsonl
  python3 "$bench_here/make_encode_input.py" "$n" "$input"
  bench_time "$work/time.log" "$work/out.jsonl" "$cli" encode --jsonl "$input"
  local blocks
  blocks=$(wc -l <"$work/out.jsonl")
  awk -v n="$n" -v s="$(du -h "$input" | cut -f1)" -v b="$blocks" -v w="$bench_wall" -v c="$bench_cpu" \
      -v r="$bench_rss_mb" 'BEGIN {
    printf "%d lines (%s): %d blocks in %.2f s wall (%.2f s CPU): %.0f blocks/s wall, %.0f blocks/s CPU; peak RSS %.1f MB\n",
           n, s, b, w, c, (w > 0 ? b / w : 0), (c > 0 ? b / c : 0), r }'
}

run $((lines / 10))
run "$lines"
