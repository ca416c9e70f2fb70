# Sourced by the end-to-end tests that need a screen as users have it: a
# private Xvfb with openbox and a 40-pixel taskbar. Needs session.bash and
# $tools (the helper programs).
taskbar=40

# start_screen WxH [bare]: that screen, with DISPLAY set, once the window
# manager has left the taskbar out of the work area; "bare": with neither.
start_screen() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    screen_pids=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(cat "$work/display")
    [ "${2:-}" = bare ] && return 0
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    screen_pids+=($!)
    "$tools/taskbar" "$taskbar" &
    screen_pids+=($!)
    pids+=("${screen_pids[@]}") # ended on exit too
    find_window '^taskbar$' 10 >/dev/null || fail "no taskbar"
    for _ in $(seq 50); do
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q ", $((${1#*x} - taskbar))" && return 0
        sleep 0.1
    done
    fail "the work area never left the taskbar out"
}

stop_screen() {
    kill "${screen_pids[@]}" 2>/dev/null || true
    wait "${screen_pids[@]}" 2>/dev/null || true
}

# frame_inside WINDOW WxH: the window, frame and title bar included, lies on
# the screen above the taskbar. Sets X Y WIDTH HEIGHT to the window's client area.
frame_inside() {
    local width=${2%x*} height=${2#*x} left right top bottom
    # xwininfo, not xdotool, which counts a reparented window's frame twice.
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    [ "$((Y - top))" -ge 0 ] || fail "$2: the title bar is $((top - Y)) px above the screen"
    [ "$((X - left))" -ge 0 ] && [ "$((X + WIDTH + right))" -le "$width" ] || fail "$2: the window is wider than the screen"
    [ "$((Y + HEIGHT + bottom))" -le "$((height - taskbar))" ] ||
        fail "$2: $((Y + HEIGHT + bottom - height + taskbar)) px under the taskbar"
}
