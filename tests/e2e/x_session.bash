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
# first start) in the background (launch_game) and sets $game to its window,
# $wx and $wy to its top left corner on the screen.
start_game() {
    [ -n "${program:-}" ] || copy_program "$kestrel"
    : >"$work/kestrel.log"
    launch_game "$work/kestrel.log" "$program/kestrel" "$@"
    sleep 0.3
    read -r wx wy < <(xwininfo -id "$game" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
}

# click X Y: a left click at a point of the game window.
click() { xdotool mousemove --window "$game" "$1" "$2" click 1; sleep 0.2; }
