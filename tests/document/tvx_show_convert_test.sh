#!/bin/sh
# tvx convert writes the current format byte for byte; tvx show and convert open files as the
# desktop program does and end with the documented exit codes.
# Usage: tvx_show_convert_test.sh TVX TVXCRV
set -u
tvx=$1
tvxcrv=$2
. "$(dirname "$0")/../support/harness.sh"
hex() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

"$tvxcrv" --dir "$work" >/dev/null || { echo "tvxcrv failed"; exit 1; }
cd "$work"
run() { "$tvx" "$@" --tables "$work" --today 06/2015; }

# The empty inventory priced for 06/2015 is six bytes; the backup holds the same bytes.
printf '"TVX 1"\r\nx\r\n"06/2015"\r\n0\r\n' > empty.txt
run convert empty.txt -o empty.tvx 2>err.txt || fail "convert empty: exit $?"
[ "$(hex empty.tvx)" = "7a 03 00 00 00 00" ] || fail "empty inventory bytes: $(hex empty.tvx)"
cmp -s empty.tvx empty.tvx.bak || fail "empty backup differs"
[ ! -s err.txt ] || fail "convert empty printed: $(cat err.txt)"

# One MM bond with an empty note and a 12-character serial number is 118 bytes.
printf 'TVX 1\n\n06/2015\n1\nL123456789MM,50,MM,01/1989,\n' > one.txt
run convert one.txt -o one.tvx || fail "convert one: exit $?"
[ "$(stat -c %s one.tvx)" = 118 ] || fail "one bond size $(stat -c %s one.tvx)"
bytes=$(hex one.tvx)
case "$bytes" in
"7a 03 00 00 01 00 ff ff 04 00 05 00 43 42 6f 6e 64 "*" 00 0c 4c 31 32 33 34 35 36 37 38 39 4d 4d 02 4d 4d") ;;
*) fail "one bond bytes: $bytes" ;;
esac

# A second bond starts with the class reference; show reads the file back.
printf 'TVX 3\n\n06/2015\n1\nL123456789MM,50,MM,01/1989,\n1\nr1,1000,R,05/1970,x,12.50,\n' > two.txt
run convert two.txt -o two.tvx || fail "convert two: exit $?"
[ "$(od -An -tx1 -j 118 -N 2 two.tvx | tr -d ' \n')" = "0180" ] || fail "second bond tag"
out=$(run show two.tvx) || fail "show two: exit $?"
expected=$(printf 'MM\t$50\tL123456789MM\t01/1989\t$25.00\t$54.86\t$79.86\t3.00%%\t4.49%%\t07/2015\t01/2019\t\nR\t$1,000\tR1\t05/1970\t$1,000.00\t[$12.50]\t$1,000.00\t\t\t\t05/2000\tMA\nBonds: 2\nDeferred Interest: $12.50\nPrice: $1,025.00\nInterest: $54.86\nValue: $1,079.86')
[ "$out" = "$expected" ] || fail "show two printed:
$out"
run show two.tvx --json | grep -q '"fromOlderFormat": 0}' || fail "show --json"
run show two.txt --json | grep -q '"currentIncomeCount": 1' || fail "show --json totals"

# JSON is UTF-8 whatever the file holds: a serial number stored with the byte E9 (e acute in the
# files' code page) comes out as that letter; amounts and percentages are numbers rounded to the
# cent, as the list shows them.
printf 'TVX 3\n\n06/2015\n2\nL123456789MM,50,MM,01/1989,\nc\351,100,MM,01/1989,\n1\nr1,1000,R,05/1970,x,12.50,\n' >accent.txt
run convert accent.txt -o accent.tvx || fail "convert accent: exit $?"
for file in accent.txt accent.tvx; do
    run show "$file" --json >accent.json || fail "show $file --json: exit $?"
    python3 - accent.json <<'PY' || fail "show $file --json: $(cat accent.json)"
import json, re, sys
floats = []
def number(text):
    floats.append(text)
    return float(text)
with open(sys.argv[1], encoding="utf-8") as f:
    document = json.load(f, parse_float=number)
bonds = document["bonds"]
assert [b["serialNumber"] for b in bonds] == ["L123456789MM", "C\u00e9", "R1"], bonds
assert bonds[0]["value"] == 79.86 and bonds[0]["interest"] == 54.86 and bonds[0]["yield"] == 4.49, bonds[0]
assert document["totals"]["heldValue"] == 1239.58, document["totals"]
bad = [text for text in floats if not re.fullmatch(r"-?[0-9]+(\.[0-9]{1,2})?", text)]
assert not bad, bad
PY
done

# --date reprices as the view does; a month outside the tables is refused.
run show two.tvx --date 01/2015 | grep -q '^MM.*01/1989.*	4.57%	07/2015' || fail "show --date"
run show two.tvx --date 01/1900 >/dev/null 2>err.txt && fail "show --date 01/1900 succeeded"
grep -q '^Invalid Redemption Date: Valid redemption dates are 01/1992 through 12/2026\.$' err.txt ||
    fail "date message: $(cat err.txt)"

# A damaged file: the format message, then the backup question answered by --answer.
head -c 100 two.tvx > damaged.tvx
cp two.tvx damaged.tvx.bak
run show damaged.tvx --answer no >/dev/null 2>err.txt
[ $? = 1 ] || fail "refused backup should exit 1"
[ "$(cat err.txt)" = "Tallyvest: Unexpected file format.\\ndamaged.tvx
Backup File Exists: A backup file was found.  Would you like to open it? [No]" ] || fail "damaged messages: $(cat err.txt)"
run show damaged.tvx >/dev/null 2>&1 || fail "accepted backup should open"
cmp -s two.tvx damaged.tvx.bak || fail "backup changed"

# Zeros are no inventory: converting such a file onto itself never touches its good backup.
head -c 1256 /dev/zero > zeros.tvx
cp zeros.tvx zeros.orig
cp two.tvx zeros.tvx.bak
run show zeros.tvx --answer no >/dev/null 2>err.txt
[ $? = 1 ] || fail "zero-filled file should exit 1"
grep -q '^Tallyvest: Unexpected file format\.\\nzeros\.tvx$' err.txt || fail "zeros message: $(cat err.txt)"
run convert zeros.tvx -o zeros.tvx --answer no >/dev/null 2>&1
[ $? = 1 ] || fail "convert of a zero-filled file should exit 1"
cmp -s zeros.tvx zeros.orig || fail "refused convert changed the file"
cmp -s two.tvx zeros.tvx.bak || fail "refused convert changed the backup"
run convert zeros.tvx -o zeros.tvx --answer yes >/dev/null 2>&1 || fail "convert from the backup: exit $?"
cmp -s two.tvx zeros.tvx.bak || fail "convert from the backup changed the backup"
cmp -s two.tvx zeros.tvx || fail "convert from the backup did not repair the file"

# A file larger than any inventory is refused before it is read (a sparse file takes no disk).
truncate -s 2G huge.tvx
run show huge.tvx >/dev/null 2>err.txt
[ $? = 1 ] || fail "oversized file should exit 1"
[ "$(cat err.txt)" = "Tallyvest: Unable to open 'huge.tvx'.  The file is larger than any inventory (more than 64 MB)." ] ||
    fail "oversized message: $(cat err.txt)"
rm -f huge.tvx

# Exit codes: a file that cannot be opened, bad arguments.
run show missing.tvx >/dev/null 2>&1
[ $? = 1 ] || fail "missing file should exit 1"
run show two.tvx --answer maybe >/dev/null 2>&1
[ $? = 64 ] || fail "bad --answer should exit 64"
run show two.tvx --date 2015 >/dev/null 2>&1
[ $? = 64 ] || fail "bad --date should exit 64"
run convert two.tvx >/dev/null 2>&1
[ $? = 64 ] || fail "convert without -o should exit 64"

finish "tvx show/convert"
