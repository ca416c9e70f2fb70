#!/usr/bin/env bash
# Holds Space for two seconds in a real X server, where the key repeats: the
# bow stays drawn and no arrow leaves while the key is down; releasing it
# shoots exactly one arrow.
# Usage: hold_space.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
tools=$(dirname "$kestrel")/../tools

"$kestrel" >"$work/kestrel.log" 2>&1 &
pids+=($!)
game=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kestrel$' | head -n 1) || fail "no game window"
sleep 0.3
click() { xdotool mousemove --window "$game" "$1" "$2" click 1; sleep 0.2; }
read -r wx wy < <(xwininfo -id "$game" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
# Whether a point of the window is field green (1, 204, 0) on the screen.
grass_at() { [ "$("$tools/grab_screen" "$work/shot.png" $((wx + $1)) $((wy + $2)))" = "1 204 0" ]; }
# The shoot button hides while an arrow flies, and only then: a shot is seen
# for half a second, where the arrow itself passes a point in a tenth.
shoot_button_shown() { ! grass_at 348 575; }

click 60 700  # verse box 1
click 596 531 # start
xdotool mousemove --window "$game" 900 100
xdotool windowfocus --sync "$game"
shoot_button_shown || fail "no shoot button at the start"

xdotool keydown space
start=$(date +%s%N)
samples=0
while [ $(($(date +%s%N) - start)) -lt 2000000000 ]; do
    shoot_button_shown || { xdotool keyup space; fail "an arrow left while Space was held"; }
    samples=$((samples + 1))
done
[ "$samples" -ge 5 ] || fail "only $samples looks at the screen while Space was held"
xdotool keyup space
shoot_button_shown && fail "no arrow after Space was released"
cp "$work/shot.png" "$out/hold_space.png"

# The arrow leaves the field within half a second, and no second one follows.
sleep 0.6
for _ in 1 2 3 4 5; do
    shoot_button_shown || fail "a second arrow left"
done
kill -0 "${pids[-1]}" || fail "the program ended"
echo "screenshot: $out/hold_space.png"
echo "PASS"
