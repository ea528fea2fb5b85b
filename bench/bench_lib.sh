# shellcheck shell=bash
# The figures are read by the benchmarks that source this file.
# shellcheck disable=SC2034
# Shared by the command-line benchmarks: finding quillon-cli and timing one
# run of it with GNU time, pinned to one core where taskset exists.

bench_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bench_root=$(dirname "$bench_here")

# The program given as $1, else the one of scripts/test's build.
bench_find_cli() {
  local cli=${1:-$bench_root/build/cli/quillon-cli}
  [ -x "$cli" ] || { echo "quillon-cli not found at $cli; build the target quillon-cli first" >&2; exit 2; }
  echo "$cli"
}

# bench_time LOG OUT CLI ARGS...: runs CLI ARGS with its output in OUT and GNU
# time's report in LOG, then sets bench_wall, bench_cpu (seconds) and bench_rss_mb.
# Exit code 1 is expected (the inputs mix failing blocks in on purpose).
bench_time() {
  local log=$1 out=$2 rc=0
  shift 2
  [ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time, package 'time') is needed" >&2; exit 2; }
  local pin=()
  command -v taskset >/dev/null && pin=(taskset -c 0)
  "${pin[@]}" /usr/bin/time -v "$@" >"$out" 2>"$log" || rc=$?
  [ "$rc" -le 1 ] || { echo "$* failed with exit code $rc" >&2; cat "$log" >&2; exit 2; }
  bench_wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$log" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  bench_cpu=$(awk '/User time \(seconds\)/ { u = $NF } /System time \(seconds\)/ { s = $NF } END { print u + s }' "$log")
  bench_rss_mb=$(awk '/Maximum resident set size/ { printf "%.1f", $NF / 1024 }' "$log")
}
