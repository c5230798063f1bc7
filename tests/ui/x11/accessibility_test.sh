#!/usr/bin/env bash
# The desktop program as a screen reader sees it: under Xvfb with its window manager, a private
# session bus and the accessibility bus, the program opens the sample and every dialog from the
# keyboard, and accessibility_check.py reads each window over the bus (names, roles, focus, Tab).
# It prints, per window, the focusable / unnamed / duplicated counts.
#
# Usage: accessibility_test.sh TALLYVEST SAMPLE.tvx
set -u

program=$1
sample=$2
# Debian's own python3, which has pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
checker="$(dirname "$0")/accessibility_check.py"

# Windows not yet readable as they should be (the Value History window with its Earning Timeline
# tab, and the About picture): their failures are reported but do not fail the test while they are
# listed here. The list is meant to be empty; take a window off as soon as it passes.
known_failing_windows=()

at_spi_launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session dbus-send "$at_spi_launcher" "$python"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: $python has no pyatspi (python3-pyatspi)"
    exit 77
fi
# A private session bus, which ends with the test.
if [ -z "${TALLYVEST_PRIVATE_BUS:-}" ]; then
    exec dbus-run-session -- env TALLYVEST_PRIVATE_BUS=1 bash "$0" "$@"
fi
. "$(dirname "$0")/session.sh"

# The accessibility bus on the private session bus; the program exposes its widgets there.
"$at_spi_launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
for ((i = 0; i < checks; i++)); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 &&
        break
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

known_failing()
{
    local pattern
    for pattern in "${known_failing_windows[@]}"; do
        [[ $1 == *"$pattern"* ]] && return 0
    done
    return 1
}

# known_or_fail NAME TEXT: a failure of window NAME, unless NAME is a known one.
known_or_fail()
{
    if known_failing "$1"; then
        echo "  (tolerated: $1 is in known_failing_windows)"
    else
        fail "$2"
    fi
}

# a11y_check NAME ARGS...: runs the checker; a failure fails the test unless NAME is a known one.
a11y_check()
{
    local name=$1
    shift
    timeout 600 "$python" "$checker" "$@" || known_or_fail "$name" "$name: see above"
}

# dialog KEYS TITLE [PAGE_KEYS...]: opens a window from the main window's menus by KEYS, checks it
# with a round of Tab, and again after each of PAGE_KEYS (another page of it), and closes it with
# Escape.
dialog()
{
    local keys=$1 title=$2 window page
    shift 2
    xdotool windowactivate --sync "$main_window" key --clearmodifiers $keys
    window=$(wait_window "$title")
    if [ -z "$window" ]; then
        fail "$title did not open with $keys"
        return
    fi
    a11y_check "$title" window "$title" --tab
    for page in "$@"; do
        xdotool windowactivate --sync "$window" key --clearmodifiers "$page"
        a11y_check "$title" window "$title" --tab
    done
    xdotool windowactivate --sync "$window" key --clearmodifiers Escape
    if ! wait_gone "$title"; then
        known_or_fail "$title" "$title did not close on Escape"
        xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
        wait_gone "$title" || fail "$title did not close"
    fi
}

mkdir -p "$work/home-a11y/.config/Tallyvest"
printf '[Settings]\nShowCurrentDateNotice=NO\nStartupInventory=NEW\n' >"$work/home-a11y/.config/Tallyvest/Tallyvest.conf"
cp "$sample" "$work/sample.tvx"
start_program a11y "$work/sample.tvx"
main_window=$(wait_window '^Tallyvest - sample')
if [ -z "$main_window" ]; then
    fail "the main window did not open"
    on_failure
    finish accessibility_suite
fi
skip_update_offer
wait_gone '^Tallyvest Picture$' || fail "the start-up picture stayed"

# The main window with the sample: its names, and Tab round the form.
a11y_check "main window" window '^Tallyvest - sample' --tab
# A bond added by the issue date's last digit: the focus stays where the next bond starts, and
# the last focus event says so.
a11y_check "main window" focus '^Tallyvest - sample' 'Issue Date' type:012020
# Tab from the empty issue date goes on to the list, and the last focus event names the list.
a11y_check "main window" focus '^Tallyvest - sample' 'Issue Date' Tab
# The first bond selected in the list (which has the focus now) for the bond dialogs.
xdotool windowactivate --sync "$main_window" key --clearmodifiers Home

dialog "alt+e b e" '^Edit Detail$'
dialog "alt+e b s" '^Mark as Cashed$'
dialog "alt+e b o" '^Sort$'
dialog "alt+t e" '^Easy Inventory Builder$'
dialog "alt+t r" '^Redemption Values$'
dialog "alt+t o" '^Options$'
dialog "alt+f i" '^Open$'
dialog "alt+f e" '^Save As$'
dialog "alt+f v" '^Print Preview$'
dialog "alt+v h" '^Value History' alt+e # and its Earning Timeline
dialog "alt+h a" '^(About|Tallyvest Picture)'
dialog "alt+t p" '^Plan a Cash-In'
dialog "alt+v l" '^Since You Last Looked$'
# No hidden window (a closed progress window) stays behind.
a11y_check "hidden windows" hidden
# The bond added above makes the program offer to save it; it is not saved.
xdotool windowactivate --sync "$main_window" key --clearmodifiers alt+F4
answer_window '^Tallyvest$' n "the offer to save did not come" "the offer to save stayed"
ended "$app"
code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code"
[ "$failures" -eq 0 ] || on_failure
finish accessibility_suite
