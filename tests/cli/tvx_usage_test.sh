#!/bin/sh
# tvx usage errors: exit 64 with the message and the usage of the command given, not another's.
# Usage: tvx_usage_test.sh TVX
set -u
program=$1
. "$(dirname "$0")/../support/harness.sh"

# NAME | arguments | a line of the usage shown | a text the output must not hold (none when empty)
while IFS='|' read -r name args first other; do
    # shellcheck disable=SC2086 # the arguments are words
    check "$name" 64 "$first" -- $args || continue
    if [ -n "$other" ] && printf '%s\n' "$out" | grep -qF -- "$other"; then
        fail "$name: another command's usage:
$out"
    fi
done <<'CASES'
bad update server|tables update --server a/b|usage: tvx tables update [--server|tvx price
bad month of show|show x.tvx --date 2015|usage: tvx show FILE|tvx price
bad since of show|show x.tvx --since 2015|usage: tvx show FILE|tvx price
since with json|show x.tvx --since 01/2015 --json|usage: tvx show FILE|tvx price
calendar without output|calendar x.tvx|usage: tvx calendar FILE|tvx price
bad status of price|price --series MM --denom 100 --issue 01/2001 --date 03/2005 --status lost|usage: tvx price|tvx show
tables without a subcommand|tables|usage: tvx tables info|tvx price
no command||       tvx tables restore|
CASES

finish "tvx usage"
