#!/usr/bin/env bash
# Times `quillon-cli check` on a generated batch of mixed valid and invalid
# blocks and prints blocks per second and peak memory.
#
# Usage: bench/cli_check_bench.sh [QUILLON_CLI] [LINES]
#   QUILLON_CLI  the program (default: build/cli/quillon-cli, built by scripts/test)
#   LINES        input lines (default 1000000)
# Goal: at least 500000 blocks/s on one core, peak RSS under 20 MB, with and
# without --findings. On a shared, busy machine the rates move with the load:
# the ratio of --json --findings to --json, measured in the same run and
# printed last with the load average, is the steadier figure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_lib.sh"

cli=$(bench_find_cli "${1:-}")
lines=${2:-1000000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/blocks.txt
python3 "$bench_here/make_check_input.py" "$lines" "$input"
echo "input: $lines lines, $(du -h "$input" | cut -f1)"

declare -A cpu_rate
run() {  # label, extra options...
  local label=$1
  shift
  bench_time "$work/time.log" "$work/out.txt" "$cli" check "$@" "$input"
  local blocks=$(($(wc -l <"$work/out.txt") - 1))
  awk -v l="$label" -v b="$blocks" -v w="$bench_wall" -v c="$bench_cpu" -v r="$bench_rss_mb" 'BEGIN {
    printf "%-15s %d blocks in %.2f s wall (%.2f s CPU): %.0f blocks/s wall, %.0f blocks/s CPU; peak RSS %.1f MB\n",
           l, b, w, c, (w > 0 ? b / w : 0), (c > 0 ? b / c : 0), r }'
  tail -n 1 "$work/out.txt"
  cpu_rate[$label]=$(awk -v b="$blocks" -v c="$bench_cpu" 'BEGIN { printf "%.0f", (c > 0 ? b / c : 0) }')
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run text
run json --json
run findings --findings
run json+findings --json --findings
awk -v j="${cpu_rate[json]}" -v f="${cpu_rate[json+findings]}" 'BEGIN {
  printf "json+findings / json: %.2f (CPU rates of this run)\n", (j > 0 ? f / j : 0) }'
echo "load average before and after: $load_before / $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
