#!/bin/sh
# tvx plan on the sample inventory: the plan raises the amount, and each chosen bond's figures are
# those tvx show --date gives for the month and for twelve months on; --keep, and the exit codes.
# Usage: tvx_plan_test.sh TVX TVXCRV SAMPLE.tvx
set -u
program=$1
tvxcrv=$2
sample=$3
. "$(dirname "$0")/../support/harness.sh"
python=/usr/bin/python3

"$tvxcrv" --dir "$work" >/dev/null || { echo "tvxcrv failed"; exit 1; }
cp "$sample" "$work/sample.tvx"
cd "$work"
run() { "$program" "$@" --tables "$work" --today 12/2026; }

# plan_matches_show RAISE MONTH [ARGS...]: the plan for RAISE in MONTH against tvx show for MONTH
# and twelve months on.
plan_matches_show() {
    raise=$1 month=$2
    shift 2
    run plan sample.tvx --raise "$raise" --month "$month" --json "$@" >plan.json || {
        fail "plan --raise $raise --month $month $*: exit $?"
        return
    }
    later=$($python -c 'import sys; m, y = sys.argv[1].split("/"); print("%s/%d" % (m, int(y) + 1))' "$month")
    run show sample.tvx --date "$month" --json >now.json || fail "show --date $month: exit $?"
    run show sample.tvx --date "$later" --json >later.json || fail "show --date $later: exit $?"
    $python - plan.json now.json later.json "$raise" "$month" <<'PY' || fail "plan for $raise in $month: see above"
import json, sys

plan = json.load(open(sys.argv[1]))
now = {b["serialNumber"]: b for b in json.load(open(sys.argv[2]))["bonds"]}
later = {b["serialNumber"]: b for b in json.load(open(sys.argv[3]))["bonds"]}
raise_, month = float(sys.argv[4]), sys.argv[5]
mm, yyyy = month.split("/")
m = int(yyyy) * 12 + int(mm) - 23296
cents = lambda x: round(x * 100)

assert set(plan) == {"month", "raise", "total", "surplus", "interestGivenUp", "taxableInterest", "exact",
                     "lowerBound", "bonds", "alternatives"}, sorted(plan)
assert plan["month"] == month and cents(plan["raise"]) == cents(raise_), plan
assert plan["total"] >= plan["raise"], plan
assert cents(plan["surplus"]) == cents(plan["total"]) - cents(plan["raise"]), plan
assert plan["exact"] is True and plan["lowerBound"] == plan["interestGivenUp"], plan
assert [a["name"] for a in plan["alternatives"]] == ["oldest first", "fewest bonds"], plan["alternatives"]
for alternative in plan["alternatives"]:
    assert alternative["total"] >= plan["raise"], alternative
    assert alternative["interestGivenUp"] >= plan["interestGivenUp"], alternative
sums = {"total": 0, "interestGivenUp": 0, "taxableInterest": 0}
for bond in plan["bonds"]:
    shown, next_year = now[bond["serialNumber"]], later[bond["serialNumber"]]
    assert shown["status"] == 0 and shown["note"].replace("*", "") not in ("NE", "NI"), shown
    assert bond["series"] == shown["series"] and bond["denomination"] == shown["denomination"], bond
    issue = shown["issueDate"]
    assert bond["issueDate"] == "%02d/%d" % ((issue + 23295) % 12 + 1, (issue + 23295) // 12), bond
    assert cents(bond["value"]) == cents(shown["value"]), (bond, shown)
    if shown["currentIncome"]:
        # The interest paid every six months from the issue month up to final maturity.
        payments = [p for p in range(m + 1, m + 13) if (p - issue) % 6 == 0 and p <= shown["finalMaturityDate"]]
        given_up = len(payments) * cents(shown["denomination"] * shown["rate"] / 200)
        interest = cents(shown["deferredInterest"])
    else:
        given_up = cents(next_year["value"]) - cents(shown["value"])
        interest = cents(shown["interest"]) + cents(shown["deferredInterest"])
    assert cents(bond["interestGivenUp"]) == given_up, (bond, shown, next_year)
    assert cents(bond["interest"]) == interest, (bond, shown)
    sums["total"] += cents(bond["value"])
    sums["interestGivenUp"] += cents(bond["interestGivenUp"])
    sums["taxableInterest"] += cents(bond["interest"])
for key, value in sums.items():
    assert cents(plan[key]) == value, (key, plan[key], value)
PY
}

plan_matches_show 5000.25 01/2020
plan_matches_show 2500 03/2025
plan_matches_show 300 03/2025
# Keeping the bonds of a plan out gives a plan without them.
serials=$($python -c 'import json; print(" ".join("--keep " + b["serialNumber"].lower() for b in json.load(open("plan.json"))["bonds"]))')
# shellcheck disable=SC2086 # one option and serial number per word
plan_matches_show 300 03/2025 $serials
$python - plan.json "$serials" <<'PY' || fail "--keep: a kept bond is in the plan"
import json, sys
kept = {s.upper() for s in sys.argv[2].split() if s != "--keep"}
assert kept and not kept & {b["serialNumber"] for b in json.load(open(sys.argv[1]))["bonds"]}
PY

# By default the month is the inventory's pricing date; amounts are written to the cent.
run plan sample.tvx --raise 100 --json >plan.json || fail "plan without --month: exit $?"
grep -q '"month": "06/2026", "raise": 100.00, ' plan.json || fail "default month: $(head -1 plan.json)"
check "text output" 0 "Interest given up: " -- plan sample.tvx --raise 100 --tables "$work" --today 12/2026

# More than the held bonds hold: exit 3 and the most they raise.
most=$(run show sample.tvx --date 03/2025 --json | $python -c '
import json, sys
d = json.load(sys.stdin)
print("{:,.2f}".format(sum(b["value"] for b in d["bonds"] if b["status"] == 0 and b["note"].replace("*", "") not in ("NE", "NI"))))')
check "unreachable" 3 "The held bonds can raise at most \$$most in 03/2025." -- \
    plan sample.tvx --raise 1000000 --month 03/2025 --json --tables "$work" --today 12/2026
check "month outside the tables" 1 "Invalid Redemption Date: Valid redemption dates are" -- \
    plan sample.tvx --raise 100 --month 01/1980 --tables "$work" --today 12/2026
check "missing inventory" 1 "" -- plan missing.tvx --raise 100 --tables "$work" --today 12/2026
check "unreadable amount" 64 "--raise: expected an amount" -- plan sample.tvx --raise 12.345 --tables "$work"
check "unreadable month" 64 "--month: expected a month MM/YYYY" -- plan sample.tvx --raise 1 --month 2025 --tables "$work"
check "unknown serial" 64 "--keep: the inventory holds no bond" -- plan sample.tvx --raise 1 --keep NONE --tables "$work"
check "no amount" 64 "usage: tvx plan FILE --raise AMOUNT" -- plan sample.tvx --tables "$work"

finish "tvx plan"
