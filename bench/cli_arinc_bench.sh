#!/usr/bin/env bash
# Times `quillon-cli arinc` on a generated ARINC 424 navigation data file and
# prints the wall time and peak memory in text, JSON and --blocks mode.
#
# Usage: bench/cli_arinc_bench.sh [QUILLON_CLI] [LINES]
#   QUILLON_CLI  the program (default: build/cli/quillon-cli, then build-release/cli/quillon-cli)
#   LINES        lines of the file (default 500000, a national database's size)
# Goal: under 1 s wall time, peak RSS under 20 MB.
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
lines=${2:-500000}

timer=/usr/bin/time
[ -x "$timer" ] || { echo "GNU time (/usr/bin/time, package 'time') is needed" >&2; exit 2; }
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/nav.txt
python3 "$here/make_arinc_input.py" "$lines" "$input"
echo "input: $lines lines, $(du -h "$input" | cut -f1)"

run() {  # label, extra options...
  local label=$1; shift
  local log=$work/time.log rc=0
  "${pin[@]}" "$timer" -v "$cli" arinc "$@" "$input" >"$work/out.txt" 2>"$log" || rc=$?
  # Exit 1 is expected: the file holds faulty records and wrong CRCs on purpose.
  [ "$rc" -le 1 ] || { echo "quillon-cli arinc failed with exit code $rc" >&2; cat "$log" >&2; exit 2; }
  local wall rss
  wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$log" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
  awk -v l="$label" -v n="$lines" -v w="$wall" -v r="$rss" -v o="$(wc -l <"$work/out.txt")" 'BEGIN {
    printf "%-7s %d lines in %.2f s wall (%.0f lines/s), %d output lines; peak RSS %.1f MB\n",
           l, n, w, (w > 0 ? n / w : 0), o, r / 1024 }'
  [ "$label" = blocks ] || tail -n 1 "$work/out.txt"
}

run text
run json --json
run blocks --blocks
