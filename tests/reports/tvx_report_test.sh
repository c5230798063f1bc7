#!/usr/bin/env bash
# tvx report: kinds by number and name, page ranges, the enabling rules, the Open Inventories
# checks and argument errors, with tables and inventories written here.
set -u
tvx="$1"
. "$(dirname "$0")/../support/harness.sh"
dir="$work"

write_mm_tables "$dir"

# An older-format inventory of N Series MM bonds issued 01/2001, priced for MONTH.
inventory() {
    local file="$1" month="$2" count="$3"
    {
        printf 'TVX 1\n\n%s\n%d\n' "$month" "$count"
        for ((i = 1; i <= count; i++)); do printf 'C%d,100,MM,01/2001,\n' "$i"; done
    } > "$dir/$file"
}
inventory two.tvx 03/2005 2
inventory other.tvx 03/2005 1
inventory later.tvx 12/2004 1
inventory forty.tvx 03/2005 40

pages() {
    grep -a -c '/Type /Page$' "$1"
}

# check NAME EXPECTED_EXIT EXPECTED_TEXT(grep -F, on stdout+stderr) EXPECTED_PAGES(- for none) -- ARGS...
check() {
    local name="$1" want_exit="$2" want_text="$3" want_pages="$4"
    shift 5
    rm -f "$dir/out.pdf"
    expect_run "$name" "$want_exit" "$want_text" -- "$tvx" report "$@" -o "$dir/out.pdf" --tables "$dir" \
        --today 05/2005 || return
    local got_pages=-
    [ -f "$dir/out.pdf" ] && got_pages="$(pages "$dir/out.pdf")"
    [ "$got_pages" = "$want_pages" ] || fail "$name: pages $got_pages (wanted $want_pages), output: $out"
}

check "active inventory" 0 "" 1 -- 8 "$dir/two.tvx"
check "kind by name" 0 "" 1 -- InterestPenalty "$dir/two.tvx"
check "year-to-date" 0 "" 1 -- YearToDateInterest "$dir/two.tvx"
check "totals page" 0 "" 2 -- 8 "$dir/forty.tvx"
check "page range" 0 "" 1 -- 8 "$dir/forty.tvx" --pages 2-2
check "page beyond" 64 "--pages: the report has 2 pages" - -- 8 "$dir/forty.tvx" --pages 2-3
check "bad page range" 64 "--pages" - -- 8 "$dir/forty.tvx" --pages 2-1
check "selected rows" 0 "" 1 -- SelectedBonds "$dir/two.tvx" --rows 1,0
check "no rows" 1 "No bonds are selected." - -- 11 "$dir/two.tvx"
check "row beyond" 64 "--rows: row 2 is not in the inventory" - -- 11 "$dir/two.tvx" --rows 2
check "bad rows" 64 "--rows" - -- 11 "$dir/two.tvx" --rows 1,x
check "rows for another kind" 64 "--rows applies" - -- 8 "$dir/two.tvx" --rows 1
check "no current-income bonds" 1 "the CurrentIncomeBonds report is not available" - -- 1 "$dir/two.tvx"
check "nothing cashed" 1 "the CashedIn report is not available" - -- 6 "$dir/two.tvx"
check "year for another kind" 64 "--year applies" - -- 8 "$dir/two.tvx" --year 2005
check "open inventories" 0 "" 1 -- OpenInventories "$dir/two.tvx" "$dir/other.tvx"
check "one open inventory" 1 "needs more than one open inventory" - -- 9 "$dir/two.tvx"
check "mismatched months" 1 "Mismatched Redemption Dates: The pricing date for all open inventories must be the same." \
    - -- 9 "$dir/two.tvx" "$dir/later.tvx"
check "unknown kind" 64 "KIND: expected 0 to 11" - -- 12 "$dir/two.tvx"
check "missing inventory" 1 "" - -- 8 "$dir/none.tvx"

"$tvx" report 8 "$dir/two.tvx" -o "$dir/missing/out.pdf" --tables "$dir" >/dev/null 2>&1
[ $? = 1 ] && [ ! -e "$dir/missing/out.pdf" ] || fail "unwritable output"

finish "tvx report"
