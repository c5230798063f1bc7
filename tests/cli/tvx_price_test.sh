#!/usr/bin/env bash
# tvx price: figures, JSON, refusals, table failures and usage errors, with tables written here.
set -u
tvx="$1"
. "$(dirname "$0")/../support/harness.sh"
dir="$work"

program="$tvx"
write_mm_tables "$dir"

check "figures" 0 "Value: \$54.00" -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --tables "$dir"
check "ytd" 0 "YTD Interest: \$2.00" -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --tables "$dir"
check "note" 0 "Note: P5*" -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --tables "$dir"
check "json" 0 '"value": 54, "interest": 4' -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 \
    --tables "$dir" --json --serial 'a"b '
check "json serial" 0 '"serialNumber": "A\"B"' -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 \
    --tables "$dir" --json --serial 'a"b '
check "refused" 1 "Impossible series/denomination selection.  Valid denominations for Series MM and Series V Bonds" \
    -- price --series MM --denom 25 --issue 01/2001 --date 03/2005 --tables "$dir"
check "cash after today" 1 "Valid cash dates are 01/1980 through 05/2005." -- price --series MM --denom 100 \
    --issue 01/2001 --date 03/2005 --status cashed --retired 06/2005 --today 05/2005 --tables "$dir"
check "cashed" 0 "Note: CI" -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --status cashed \
    --retired 03/2005 --today 05/2005 --tables "$dir"
check "no range file" 2 "Error reading redemption values: Unable to open '$dir/none/crvx_periods.txt'.  The file could not be located." \
    -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --tables "$dir/none"
check "no series file" 2 "Error reading redemption values: Unable to open '$dir/crvx_v.txt'.  The file could not be located." \
    -- price --series V --denom 100 --issue 01/2001 --date 03/2005 --tables "$dir"
# A table that leaves out a month of a run is refused when read, not priced as "no row".
mkdir "$dir/hole"
cp "$dir/crvx_periods.txt" "$dir/hole/"
grep -v '^766717' "$dir/crvx_mm.txt" >"$dir/hole/crvx_mm.txt"
check "hole in a run" 2 "Error reading redemption values: The table '$dir/hole/crvx_mm.txt' is incomplete.  Line 3: issue month 01/2001 (717) has no row for 02/2005 (766)." \
    -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --tables "$dir/hole"
case "$out" in *Value:*) fail "hole in a run: a value was printed: $out" ;; esac
check "hole reported once" 2 "" -- price --series MM --denom 100 --issue 01/2001 --date 02/2005 --tables "$dir/hole"
[ "$(printf '%s\n' "$out" | grep -c 'is incomplete')" = 1 ] || fail "hole reported once: $out"
check "missing option" 64 "usage: tvx price" -- price --denom 100 --issue 01/2001 --date 03/2005
check "bad status" 64 "usage: tvx price" -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --status lost
check "bad today" 64 "--today" -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 --today 13/2005
check "no command" 64 "usage:" --

finish "tvx price"
