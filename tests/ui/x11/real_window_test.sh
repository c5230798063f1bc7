#!/usr/bin/env bash
# The desktop program in a real X session: Xvfb with the openbox window manager, driven by
# xdotool. It covers what the offscreen platform cannot show: stacking and activation at
# start-up, a click right after start, menus opened from the keyboard, and the single running
# program. Every wait is for a window by name (or its going away), bounded by a count of checks.
#
# Usage: real_window_test.sh TALLYVEST SAMPLE.tvx
set -u

program=$1
sample=$2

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
            xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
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
    if [ -n "$welcome" ]; then
        xdotool windowactivate --sync "$welcome" key --clearmodifiers Escape
        wait_gone '^Welcome to Tallyvest$' || fail "click: the welcome stays"
    fi
    skip_update_offer
    xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+o
    answer_window '^Open$' Escape "click: Ctrl+O after the picture opened nothing" "click: the Open dialog stays"
    close_program "$main" "$app" "click"
fi

if [ "$failures" -gt 0 ]; then
    for log in "$work"/*.log; do
        echo "--- $log"
        cat "$log"
    done
fi
finish "real-window suite"
