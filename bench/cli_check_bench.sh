#!/usr/bin/env bash
# Times `quillon-cli check` on a generated batch of mixed valid and invalid
# blocks and prints blocks per second and peak memory.
#
# Usage: bench/cli_check_bench.sh [QUILLON_CLI] [LINES]
#   QUILLON_CLI  the program (default: build/cli/quillon-cli, then build-release/cli/quillon-cli)
#   LINES        input lines (default 1000000)
# Goal: at least 500000 blocks/s on one core, peak RSS under 20 MB.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
cli=${1:-}
if [ -z "$cli" ]; then
  for c in "$root/build/cli/quillon-cli" "$root/build-release/cli/quillon-cli"; do
    [ -x "$c" ] && { cli=$c; break; }
  done
fi
[ -n "$cli" ] && [ -x "$cli" ] || { echo "quillon-cli not found; build the target quillon-cli first" >&2; exit 2; }
lines=${2:-1000000}

timer=/usr/bin/time
[ -x "$timer" ] || { echo "GNU time (/usr/bin/time, package 'time') is needed" >&2; exit 2; }
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/blocks.txt
python3 "$here/make_check_input.py" "$lines" "$input"
echo "input: $lines lines, $(du -h "$input" | cut -f1)"

run() {  # label, extra options...
  local label=$1; shift
  local log=$work/time.log rc=0
  "${pin[@]}" "$timer" -v "$cli" check "$@" "$input" >"$work/out.txt" 2>"$log" || rc=$?
  # Exit 1 is expected: the input mixes failing blocks in on purpose.
  [ "$rc" -le 1 ] || { echo "quillon-cli check failed with exit code $rc" >&2; cat "$log" >&2; exit 2; }
  local blocks wall user sys rss
  blocks=$(($(wc -l <"$work/out.txt") - 1))
  wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$log" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  user=$(sed -n 's/.*User time (seconds): //p' "$log")
  sys=$(sed -n 's/.*System time (seconds): //p' "$log")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
  awk -v l="$label" -v b="$blocks" -v w="$wall" -v u="$user" -v s="$sys" -v r="$rss" 'BEGIN {
    cpu = u + s
    printf "%-6s %d blocks in %.2f s wall (%.2f s CPU): %.0f blocks/s wall, %.0f blocks/s CPU; peak RSS %.1f MB\n",
           l, b, w, cpu, (w > 0 ? b / w : 0), (cpu > 0 ? b / cpu : 0), r / 1024 }'
  tail -n 1 "$work/out.txt"
}

run text
run json --json
