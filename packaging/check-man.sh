#!/usr/bin/env bash
# Checks the manual pages against the program: each page renders without a
# groff warning, names the version that --version prints, and the page of
# quillon-cli has a subsection for every command of its --help, listing every
# option and argument that the command's --help lists.
#   check-man.sh QUILLON_CLI MAN_FOLDER
set -euo pipefail
cli=$1 folder=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# "Quillon 1.0.0.0" -> "1.0.0.0"
version=$("$cli" --version)
version=${version##* }

render() {  # page -> plain text
  LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l -Tutf8 "$1" 2>/dev/null | col -bx
}

for page in quillon quillon-cli; do
  # As lintian renders it: every groff warning counts.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$folder/$page.1" 2>&1 >/dev/null) || true
  [ -z "$warnings" ] || fail "$page.1 has groff warnings: $warnings"
  text=$(render "$folder/$page.1")
  last=$(printf '%s\n' "$text" | grep -v '^[[:space:]]*$' | tail -n 1)
  [[ $last == *" $version "* ]] || fail "$page.1 does not name version $version in its footer: $last"
done

text=$(render "$folder/quillon-cli.1")
# The entries of one help text: the first word of each "  NAME   description"
# line of its Options, Positionals and Subcommands sections (not the footer).
entries() { awk '/^(Options|Positionals|Subcommands):$/ { on = 1; next } /^$/ { on = 0 } on && /^  [^ ]/ { print $1 }'; }
commands=$("$cli" --help | awk '/^Subcommands:$/ { on = 1; next } on && /^$/ { exit } on && /^  [^ ]/ { print $1 }')
[ -n "$commands" ] || fail "quillon-cli --help lists no commands"
for command in $commands; do
  # The command's subsection runs from its heading to the next heading.
  section=$(printf '%s\n' "$text" | awk -v c="$command" '
    $0 == "   " c { on = 1; next }
    on && (/^   [^ ]/ || /^[A-Z]/) { exit }
    on { print }')
  if [ -z "$section" ]; then
    fail "quillon-cli.1 has no subsection for the command $command"
    continue
  fi
  usage=$("$cli" "$command" --help | sed -n 's/^Usage: //p')
  grep -qF -- "Usage: $usage" <<<"$section" || fail "quillon-cli.1, $command: usage line is not \"$usage\""
  for entry in $("$cli" "$command" --help | entries); do
    # "-o,--output" and "--paper" as the page shows them.
    grep -qF -- "$entry" <<<"$section" || fail "quillon-cli.1, $command: $entry is missing"
  done
done
for entry in $("$cli" --help | entries); do
  grep -qF -- "$entry" <<<"$text" || fail "quillon-cli.1: $entry is missing"
done

[ $status -eq 0 ] && echo "Manual pages match the program's help (version $version, commands: $(paste -sd " " <<<"$commands"))."
exit $status
