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

for tool in Xvfb openbox xdotool xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

. "$(dirname "$0")/../../support/harness.sh"
pids=()
cleanup()
{
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# What a failure adds: the windows shown and the programs running.
on_failure()
{
    echo "  windows shown:"
    for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "    $(xdotool getwindowname "$window" 2>/dev/null)"
    done
    echo "  programs running: $(pgrep -f -a "$program" | tr '\n' ';')"
}

# Up to 1200 checks, 0.1 s apart: generous for a loaded machine, but never endless.
checks=1200

# The server picks a free display and writes its number once it accepts clients.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for ((i = 0; i < checks; i++)); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for ((i = 0; i < checks; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

# The id of the first visible window whose name matches, after waiting for it.
wait_window()
{
    timeout 120 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}

# Waits until no visible window matches; false when one is still there after all checks.
wait_gone()
{
    for ((i = 0; i < checks; i++)); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Waits for the window whose name matches $1, presses the key $2 in it and waits for it to go; a
# window that never comes fails with the text $3, one that stays with $4.
answer_window()
{
    local window
    window=$(wait_window "$1")
    if [ -z "$window" ]; then
        fail "$3"
        return 1
    fi
    xdotool windowactivate --sync "$window" key --clearmodifiers "$2"
    wait_gone "$1" || fail "$4"
}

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

# Starts the program with a fresh settings folder of its own; sets $app to its process id.
start_program()
{
    local home="$work/home-$1"
    shift
    mkdir -p "$home/tmp"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" TMPDIR="$home/tmp" \
        QT_QPA_PLATFORM=xcb "$program" "$@" >"$home.log" 2>&1 &
    app=$!
    pids+=("$app")
}

# Waits for the program to end; its exit code, or 124 when it is still running after all checks.
ended()
{
    for ((i = 0; i < checks; i++)); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            return $?
        fi
        sleep 0.1
    done
    return 124
}

# Closes the main window from the window manager and expects a clean end.
close_program()
{
    local window=$1 pid=$2 name=$3
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    ended "$pid"
    local code=$?
    [ "$code" -eq 0 ] || fail "$name: the program ended with $code"
}

# Answers the offer to update the tables (shown when the tables end before the clock's month).
skip_update_offer()
{
    if xdotool search --onlyvisible --name '^Update Values\?$' >/dev/null 2>&1; then
        local offer
        offer=$(wait_window '^Update Values\?$')
        xdotool windowactivate --sync "$offer" key --clearmodifiers Escape
        wait_gone '^Update Values\?$'
    fi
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

# 5. A small screen at 144 dpi (1024 x 600 at 1.5x): every window lies on the screen with its
# title bar, a dialog taller than the screen keeps its buttons in reach, and Escape closes Value
# History.
. "$(dirname "$0")/small_screen.sh"

if [ "$failures" -gt 0 ]; then
    for log in "$work"/*.log; do
        echo "--- $log"
        cat "$log"
    done
fi
finish "real-window suite"
