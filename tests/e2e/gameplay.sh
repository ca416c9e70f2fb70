#!/usr/bin/env bash
# Plays in a real X server: verse box 1, start, a shot with the mouse. The
# screenshot, taken while the arrow flies, shows the tiles, the target box and
# the archer.
# Usage: gameplay.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"

start_game
# Whether a point of the window is not field green (1, 204, 0) on the screen.
not_grass_at() { [ "$("$tools/grab_screen" "$work/shot.png" $((wx + $1)) $((wy + $2)))" != "1 204 0" ]; }

click 60 700     # verse box 1
click 596 531    # start
not_grass_at 269 320 && fail "an arrow flies before a shot"
xdotool mousemove --window "$game" 348 570 mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 0.12       # the arrow is in flight
"$tools/grab_screen" "$out/gameplay.png"
not_grass_at 565 40 || fail "no verse tiles"
kill -0 "${pids[-1]}" || fail "the program ended"
echo "screenshot: $out/gameplay.png"
echo "PASS"
