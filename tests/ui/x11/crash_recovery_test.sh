#!/usr/bin/env bash
# Work survives a crash: the desktop program, started on an inventory, gets bonds typed into its
# entry strip and is killed with SIGKILL before they are saved. The user's file is as it was; the
# next start offers the recovery copy, Recover brings back every bond typed, and only Save puts
# them in the user's file.
#
# Usage: crash_recovery_test.sh TALLYVEST TVX
set -u

program=$1
tvx=$2

. "$(dirname "$0")/session.sh"

# The bonds of a `tvx show --json` output as "series denomination issue serial" lines, in order.
bonds_of()
{
    "$tvx" show "$1" --json 2>/dev/null | python3 -c '
import json, sys
for bond in json.load(sys.stdin)["bonds"]:
    print(bond["series"], bond["denomination"], bond["issueDate"], bond["serialNumber"])'
}

# The recovery copies in the state folder of the program's home $1.
copies_in()
{
    find "$1/.local/state/Tallyvest/recovery" -name '*.tvx' 2>/dev/null
}

# Waits until the home $1 holds one recovery copy of $2 bonds, other than the copy $3 when given,
# and prints the bonds; false when it never does.
wait_copy_of()
{
    local copy bonds
    for ((i = 0; i < checks; i++)); do
        copy=$(copies_in "$1")
        if [ -n "$copy" ] && [ "$copy" != "${3:-}" ] && [ "$(printf '%s\n' "$copy" | wc -l)" -eq 1 ]; then
            bonds=$(bonds_of "$copy")
            if [ "$(printf '%s\n' "$bonds" | grep -c .)" -eq "$2" ]; then
                printf '%s\n' "$bonds"
                return 0
            fi
        fi
        sleep 0.1
    done
    return 1
}

# Presses key $2 in window $1 until the shell command $3 holds, checking for a while after each
# press: a key that reaches a window in the moment it is being mapped can be lost. False when
# the command never holds.
press_until()
{
    local window=$1 key=$2 condition=$3
    for ((press = 0; press < 30; press++)); do
        xdotool windowactivate --sync "$window" key --clearmodifiers "$key" 2>/dev/null
        for ((i = 0; i < 40; i++)); do
            eval "$condition" && return 0
            sleep 0.1
        done
    done
    return 1
}

# Answers the offer to update the tables, which comes when the tables end before this month.
answer_update_offer()
{
    if [ "$(date +%Y%m)" -gt "$last_month" ]; then
        answer_window '^Update Values\?$' Escape "no offer to update the tables" "the update offer stays"
    fi
}

home="$work/home-crash"
# The user's inventory: one bond, imported by tvx.
printf 'Series,Denomination,Serial Number,Issue Date\nMM,100,L123456789MM,03/2003\n' >"$work/start.csv"
"$tvx" import "$work/start.csv" -o "$work/bonds.tvx" --answer yes >/dev/null 2>&1 || fail "tvx import failed"
cp "$work/bonds.tvx" "$work/bonds-before.tvx"
last_month=$("$tvx" tables info --json | python3 -c '
import json, sys
month, year = json.load(sys.stdin)["lastMonth"].split("/")
print(year + month)')

# 1. Bonds typed into the entry strip, then SIGKILL before any save.
start_program crash "$work/bonds.tvx"
first=$app
main=$(wait_window '^Tallyvest - bonds\.tvx$')
[ -n "$main" ] || { fail "no window for bonds.tvx"; finish "crash recovery"; }
answer_update_offer
bonds_of "$work/bonds.tvx" >"$work/expected"
# Shift+Tab twice from the pricing date reaches the issue date. The field moves on by itself once
# its last digit is typed, which adds a bond of the series and denomination the strip shows and
# brings the focus back for the next one: a shoebox of bonds is typed as one stream of digits.
xdotool windowactivate --sync "$main" key --clearmodifiers shift+Tab shift+Tab
for issue in 011980 021980 031980 041980 051980; do
    xdotool type --delay 50 "$issue"
done
# The copy is written a moment after the typing: the file's bond, then the five typed, issued
# 01/1980 .. 05/1980 (months 465 .. 469) in the series and denomination the strip shows.
wait_copy_of "$home" 6 >"$work/entered" || fail "no recovery copy of six bonds: $(bonds_of "$(copies_in "$home")")"
head -n1 "$work/entered" | cmp -s - "$work/expected" || fail "the copy's first bond is not the file's: $(cat "$work/entered")"
[ "$(tail -n +2 "$work/entered" | awk '{ print $3 }' | tr '\n' ' ')" = "465 466 467 468 469 " ] ||
    fail "the copy does not hold the bonds typed: $(cat "$work/entered")"
killed_copy=$(copies_in "$home")
kill -KILL "$first"
ended "$first" 2>/dev/null # bash reports the kill
cmp -s "$work/bonds.tvx" "$work/bonds-before.tvx" || fail "the user's file changed before any save"

# 2. The next start offers the copy; Recover brings back every bond, tied to the user's file.
start_program crash "$work/bonds.tvx"
second=$app
offer=$(wait_window '^Recover Unsaved Changes$')
if [ -z "$offer" ]; then
    fail "no offer of the recovery copy"
else
    # Return presses Recover, the offer's default button.
    press_until "$offer" Return "! xdotool search --onlyvisible --name '^Recover Unsaved Changes\$' >/dev/null" ||
        fail "the offer stays"
fi
main=$(wait_window '^Tallyvest - bonds\.tvx$')
answer_update_offer
# This run's copy, written as soon as the inventory is recovered (the killed run's copy goes
# then), holds what the window holds.
wait_copy_of "$home" 6 "$killed_copy" >"$work/recovered" || fail "no copy of the recovered inventory: $(copies_in "$home")"
cmp -s "$work/recovered" "$work/entered" || fail "the recovered inventory is not what was typed: $(cat "$work/recovered")"
cmp -s "$work/bonds.tvx" "$work/bonds-before.tvx" || fail "recovering changed the user's file"
# Save puts the recovered bonds in the user's file, and the copy goes.
press_until "$main" ctrl+s '[ "$(bonds_of "$work/bonds.tvx")" = "$(cat "$work/entered")" ]' ||
    fail "Save did not write the recovered bonds: $(bonds_of "$work/bonds.tvx")"
for ((i = 0; i < checks; i++)); do
    [ -z "$(copies_in "$home")" ] && break
    sleep 0.1
done
[ -z "$(copies_in "$home")" ] || fail "the recovery copy stays after Save"
close_program "$main" "$second" "recovered"
[ -z "$(ls -A "$home/.local/state/Tallyvest/recovery")" ] || fail "a clean exit left $(ls -A "$home/.local/state/Tallyvest/recovery")"

if [ "$failures" -gt 0 ]; then
    for log in "$work"/*.log; do
        echo "--- $log"
        cat "$log"
    done
fi
finish "crash recovery"
