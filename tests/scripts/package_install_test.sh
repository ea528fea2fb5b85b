#!/usr/bin/env bash
# The scripts' package functions (scripts/lib.sh) as a fresh machine runs them:
# under set -euo pipefail, with stand-ins for apt-get, dpkg-query, id and sudo
# first on PATH, so that nothing is installed. Each case names the packages
# that are missing, what apt-get does, and what must come out.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# The stand-ins. dpkg-query says "installed" for every package not listed in
# $work/missing; apt-get logs its arguments, then follows $work/script: one
# line per call, "ok", "lock" (a held lock: apt's message and exit 100),
# "wait" (apt's cache lock wait lines, then success) or "fail" (an error that
# is no lock, exit 100); the last line repeats.
stand_ins=$work/bin
mkdir -p "$stand_ins"
cat >"$stand_ins/dpkg-query" <<'STAND_IN'
#!/usr/bin/env bash
pkg=${!#}
if grep -qx "$pkg" "$STANDIN_DIR/missing" 2>/dev/null; then
  echo "dpkg-query: no packages found matching $pkg" >&2
  exit 1
fi
printf 'install ok installed'
STAND_IN
cat >"$stand_ins/apt-get" <<'STAND_IN'
#!/usr/bin/env bash
echo "$*" >>"$STANDIN_DIR/calls"
n=$(wc -l <"$STANDIN_DIR/calls")
action=$(sed -n "${n}p" "$STANDIN_DIR/script")
[ -n "$action" ] || action=$(tail -n 1 "$STANDIN_DIR/script")
case $action in
  ok) echo "Setting up stand-in ..." ;;
  wait)
    for _ in 1 2 3; do echo "Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"; done
    echo "Setting up stand-in ..." ;;
  lock)
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100 ;;
  fail)
    echo "E: Unable to locate package no-such-package" >&2
    exit 100 ;;
esac
STAND_IN
cat >"$stand_ins/id" <<'STAND_IN'
#!/usr/bin/env bash
echo "${STANDIN_UID:-0}"
STAND_IN
cat >"$stand_ins/sudo" <<'STAND_IN'
#!/usr/bin/env bash
echo sudo >>"$STANDIN_DIR/sudo"
exec "$@"
STAND_IN
chmod +x "$stand_ins"/*

# case NAME MISSING SCRIPT UID TIMEOUT EXPECTED_STATUS EXPECTED_CALLS [OUTPUT_PATTERN...]
# MISSING and SCRIPT are space-separated; EXPECTED_CALLS is the number of
# apt-get runs; every OUTPUT_PATTERN must be found in the output.
run_case() {
  local name=$1 missing=$2 script=$3 uid=$4 timeout=$5 want_status=$6 want_calls=$7
  shift 7
  local dir=$work/$name status=0 calls out
  mkdir -p "$dir"
  tr ' ' '\n' <<<"$missing" | sed '/^$/d' >"$dir/missing"
  tr ' ' '\n' <<<"$script" >"$dir/script"
  : >"$dir/calls"
  # The functions run as the scripts run them: sourced into a strict shell.
  out=$(STANDIN_DIR=$dir STANDIN_UID=$uid PATH="$stand_ins:$PATH" QUILLON_APT_LOCK_TIMEOUT=$timeout \
    QUILLON_APT_RETRY_SECONDS=0 bash -c '
      set -euo pipefail
      source "$1/scripts/lib.sh"
      quillon_ensure_packages alpha beta gamma
      echo "returned normally"' _ "$root" 2>&1) || status=$?
  calls=$(wc -l <"$dir/calls")
  local problems=()
  [ "$status" -eq "$want_status" ] || problems+=("exit status $status, expected $want_status")
  [ "$calls" -eq "$want_calls" ] || problems+=("$calls apt-get runs, expected $want_calls")
  # A shell fault in the functions themselves, whatever the status.
  if grep -qE 'unbound variable|syntax error|command not found|line [0-9]+:' <<<"$out"; then
    problems+=("a shell error")
  fi
  local pattern
  for pattern in "$@"; do
    grep -qE -- "$pattern" <<<"$out" || problems+=("no output matching \"$pattern\"")
  done
  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failures=$((failures + 1))
    echo "FAILED: $name: $(IFS=';'; echo "${problems[*]}")"
    awk '{ print "    | " $0 }' <<<"$out"
    sed 's/^/    apt-get /' "$dir/calls"
  fi
}

# Nothing missing: apt-get is never run.
run_case nothing-missing "" "ok" 0 5 0 0 "returned normally"
# Two packages missing, installed at once, only those two named.
run_case install-succeeds "beta gamma" "ok" 0 5 0 1 "Installing: beta gamma" "returned normally"
# apt waits for the dpkg lock itself: one "Waiting" line is shown, not three.
run_case lock-wait-told-once "alpha" "wait" 0 5 0 1 "Waiting up to 5 s for the package lock" "returned normally"
# The lock held for two tries, then released: installed on the third.
run_case lock-held-a-while "alpha" "lock lock ok" 0 30 0 3 "Waiting for another apt or dpkg process" "returned normally"
# An install that fails: the lists are updated and the install tried once
# more; its failure stops a strict script with apt-get's status.
run_case install-fails "alpha" "fail ok fail" 0 5 100 3 "Unable to locate package"
# The lists cannot be updated either: that failure stops it.
run_case update-fails "alpha" "fail" 0 5 100 2 "Unable to locate package"
# A failed install, then the update and a second install that works.
run_case install-after-update "alpha" "fail ok ok" 0 5 0 3 "returned normally"
# The lock never released within the time: the failure is reported.
run_case lock-never-released "alpha" "lock" 0 0 100 2 "Could not get lock"
# Not root: apt-get runs through sudo.
run_case through-sudo "gamma" "ok" 1000 5 0 1 "returned normally"
[ "$(wc -l <"$work/through-sudo/sudo" 2>/dev/null || echo 0)" -eq 1 ] || {
  failures=$((failures + 1))
  echo "FAILED: through-sudo: apt-get did not run through sudo"
}

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
