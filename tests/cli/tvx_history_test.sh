#!/bin/sh
# tvx history as other programs call it: every month's totals are those tvx show --date reports for
# that month, chosen bonds follow their own figures, the three outputs, and the exit codes.
# Usage: tvx_history_test.sh TVX TVXCRV
set -u
tvx=$1
tvxcrv=$2
. "$(dirname "$0")/../support/harness.sh"

"$tvxcrv" --dir "$work" --first 01/2000 --last 12/2010 >/dev/null || { echo "tvxcrv failed"; exit 1; }
cd "$work"
run() { "$tvx" "$@" --tables "$work" --today 12/2010; }

# Tables for 01/2000 .. 12/2010. Every series, a cashed and an exchanged bond, deferred interest,
# and a bond not issued until 2009.
cat > bonds.csv <<'CSV'
"Series","Denomination","Serial Number","Issue Date","Price","Interest","Value","Rate","Yield","Next Interest Date","Final Maturity Date","Note","Cash/Exchange Date"
M,100,M1,06/1975
M,25,M2,03/1950
MM,1000,MM1,01/1990,,,,,,,,(CI),03/2005
MM,50,MM2,02/2003
RR,1000,RR1,01/1990,1000.00,12.50,,,,,,EX,05/2003
R,500,R1,09/1965,500.00,40.00
V,50,V1,07/2003
V,1000,V2,05/2009
TN,100,TN1,04/1968
CSV
run import bonds.csv -o inv.tvx --date 12/2010 2>err.txt || fail "import: exit $? $(cat err.txt)"

# The totals of each month from tvx show and from tvx history, compared by one program (cents).
months="01/2000 02/2003 05/2003 06/2003 08/2004 09/2004 02/2005 03/2005 04/2005 12/2007 04/2009 05/2009 06/2009 12/2010"
for month in $months; do
    name="${month%%/*}-${month#*/}"
    run show inv.tvx --date "$month" --json >"show-$name.json" || fail "show --date $month: exit $?"
    run history inv.tvx --from "$month" --to "$month" --json >"history-$name.json" || fail "history $month: exit $?"
done
# shellcheck disable=SC2086
python3 - $months <<'PY' || fail "history and show differ"
import json, sys
failed = False
for month in sys.argv[1:]:
    name = month.replace("/", "-")
    t = json.load(open("show-%s.json" % name))["totals"]
    expected = (t["count"], *("%.2f" % t[k] for k in ("heldIssuePrice", "heldInterest", "heldValue", "heldDeferredInterest")))
    (m,) = json.load(open("history-%s.json" % name))
    got = (m["bonds"], *("%.2f" % m[k] for k in ("price", "interest", "value", "deferredInterest")))
    if got != expected:
        print("%s: history %s, show %s" % (month, got, expected))
        failed = True
    if abs(sum(m["bySeries"].values()) - m["value"]) >= 0.005:
        print("%s: the series do not add up to the value" % month)
        failed = True
sys.exit(failed)
PY

# Without --from and --to: from the earliest issue month, here before the tables, so from their
# first month to their last.
run history inv.tvx --json > all.json || fail "history --json: exit $?"
python3 - all.json <<'PY' || fail "whole range"
import json, sys
months = json.load(open(sys.argv[1]))
assert len(months) == 132 and months[0]["month"] == "01/2000" and months[-1]["month"] == "12/2010", len(months)
assert sorted(months[0]["bySeries"]) == ["M", "MM", "R", "RR", "TN", "V"], months[0]["bySeries"]
PY
run history inv.tvx --json --to 06/2003 | grep -q '"month": "06/2003", "bonds": 9, "price"' || fail "--to 06/2003"

# CSV: a heading, then one line per month with a column per series held.
run history inv.tvx --csv --from 01/2010 --to 03/2010 > out.csv || fail "--csv: exit $?"
[ "$(head -1 out.csv)" = "month,bonds,price,interest,value,deferredInterest,M,MM,R,RR,V,TN" ] ||
    fail "csv heading: $(head -1 out.csv)"
[ "$(grep -c '^' out.csv)" = 4 ] || fail "csv lines: $(cat out.csv)"
grep -q '^02/2010,9,' out.csv || fail "csv month line: $(cat out.csv)"

# The readable table.
run history inv.tvx --from 12/2010 > out.txt || fail "text: exit $?"
[ "$(head -1 out.txt | tr -s ' ')" = "Month Bonds Value Interest" ] || fail "text heading: $(head -1 out.txt)"
value=$(run show inv.tvx --date 12/2010 | sed -n 's/^Value: //p')
grep -q "^12/2010 .* 9 .*$(printf '%s' "$value" | sed 's/\$/\\$/')" out.txt || fail "text line: $(cat out.txt), $value"

# Chosen bonds: one entry per month and bond, each as tvx show prices that bond for the month.
run history inv.tvx --rows 2,7 --from 03/2005 --to 04/2005 --json > rows.json || fail "--rows: exit $?"
for month in 03/2005 04/2005; do
    run show inv.tvx --date "$month" --json > show.json
    python3 - rows.json show.json "$month" <<'PY' || fail "--rows $month"
import json, sys
rows = [r for r in json.load(open(sys.argv[1])) if r["month"] == sys.argv[3]]
bonds = json.load(open(sys.argv[2]))["bonds"]
assert [r["row"] for r in rows] == [2, 7], rows
for r in rows:
    b = bonds[r["row"]]
    assert (r["serialNumber"], r["value"], r["interest"], r["note"]) == (b["serialNumber"], b["value"], b["interest"], b["note"]), (r, b)
PY
done
run history inv.tvx --rows 2 --from 03/2005 --to 04/2005 --csv > rows.csv
[ "$(cat rows.csv)" = "month,row,serialNumber,value,interest,note
03/2005,2,MM1,$(sed -n 's/.*"row": 2, "serialNumber": "MM1", "value": \([0-9.]*\).*/\1/p' rows.json | head -1 | xargs printf '%.2f'),$(sed -n 's/.*"row": 2, .*"interest": \([0-9.]*\).*/\1/p' rows.json | head -1 | xargs printf '%.2f'),CI
04/2005,2,MM1,$(sed -n 's/.*"row": 2, "serialNumber": "MM1", "value": \([0-9.]*\).*/\1/p' rows.json | tail -1 | xargs printf '%.2f'),$(sed -n 's/.*"row": 2, .*"interest": \([0-9.]*\).*/\1/p' rows.json | tail -1 | xargs printf '%.2f'),CI" ] ||
    fail "rows csv: $(cat rows.csv)"

# Exit codes: a month the tables cannot price is refused with the view's message.
run history inv.tvx --from 01/1900 >/dev/null 2>err.txt
[ $? = 1 ] || fail "--from 01/1900 should exit 1"
grep -q '^Invalid Redemption Date: Valid redemption dates are 01/2000 through 12/2010\.$' err.txt ||
    fail "date message: $(cat err.txt)"
run history inv.tvx --to 01/2011 >/dev/null 2>&1
[ $? = 1 ] || fail "--to 01/2011 should exit 1"
run history missing.tvx >/dev/null 2>&1
[ $? = 1 ] || fail "missing file should exit 1"
for args in "--from 13/2000" "--from 2000" "--from 02/2000 --to 01/2000" "--rows 9" "--rows 1,x" "--json --csv" \
    "--answer maybe" "--date 01/2000"; do
    # shellcheck disable=SC2086
    run history inv.tvx $args >/dev/null 2>&1
    [ $? = 64 ] || fail "$args should exit 64"
done

finish "tvx history"
