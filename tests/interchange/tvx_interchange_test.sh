#!/bin/sh
# tvx import and tvx export as a user drives them: a CSV file exported from an inventory imports
# back to the same bonds, a page to the same accrual bonds; messages and exit codes.
# Usage: tvx_interchange_test.sh TVX TVXCRV
set -u
tvx=$1
tvxcrv=$2
. "$(dirname "$0")/../support/harness.sh"

"$tvxcrv" --dir "$work" >/dev/null || { echo "tvxcrv failed"; exit 1; }
cd "$work"
run() { "$tvx" "$@" --tables "$work" --today 12/2026; }

cat > bonds.csv <<'CSV'
"Series","Denomination","Serial Number","Issue Date","Price","Interest","Value","Rate","Yield","Next Interest Date","Final Maturity Date","Note","Cash/Exchange Date"
M,100,q123,06/1975
MM,"$1,000",L55MM,JAN 1990,,,,,,,,(CI),03/2005

RR,1000,"R,1",01/1990,1000.00,"12.50",,,,,,EX,05/2003
X,5,BAD,01/1990
V,50,"<a href=""x"">&amp;",7/2003
CSV
run import bonds.csv -o inv.tvx --date 12/2026 2>err.txt
[ $? = 1 ] || fail "import with a bad bond: exit not 1"
[ -f inv.tvx ] && [ -f inv.tvx.bak ] || fail "import did not save the inventory with its backup"
[ "$(cat err.txt)" = "Import Error: Invalid series on line 6.  Do you want to continue? [Yes]
Import Incomplete: One or more errors occurred during the import.  Please check your data carefully." ] ||
    fail "import messages: $(cat err.txt)"
[ "$(run show inv.tvx | grep -c '^')" -ge 5 ] || fail "inventory holds too few bonds"

# CSV round trip: same listing.
run export inv.tvx -o out.csv || fail "export csv: exit $?"
head -1 out.csv | grep -q '^"Series","Denomination","Serial Number","Issue Date"' || fail "csv header"
grep -q '^RR,1000,"R,1",01/1990,1000.00,12.50,' out.csv || fail "csv RR record: $(cat out.csv)"
run import out.csv -o back.tvx --date 12/2026 2>err.txt || fail "import csv back: exit $?"
grep -q '^Check Results: ' err.txt || fail "closing message: $(cat err.txt)"
run show inv.tvx >a.txt
run show back.tvx >b.txt
cmp -s a.txt b.txt || fail "csv round trip differs: $(diff a.txt b.txt)"

# Page: No to the current-income question writes nothing; Yes writes the accrual bonds.
run export inv.tvx -o out.htm --answer no 2>err.txt && fail "export declined: exit 0"
[ ! -e out.htm ] || fail "declined export wrote a file"
grep -q '^Confirm Export: Only accrual bonds may be exported to the Quotewell file format.' err.txt ||
    fail "question: $(cat err.txt)"
run export inv.tvx -o out.htm 2>/dev/null || fail "export page: exit $?"
grep -q 'action="[^"]*/QW/QWPrice"' out.htm || fail "page form action"
grep -q 'value="Q123;L55MM;&lt;A HREF=&quot;X&quot;&gt;&amp;AMP&#59;;"' out.htm || fail "page serial not escaped: $(grep SerialNumList out.htm)"
run import out.htm -o page.tvx --date 12/2026 2>/dev/null || fail "import page: exit $?"
[ "$(run show page.tvx | cut -f1-4 | head -3)" = "$(printf 'M\t$100\tQ123\t06/1975\nMM\t$1,000\tL55MM\t01/1990\nV\t$50\t<A HREF="X">&AMP;\t07/2003')" ] ||
    fail "page round trip: $(run show page.tvx)"

# --into adds to an existing inventory and saves it.
run import out.htm --into page.tvx 2>/dev/null || fail "import --into: exit $?"
[ "$(run show page.tvx | grep -c '^M	')" = 2 ] || fail "--into did not add"
# The bonds are there already: one question, and --answer no leaves every repeat out.
run import out.htm --into page.tvx --answer no 2>err.txt || fail "import of repeats: exit $?"
[ "$(grep -c '^Duplicate Serial Number: This inventory already has an M bond with serial number Q123\.' err.txt)" = 1 ] ||
    fail "repeat question: $(cat err.txt)"
[ "$(run show page.tvx | grep -c '^M	')" = 2 ] || fail "--answer no added a repeat"

# A file saved as "CSV UTF-8" starts with a byte-order mark; with or without its header line,
# every bond comes in.
printf '\357\273\277%s\n' "$(head -2 bonds.csv)" >marked.csv
printf '\357\273\277%s\n' "$(sed -n 2,3p bonds.csv)" >marked-bonds.csv
for file in marked.csv marked-bonds.csv; do
    run import "$file" -o marked.tvx --date 12/2026 2>err.txt || fail "$file: exit $?: $(cat err.txt)"
    grep -q '^Check Results: ' err.txt || fail "$file: closing message: $(cat err.txt)"
    run show marked.tvx | grep -q '^M	$100	Q123	06/1975' || fail "$file: first bond lost: $(run show marked.tvx)"
done

# Deferred interest as a spreadsheet writes an amount: "$" and thousands separators are read.
cat > deferred.csv <<'CSV'
RR,500,D1,01/1990,,$125.50
RR,5000,D2,01/1990,,"1,125.50"
RR,500,D3,01/1990,,250.75
CSV
run import deferred.csv -o deferred.tvx --date 12/2026 2>/dev/null || fail "deferred import: exit $?"
[ "$(run show deferred.tvx | cut -f3,6 | head -3)" = "$(printf 'D1\t[$125.50]\nD2\t[$1,125.50]\nD3\t[$250.75]')" ] ||
    fail "deferred interest: $(run show deferred.tvx)"

# Refusals: unknown type, missing file, bad output name, a date the tables cannot price.
run import bonds.html -o x.tvx 2>err.txt && fail "html accepted"
grep -q '^Import Failed: Invalid file format\.$' err.txt || fail "type message: $(cat err.txt)"
run import missing.csv -o x.tvx 2>err.txt && fail "missing file accepted"
grep -q '^Import Failed: Unable to open Comma Separated Values file\.$' err.txt || fail "open message"
[ ! -e x.tvx ] || fail "a failed import wrote an inventory"
run export inv.tvx -o out.txt 2>/dev/null
[ $? = 64 ] || fail "export to .txt: not a usage error"
run import bonds.csv -o x.tvx --date 01/2030 2>err.txt && fail "date outside the tables accepted"
grep -q '^Invalid Redemption Date: ' err.txt || fail "date message: $(cat err.txt)"

# No stops the import; the bonds before stay.
run import bonds.csv -o no.tvx --answer no 2>err.txt
[ "$(tail -1 err.txt)" = "Import Failed: Import cancelled by user." ] || fail "cancel message: $(cat err.txt)"
[ "$(run show no.tvx | grep -c '	')" = 3 ] || fail "bonds before the cancel: $(run show no.tvx)"

finish "tvx import/export"
