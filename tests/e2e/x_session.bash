# Sourced by the end-to-end tests: session.bash, plus a private Xvfb.
# Sets DISPLAY, and $tools (the helper programs built beside $kestrel). The
# screen is $screen_size if set, else 1280x1024.

source "$(dirname "${BASH_SOURCE[0]}")/session.bash"

Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x1024}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(cat "$work/display")

if [ -n "${kestrel:-}" ]; then
    tools=$(dirname "$kestrel")/../tools
fi

# start_game [options]: starts a copy of $kestrel (copy_program, made on the
# first start) in the background and sets $game to its window, $wx and $wy to
# its top left corner on the screen.
# A start the X server refuses (a busy machine's Xvfb now and then does, to
# a bare Qt window too) is made once more, and the test's log says so; any
# other start without a window fails, with what the program printed.
start_game() {
    [ -n "${program:-}" ] || copy_program "$kestrel"
    local try
    for try in 1 2; do
        "$program/kestrel" "$@" >"$work/kestrel.log" 2>&1 &
        pids+=($!)
        game=$(find_window '^Kestrel$' 20 | head -n 1) && break
        if [ "$try" = 1 ] && ! kill -0 "${pids[-1]}" 2>/dev/null &&
            grep -q 'could not connect to display' "$work/kestrel.log"; then
            echo "the X server refused the program's connection; starting it once more"
            sleep 1
            continue
        fi
        grep -v 'No audio device detected' "$work/kestrel.log" | tail -n 20
        fail "no game window"
    done
    sleep 0.3
    read -r wx wy < <(xwininfo -id "$game" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
}

# click X Y: a left click at a point of the game window.
click() { xdotool mousemove --window "$game" "$1" "$2" click 1; sleep 0.2; }
