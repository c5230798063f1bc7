#!/usr/bin/env bash
# tvxcrv as the build and people run it: arguments, exit codes and the files it leaves.
set -u
tvxcrv="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
. "$(dirname "$0")/../support/harness.sh"
dir="$work"
tables="crvx_m.txt crvx_mm.txt crvx_r.txt crvx_rr.txt crvx_v.txt crvx_tn.txt crvx_periods.txt"
program="$tvxcrv"

usage="usage: tvxcrv [--dir DIR] [--first MM/YYYY] [--last MM/YYYY]"
check "help" 0 "not official" -- --help
check "unknown option" 64 "$usage" -- --bogus
check "bad first" 64 "$usage" -- --dir "$dir" --first 13/2000
check "bad last" 64 "$usage" -- --dir "$dir" --last 2000
check "reversed" 64 "$usage" -- --dir "$dir" --first 06/2001 --last 05/2001
check "too late" 64 "$usage" -- --dir "$dir" --last 01/2100
check "stray argument" 64 "$usage" -- --dir "$dir" extra
[ -z "$(ls -A "$dir")" ] || fail "refused runs wrote files"

touch "$dir/plain-file"
check "dir is a file" 1 "plain-file" -- --dir "$dir/plain-file" --first 01/2000 --last 12/2001
check "dir missing" 1 "missing" -- --dir "$dir/missing" --first 01/2000 --last 12/2001

mkdir "$dir/out"
check "writes" 0 "" -- --dir "$dir/out" --first 01/2000 --last 12/2001
for file in $tables; do
    [ -s "$dir/out/$file" ] || fail "writes: $file missing or empty"
done
[ "$(ls -A "$dir/out" | wc -l)" = 8 ] || fail "writes: other files left (seven tables and the sample manifest)"
[ "$(cat "$dir/out/crvx_periods.txt")" = "705728" ] || fail "writes: range"

# The current directory is the default.
mkdir "$dir/cwd"
(cd "$dir/cwd" && "$tvxcrv" --first 01/2000 --last 12/2001) || fail "cwd run"
cmp -s "$dir/cwd/crvx_v.txt" "$dir/out/crvx_v.txt" || fail "cwd: tables differ"

finish "tvxcrv"
