#!/usr/bin/env bash
# The desktop program in a real X session: Xvfb with the openbox window manager, driven by
# xdotool. It covers what the offscreen platform cannot show: stacking and activation at
# start-up, a click right after start, menus opened from the keyboard, the single running
# program, and clicks into the inventory window where the pointer is. Every wait is for a window
# by name (or its going away), bounded by a count of checks. What the program saved is read back
# with tvx.
#
# Usage: real_window_test.sh TALLYVEST SAMPLE.tvx TVX
set -u

program=$1
sample=$2
tvx=$3
locate="$(dirname "$0")/locate.py"

# Besides the session's tools: pictures of the window, the script that reads them, and window
# geometry.
for tool in import python3 xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
. "$(dirname "$0")/session.sh"

# True when window $2 is stacked above window $1 among the window manager's clients.
stacked_above()
{
    local list below above
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    below=$(printf '0x%x' "$1")
    above=$(printf '0x%x' "$2")
    local seen_below=0
    for id in $list; do
        [ "$((id))" -eq "$((below))" ] && seen_below=1
        [ "$((id))" -eq "$((above))" ] && return $((1 - seen_below))
    done
    return 1
}

# Gives the settings folder of a start named $1 the stored settings of a user who has started
# before and turned the current-date notice off: the inventory opens as saved, with no question.
quiet_settings()
{
    mkdir -p "$work/home-$1/.config/Tallyvest"
    printf '[Settings]\nShowCurrentDateNotice=NO\nStartupInventory=NEW\n' \
        >"$work/home-$1/.config/Tallyvest/Tallyvest.conf"
}

# Prints where locate.py finds $2... in a picture of window $1, taken again until it is found (the
# window may still be drawing); false when it is never found.
locate_in()
{
    local window=$1
    shift
    for ((i = 0; i < 100; i++)); do
        import -window "$window" -depth 8 "ppm:$work/window.ppm" 2>/dev/null &&
            python3 "$locate" "$work/window.ppm" "$@" && return 0
    done
    return 1
}

# Waits for the file $1 to exist; false when it is still missing after all checks.
wait_file()
{
    for ((i = 0; i < checks; i++)); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# The pricing date a saved inventory holds, as tvx reads it.
pricing_date()
{
    "$tvx" show --json "$1" | sed -n 's/.*"pricingDate": *\([0-9-]*\).*/\1/p' | head -n1
}

# Each step prints how long it took when the next begins, so a slow run shows where the time went.
step_name=""
step_began=$(date +%s%N)
step()
{
    local now
    now=$(date +%s%N)
    if [ -n "$step_name" ]; then
        printf 'step %s: %d.%d s\n' "$step_name" $(((now - step_began) / 1000000000)) \
            $(((now - step_began) / 100000000 % 10))
    fi
    step_name=$1
    step_began=$now
}

step "1-3 start-up, menus from the keyboard, a second start"
# 1. Start-up with the picture and the current-date notice: the notice is owned by the main
# window, the picture goes away on its timer while the notice waits, and the program lives on.
cp "$sample" "$work/sample.tvx"
start_program startup "$work/sample.tvx"
startup=$app
notice=$(wait_window '^Update Inventory\?$')
main=""
if [ -z "$notice" ]; then
    fail "start-up: no current-date notice"
else
    wait_gone '^Tallyvest Picture$' || fail "start-up: the picture stays"
    kill -0 "$startup" 2>/dev/null || fail "start-up: the program died while the notice was up"
    xdotool windowactivate --sync "$notice" key --clearmodifiers Escape
    main=$(wait_window '^Tallyvest - sample\.tvx$')
    skip_update_offer
fi

if [ -n "$main" ]; then
    # 2. Menus opened from the keyboard follow the focused control. The focus starts on the
    # pricing date; Shift+Tab goes round to the list, Ctrl+A selects every row, and Alt+E then
    # D (Delete) asks to delete them.
    xdotool windowactivate --sync "$main" key --clearmodifiers shift+Tab ctrl+a alt+e
    xdotool key --clearmodifiers d
    answer_window '^Confirm Delete$' Escape "menus: Edit > Delete from the keyboard did nothing" \
        "menus: the question stays"

    # 3. A second start with a file hands it to the running program and ends.
    mkdir -p "$work/second"
    cp "$sample" "$work/second/second.tvx"
    HOME="$work/home-startup" XDG_CONFIG_HOME="$work/home-startup/.config" \
        XDG_DATA_HOME="$work/home-startup/.local/share" TMPDIR="$work/home-startup/tmp" QT_QPA_PLATFORM=xcb \
        "$program" "$work/second/second.tvx" >"$work/second.log" 2>&1 &
    other=$!
    pids+=("$other")
    ended "$other"
    code=$?
    [ "$code" -eq 0 ] || fail "single program: the second start ended with $code"
    notice=$(wait_window '^Update Inventory\?$')
    if [ -z "$notice" ]; then
        fail "single program: the running program did not open the file"
    else
        xdotool windowactivate --sync "$notice" key --clearmodifiers Escape
        second=$(wait_window '^Tallyvest - second\.tvx$')
        [ -n "$second" ] || fail "single program: no window for the file"
    fi
    close_program "$main" "$startup" "start-up"
fi
grep -q "double free\|corruption\|Segmentation" "$work/home-startup.log" && fail "start-up: $(cat "$work/home-startup.log")"

step "4 click right after start"
# 4. A click right after start: the picture is above the main window, the click on it takes it
# away, and the keys after it reach the program.
start_program click
main=$(wait_window '^Tallyvest - Untitled 1$')
if [ -z "$main" ]; then
    fail "click: no main window"
else
    splash=$(xdotool search --onlyvisible --name '^Tallyvest Picture$' 2>/dev/null | head -n1)
    if [ -n "$splash" ]; then
        for ((i = 0; i < checks; i++)); do
            stacked_above "$main" "$splash" && break
            sleep 0.1
        done
        # On a loaded machine the picture's own timer may take it away before the checks; only
        # a picture that is still there can be below the main window or miss the click.
        above=0
        stacked_above "$main" "$splash" && above=1
        if geometry=$(xdotool getwindowgeometry --shell "$splash" 2>/dev/null); then
            [ "$above" -eq 1 ] || fail "click: the picture is below the main window"
            eval "$geometry"
            # Near the middle of its top edge, above where the welcome comes up once the picture
            # has gone: should the picture's own timer end it just before the click (a loaded
            # machine), the click falls on the empty inventory, not on one of the welcome's buttons.
            click_at $((X + WIDTH / 2)) $((Y + 12))
            wait_gone '^Tallyvest Picture$' || fail "click: the picture stays after the click"
        else
            echo "note: the picture's timer took it away before the click; the click check is left out"
        fi
    else
        echo "note: the picture was gone before the main window showed; the click check is left out"
    fi
    # The very first start without a file offers a way to begin; Escape starts with the new
    # inventory.
    welcome=$(wait_window '^Welcome to Tallyvest$')
    if [ -z "$welcome" ]; then
        fail "click: the first start without a file showed no welcome"
    else
        xdotool windowactivate --sync "$welcome" key --clearmodifiers Escape
        wait_gone '^Welcome to Tallyvest$' || fail "click: the welcome stays"
    fi
    skip_update_offer
    xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+o
    answer_window '^Open$' Escape "click: Ctrl+O after the picture opened nothing" "click: the Open dialog stays"
    close_program "$main" "$app" "click"
fi

step "5 clicks into the window"
# 5. Clicks into the inventory window where the pointer is. The sample with 30 more bonds (more
# than any window shows) opens with its list scrolled to the last row and the focus on the
# pricing date. The first click into the list selects the row under the pointer, the last one
# (the list keeps its scroll position as it takes the focus), and Del deletes that bond. A click
# into the middle of the empty issue date field starts typing at its first digit, so the six
# digits of a month add the bond typed.
serial_at=""
cp "$sample" "$work/list.tvx"
{
    echo "Series,Denomination,Serial Number,Issue Date"
    for ((n = 10; n < 40; n++)); do
        echo "MM,100,K24680${n}MM,03/2003"
    done
} >"$work/more.csv"
"$tvx" import "$work/more.csv" --into "$work/list.tvx" >/dev/null 2>&1 || fail "clicks: tvx could not add the bonds"
rm -f "$work/list.tvx.bak"
quiet_settings list
start_program list "$work/list.tvx"
main=$(wait_window '^Tallyvest - list\.tvx$')
if [ -z "$main" ]; then
    fail "clicks: no main window"
else
    wait_gone '^Tallyvest Picture$' || fail "clicks: the picture stays"
    skip_update_offer
    xdotool windowactivate --sync "$main"
    last_row=$(locate_in "$main" last-row) || fail "clicks: no bond list found in the window"
    serial_at=$(locate_in "$main" field 2) || fail "clicks: no serial number field found in the window"
    issue_at=$(locate_in "$main" field 3) || fail "clicks: no issue date field found in the window"
    if [ -n "$last_row" ] && [ -n "$serial_at" ] && [ -n "$issue_at" ]; then
        read -r x y <<<"$last_row"
        click_at --window "$main" "$x" "$y"
        xdotool key --clearmodifiers Delete
        answer_window '^Confirm Delete$' Return "clicks: Del after a click on the list asked nothing" \
            "clicks: the delete question stays"
        read -r x y _ <<<"$serial_at"
        click_at --window "$main" "$x" "$y"
        xdotool type Q123456700MM
        # The middle of the issue date field lies right of its shown text, "  /    ".
        read -r x y _ <<<"$issue_at"
        click_at --window "$main" "$x" "$y"
        xdotool type 032003
        # Saving writes the backup copy once every key before it has been handled.
        xdotool key --clearmodifiers ctrl+s
        wait_file "$work/list.tvx.bak" || fail "clicks: Ctrl+S saved nothing"
    fi
    close_program "$main" "$app" "clicks"
    shown=$("$tvx" show "$work/list.tvx")
    grep -q 'K2468039MM' <<<"$shown" &&
        fail "clicks: the last row's bond K2468039MM was not deleted by a click on it and Del"
    grep -q 'Bonds: 42' <<<"$shown" || fail "clicks: not one bond deleted and one added: $(grep Bonds: <<<"$shown")"
    grep -q $'Q123456700MM\t03/2003' <<<"$shown" ||
        fail "clicks: a click into the middle of the empty issue date and 032003 did not add the bond"
fi

step "6 typing right after start"
# 6. Typing right after start: the click that takes the picture away is not delivered, but it
# moves the focus to the field under the pointer, so what is typed next lands there, and the
# pricing date stays as saved. The click goes where section 5 found the serial number field.
cp "$sample" "$work/early.tvx"
quiet_settings early
start_program early "$work/early.tvx"
main=$(wait_window '^Tallyvest - early\.tvx$')
if [ -z "$main" ]; then
    fail "early typing: no main window"
elif [ -n "$serial_at" ]; then
    read -r x y _ <<<"$serial_at"
    if xdotool search --onlyvisible --name '^Tallyvest Picture$' >/dev/null 2>&1; then
        click_at --window "$main" "$x" "$y"
        wait_gone '^Tallyvest Picture$' || fail "early typing: the picture stays after the click"
        xdotool type Q123456701MM
        xdotool key --clearmodifiers Tab
        xdotool type 052001
        xdotool key --clearmodifiers ctrl+s
        wait_file "$work/early.tvx.bak"
        if xdotool search --onlyvisible --name '^Invalid' >/dev/null 2>&1; then
            fail "early typing: the keys after the click went elsewhere ($(xdotool search --onlyvisible --name '^Invalid' getwindowname 2>/dev/null))"
            kill "$app"
        else
            close_program "$main" "$app" "early typing"
            grep -q $'Q123456701MM\t05/2001' <<<"$("$tvx" show "$work/early.tvx")" ||
                fail "early typing: the serial typed after the click did not land in Serial Number"
            [ "$(pricing_date "$work/early.tvx")" = "$(pricing_date "$sample")" ] ||
                fail "early typing: the pricing date changed"
        fi
    else
        echo "note: the picture's timer took it away before the click; the early-typing check is left out"
        close_program "$main" "$app" "early typing"
    fi
else
    close_program "$main" "$app" "early typing"
fi

step "7 small screen"
# 7. A small screen at 144 dpi (1024 x 600 at 1.5x): every window lies on the screen with its
# title bar, a dialog taller than the screen keeps its buttons in reach, and Escape closes Value
# History.
. "$(dirname "$0")/small_screen.sh"

step ""
if [ "$failures" -gt 0 ]; then
    for log in "$work"/*.log; do
        echo "--- $log"
        cat "$log"
    done
fi
finish "real-window suite"
