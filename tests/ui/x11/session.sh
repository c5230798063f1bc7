# The desktop program in a real X session, for the scripts in this folder: Xvfb with the openbox
# window manager, driven by xdotool. A script sets `program` (the desktop program) and sources this
# file; it starts the session (or skips the test with 77 when a tool is missing) and gives the
# waits and starts below. Every wait is for a window by name (or its going away, or a process
# ending), bounded by a count of checks.

for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

. "$(dirname "${BASH_SOURCE[0]}")/../../support/harness.sh"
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

# x_session NAME SIZE: starts an X server of SIZE (WIDTHxHEIGHT) pixels with its own window
# manager and points DISPLAY at it; false when the server does not start. The server picks a free
# display and writes its number once it accepts clients.
x_session()
{
    local name=$1 size=$2 i
    : >"$work/display-$name"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display-$name" 2>"$work/xvfb-$name.log" &
    pids+=($!)
    for ((i = 0; i < checks; i++)); do
        [ -s "$work/display-$name" ] && break
        sleep 0.1
    done
    [ -s "$work/display-$name" ] || return 1
    export DISPLAY=":$(head -n1 "$work/display-$name")"
    openbox --sm-disable >"$work/openbox-$name.log" 2>&1 &
    pids+=($!)
    for ((i = 0; i < checks; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
}

x_session main 1280x1024 || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb-main.log"; exit 1; }

# The id of the first visible window whose name matches, after waiting for it. Each look is a
# search of its own: a search ends at once, with nothing, when a window it is reading goes away
# meanwhile (a menu closing as a dialog opens), so a single waiting search could miss a window
# that came.
wait_window()
{
    local id i
    for ((i = 0; i < checks; i++)); do
        id=$(timeout 30 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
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

# Clicks where xdotool mousemove's arguments $@ say. The pointer first goes to the screen's corner:
# mousemove --sync waits until the pointer has moved, which it never does when it is there already
# (a new X server puts it in the middle of the screen, where a centred window's middle lies), and
# that wait outlasts what the click was meant to catch.
click_at()
{
    xdotool mousemove 0 0 mousemove --sync "$@" click 1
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
