#!/usr/bin/env bash
# Times `quillon-cli arinc` on a generated ARINC 424 navigation data file and
# prints the wall time and peak memory in text, JSON, --blocks and --findings
# mode (the blocks checked against their airport, runway and approach records
# too), and the time of --findings against text. With BENCH_CALLGRIND=1 and
# valgrind installed it also counts the instructions of text and --findings,
# a measure that other work on the machine does not move.
#
# Usage: bench/cli_arinc_bench.sh [QUILLON_CLI] [LINES]
#   QUILLON_CLI  the program (default: build/cli/quillon-cli, built by scripts/test)
#   LINES        lines of the file (default 500000, a national database's size)
# Goals: under 1 s wall time, peak RSS under 20 MB; --findings within 1.5 times
# the time of text, peak RSS under 50 MB. Then one airport far larger than any
# real one (bench/make_one_airport_input.py): --findings on 80,000 approaches at
# most about 4 times 20,000 (time linear in the approaches), and 50 MB of one
# airport's path point records under 200 MB peak RSS.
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
text_wall=$bench_wall
run json --json
run blocks --blocks
run findings --findings
awk -v f="$bench_wall" -v t="$text_wall" 'BEGIN { if (t > 0) printf "findings / text wall time: %.2f\n", f / t }'

# One airport: the join holds every record of the input until all is read.
one=$work/one.txt
for approaches in 20000 80000; do
  python3 "$bench_here/make_one_airport_input.py" "$approaches" "$one"
  bench_time "$work/time.log" "$work/out.txt" "$cli" arinc --findings "$one"
  printf 'one airport, %d approaches: %.2f s wall, peak RSS %.1f MB\n' "$approaches" "$bench_wall" "$bench_rss_mb"
  [ "$approaches" = 20000 ] && small_wall=$bench_wall
done
awk -v b="$bench_wall" -v s="$small_wall" 'BEGIN { if (s > 0) printf "80,000 / 20,000 approaches wall time: %.2f\n", b / s }'
python3 "$bench_here/make_one_airport_input.py" --bytes 50000000 "$one"
bench_time "$work/time.log" "$work/out.txt" "$cli" arinc --findings "$one"
printf 'one airport, %s of path point records: %.2f s wall, peak RSS %.1f MB\n' "$(du -h "$one" | cut -f1)" \
  "$bench_wall" "$bench_rss_mb"

if [ "${BENCH_CALLGRIND:-0}" = 1 ] && command -v valgrind >/dev/null; then
  count() {  # extra options...; exit code 1 is expected, as for bench_time
    { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$cli" arinc "$@" "$input" 2>&1 >/dev/null || true; } |
      sed -n 's/.*Collected : //p'
  }
  text_ir=$(count)
  findings_ir=$(count --findings)
  awk -v t="$text_ir" -v f="$findings_ir" 'BEGIN {
    printf "instructions: text %d, findings %d (%.2f times)\n", t, f, f / t }'
fi
