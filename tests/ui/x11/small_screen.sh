# Part of real_window_test.sh (sourced by it, after its own cases): the program on a second X
# server of 1024 x 600 pixels, scaled 1.5 times, with its own window manager.

# Sets X, Y, WIDTH and HEIGHT to the place and size of window $1 on the screen, its frame left out.
Geometry()
{
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Waits for the window named $1 and checks that all of it, the window manager's frame included,
# lies inside the 1024 x 600 screen; sets $window to its id (empty when it never came).
on_small_screen()
{
    local extents left right top bottom
    window=$(wait_window "$1")
    if [ -z "$window" ]; then
        fail "small screen: no window \"$1\""
        return 1
    fi
    # The frame is set round the window once it is mapped; wait for its extents.
    for ((i = 0; i < checks; i++)); do
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    IFS=', ' read -r left right top bottom <<<"${extents:-0, 0, 0, 0}"
    Geometry "$window"
    local x0=$((X - left)) y0=$((Y - top)) x1=$((X + WIDTH + right)) y1=$((Y + HEIGHT + bottom))
    if [ "$x0" -lt 0 ] || [ "$y0" -lt 0 ] || [ "$x1" -gt 1024 ] || [ "$y1" -gt 600 ]; then
        fail "small screen: \"$1\" spans $x0,$y0 to $x1,$y1 with its frame, beyond 1024 x 600"
    fi
}

# Opens the menu $1 of the main window ($main), chooses its item $2, checks the window named by the
# pattern $3 ($4 in messages) with on_small_screen, and closes it with Escape.
opens_fits_and_closes()
{
    xdotool windowactivate --sync "$main" key --clearmodifiers "$1"
    xdotool key --clearmodifiers "$2"
    on_small_screen "$3" || return
    xdotool windowactivate --sync "$window" key --clearmodifiers Escape
    wait_gone "$3" || fail "small screen: Escape does not close $4"
}

if ! x_session small 1024x600; then
    fail "small screen: Xvfb did not start"
else
    cp "$sample" "$work/small.tvx"
    QT_SCALE_FACTOR=1.5 start_program small "$work/small.tvx"
    small=$app
    notice=$(wait_window '^Update Inventory\?$')
    # Keys typed while the start-up picture is up are dropped.
    wait_gone '^Tallyvest Picture$' || fail "small screen: the picture stays"
    [ -n "$notice" ] && xdotool windowactivate --sync "$notice" key --clearmodifiers Escape
    wait_gone '^Update Inventory\?$' || fail "small screen: the current-date notice stays"
    skip_update_offer
    on_small_screen '^Tallyvest - small\.tvx$'
    main=$window
    if [ -n "$main" ]; then
        # Easy Inventory Builder is taller than the screen: its content scrolls, and Cancel, in
        # the middle of the button row along its bottom edge, is there to click.
        xdotool windowactivate --sync "$main" key --clearmodifiers alt+t
        xdotool key --clearmodifiers e
        on_small_screen '^Easy Inventory Builder$'
        builder=$window
        if [ -n "$builder" ]; then
            Geometry "$builder"
            click_at $((X + WIDTH / 2)) $((Y + HEIGHT - 30))
            wait_gone '^Easy Inventory Builder$' || {
                fail "small screen: Cancel of Easy Inventory Builder is out of reach"
                xdotool windowactivate --sync "$builder" key --clearmodifiers Escape
                wait_gone '^Easy Inventory Builder$'
            }
        fi
        # Each of these opens from its menu, fits the screen, and Escape closes it.
        opens_fits_and_closes alt+v h '^Value History' "Value History"
        opens_fits_and_closes alt+v l '^Since You Last Looked$' "Since You Last Looked"
        opens_fits_and_closes alt+t p '^Plan a Cash-In' "Plan a Cash-In"
        opens_fits_and_closes alt+f v '^Print Preview$' "Print Preview"
        close_program "$main" "$small" "small screen"
    fi
fi
