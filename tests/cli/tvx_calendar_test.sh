#!/bin/sh
# tvx calendar as a calendar program reads it: the file parses with a real iCalendar parser, its
# lines are CRLF-ended and folded at 75 octets, each held bond's penalty end and final maturity
# are the months tvx show gives, and a second export after a change keeps the unchanged UIDs; and
# tvx show --since, which reads the same figures.
# Usage: tvx_calendar_test.sh TVX TVXCRV
set -u
tvx=$1
tvxcrv=$2
program=$tvx
. "$(dirname "$0")/../support/harness.sh"
# Debian's python has the iCalendar parser; another python3 found first on PATH may not.
python=/usr/bin/python3

"$tvxcrv" --dir "$work" --first 01/2000 --last 12/2010 >/dev/null || { echo "tvxcrv failed"; exit 1; }
cd "$work"
run() { "$tvx" "$@" --tables "$work" --today 12/2010; }

# Priced for 12/2005: a bond inside its penalty and its twin, one that matured before the pricing
# date, one cashed, current-income bonds, and serial numbers with the characters a text escapes.
cat > bonds.csv <<'CSV'
"Series","Denomination","Serial Number","Issue Date","Price","Interest","Value","Rate","Yield","Next Interest Date","Final Maturity Date","Note","Cash/Exchange Date"
MM,100,L123456789MM,01/1990
V,50,V1,07/2003
V,50,V1,07/2003
M,100,M1,06/1975
MM,1000,MM1,01/1990,,,,,,,,CI,03/2005
R,500,R1,09/1965,500.00,40.00
RR,1000,"A,B;C\D",01/1998,1000.00,0
V,1000,V2,05/2001
TN,100,TN1,04/1968
CSV
run import bonds.csv -o inv.tvx --date 12/2005 2>err.txt || fail "import: exit $? $(cat err.txt)"
run show inv.tvx --json > show.json || fail "show --json: exit $?"

check "calendar" 0 "" -- calendar inv.tvx -o bonds.ics --tables "$work" --today 12/2010
check "calendar --accruals" 0 "" -- calendar inv.tvx -o accruals.ics --accruals --tables "$work" --today 12/2010

# The file's form, then its events against the bonds' own figures.
"$python" - show.json bonds.ics accruals.ics <<'PY' || fail "calendar contents"
import datetime, json, sys
import icalendar

show = json.load(open(sys.argv[1]))
pricing = show["pricingDate"]

def date_of(index):
    return datetime.date((index + 23295) // 12, (index + 23295) % 12 + 1, 1)

def events(path):
    raw = open(path, "rb").read()
    lines = raw.split(b"\r\n")
    assert lines[-1] == b"", "the file ends with CRLF"
    for line in lines[:-1]:
        assert b"\n" not in line and b"\r" not in line, "a bare line break: %r" % line
        assert len(line) <= 75, "a line of %d octets: %r" % (len(line), line)
        line.decode("utf-8")  # a fold never splits a character
    assert any(line.startswith(b" ") for line in lines), "no line was folded"
    calendar = icalendar.Calendar.from_ical(raw)
    assert str(calendar["VERSION"]) == "2.0" and str(calendar["PRODID"])
    found = {}
    for event in calendar.walk("VEVENT"):
        assert "DTSTAMP" in event
        start = event["DTSTART"].dt
        assert type(start) is datetime.date and start.day == 1, start
        uid = str(event["UID"])
        assert uid not in found, "UID twice: " + uid
        found[uid] = (str(event["SUMMARY"]), start, str(event["DESCRIPTION"]))
    return found

def expected(accruals):
    wanted = []
    for bond in show["bonds"]:
        held = bond["status"] == 0 or bond["note"] in ("(CI)", "(EX)")
        if not held:
            continue
        name = "%s $%s %s" % (bond["series"], format(bond["denomination"], ","), bond["serialNumber"])
        value = "$" + format(bond["value"], ",.2f")
        maturity = bond["finalMaturityDate"]
        if accruals and pricing < bond["nextAccrualDate"] < maturity:
            verb = "pays interest" if bond["series"] in ("R", "RR") else "gains value"
            wanted.append((name + " " + verb, date_of(bond["nextAccrualDate"]), value))
        if bond["note"].startswith("P5"):
            wanted.append((name + " penalty ends", date_of(bond["issueDate"] + 60), value))
        if maturity > pricing:
            wanted.append((name + " stops earning", date_of(maturity), value))
    return sorted(wanted)

for path, accruals in ((sys.argv[2], False), (sys.argv[3], True)):
    found = events(path)
    got = sorted((summary, start, value) for summary, start, description in found.values()
                 for value in [description.rsplit(": ", 1)[-1].rstrip(".")])
    assert got == expected(accruals), "%s:\n got %s\nwant %s" % (path, got, expected(accruals))

found = events(sys.argv[2])
summaries = {summary for summary, start, description in found.values()}
assert "MM $100 L123456789MM stops earning" in summaries, summaries
assert "RR $1,000 A,B;C\\D stops earning" in summaries, summaries
assert sum(1 for summary, _, _ in found.values() if summary == "V $50 V1 penalty ends") == 2, "twins"
PY

# A change: one bond gone, one added, the pricing date moved within the same events. The events of
# the bonds left keep their UIDs; the new bond's are new.
grep -v '^M,100,M1\|^TN,100' bonds.csv > changed.csv
echo 'V,100,V3,03/2005' >> changed.csv
run import changed.csv -o changed.tvx --date 01/2006 2>err.txt || fail "import changed: exit $? $(cat err.txt)"
check "calendar after a change" 0 "" -- calendar changed.tvx -o changed.ics --tables "$work" --today 12/2010
"$python" - bonds.ics changed.ics <<'PY' || fail "UIDs after a change"
import sys
import icalendar
def uids(path):
    calendar = icalendar.Calendar.from_ical(open(path, "rb").read())
    return {str(e["UID"]): str(e["SUMMARY"]) for e in calendar.walk("VEVENT")}
before, after = uids(sys.argv[1]), uids(sys.argv[2])
kept = {u: s for u, s in before.items() if "TN1" not in s}
for uid, summary in kept.items():
    assert after.get(uid) == summary, "lost or changed: %s %s" % (uid, summary)
new = set(after) - set(before)
assert new and all("V3" in after[u] for u in new), new
PY

# The summary of a move from 01/2005 to the pricing date 12/2005 names the bond that matured then;
# a month not before the pricing date has none.
check "show --since" 0 "06/2005  M \$100 M1  value \$" -- show inv.tvx --since 01/2005 --tables "$work" --today 12/2010
check "show --since a later month" 64 "is not before the pricing date 12/2005" -- show inv.tvx --since 01/2006 \
    --tables "$work" --today 12/2010

# Exit codes: no inventory, a file that cannot be written, bad arguments.
check "missing inventory" 1 "" -- calendar missing.tvx -o out.ics --tables "$work" --today 12/2010
check "unwritable output" 1 "Export Failed" -- calendar inv.tvx -o no/such/dir/out.ics --tables "$work" --today 12/2010
check "no output" 64 "usage: tvx calendar" -- calendar inv.tvx --tables "$work"
check "bad date" 64 "usage: tvx calendar" -- calendar inv.tvx -o out.ics --date 2005 --tables "$work"

finish "tvx calendar"
