#!/bin/sh
# tvx export to a journal as a user drives it: the extension picks the syntax, --account renames
# the accounts, refusals exit with the fixed codes, the inventory file is never written.
# Usage: tvx_journal_test.sh TVX TVXCRV SAMPLE.tvx
set -u
tvx=$1
tvxcrv=$2
sample=$3
. "$(dirname "$0")/../support/harness.sh"

"$tvxcrv" --dir "$work" >/dev/null || { echo "tvxcrv failed"; exit 1; }
cd "$work"
cp "$sample" inv.tvx
before=$(cksum <inv.tvx)
run() { "$tvx" "$@" --tables "$work" --today 12/2026; }

run export inv.tvx -o books.ledger || fail "export .ledger: exit $?"
grep -q '^; Tallyvest journal of the inventory inv.tvx$' books.ledger || fail "ledger header: $(head -3 books.ledger)"
grep -q '^; Tables: months 01/1992 to 12/2026, sample data' books.ledger || fail "ledger tables line"
grep -q '^    Assets:SavingsBonds  *1 "MM-Q123456789MM" (@) \$50.00$' books.ledger || fail "ledger purchase"
grep -q '^P 2026-06-01 "MM-Q123456789MM" \$164.36$' books.ledger || fail "ledger price"

run export inv.tvx -o Books.BEANCOUNT --account Family:Bonds || fail "export .beancount: exit $?"
grep -q '^option "operating_currency" "USD"$' Books.BEANCOUNT || fail "beancount options"
grep -q '^  Assets:Family:Bonds  *1 MM-Q123456789MM {50.00 USD}$' Books.BEANCOUNT || fail "beancount purchase"
grep -q 'SavingsBonds' Books.BEANCOUNT && fail "--account left SavingsBonds in the file"
grep -q '^2026-06-01 price MM-Q123456789MM 164.36 USD$' Books.BEANCOUNT || fail "beancount price"

# Refusals: usage errors exit 64 and write nothing.
run export inv.tvx -o books.journal 2>err.txt
[ $? = 64 ] || fail "unknown extension: exit not 64"
grep -q '\.ledger (ledger and hledger journal) or \.beancount' err.txt || fail "usage message: $(cat err.txt)"
for account in "Savings Bonds" "bonds" "Bonds;" "Family:"; do
    run export inv.tvx -o bad.ledger --account "$account" 2>err.txt
    [ $? = 64 ] || fail "--account '$account': exit not 64"
    grep -q '^tvx: --account: The account name must start with a capital letter' err.txt ||
        fail "--account '$account' message: $(cat err.txt)"
done
run export inv.tvx -o out.csv --account Bonds 2>/dev/null
[ $? = 64 ] || fail "--account with a CSV file: exit not 64"
[ ! -e bad.ledger ] && [ ! -e out.csv ] || fail "a refused export wrote a file"

# A folder in the way: exit 1 with the message, the folder untouched.
mkdir in-the-way.ledger
run export inv.tvx -o in-the-way.ledger 2>err.txt
[ $? = 1 ] || fail "unwritable output: exit not 1"
grep -q '^Export Failed: Unable to' err.txt || fail "unwritable output message: $(cat err.txt)"

[ "$(cksum <inv.tvx)" = "$before" ] || fail "the inventory file changed"
[ ! -e inv.tvx.bak ] || fail "the inventory was saved"
ls | grep -q tmp && fail "a temporary file was left: $(ls)"

finish "tvx journal export"
