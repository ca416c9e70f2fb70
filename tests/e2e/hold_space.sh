#!/usr/bin/env bash
# Holds Space for two seconds in a real X server, where the key repeats: no
# arrow leaves while the key is down; releasing it shoots exactly one arrow.
# Usage: hold_space.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"

start_game
# The shoot button hides while an arrow flies, and only then: watched every
# 20 ms, one shot shows as one run of field green (1, 204, 0) where the button was.
watch_shoot_button() { "$tools/watch_pixel" $((wx + 348)) $((wy + 575)) "$1" | sed 's/^1 204 0$/-/; s/^[0-9].*/B/'; }
arrows() { uniq | grep -c -- - || true; }

click 60 700  # verse box 1
click 596 531 # start
xdotool mousemove --window "$game" 900 100
xdotool windowfocus --sync "$game"

xdotool keydown space
watch_shoot_button 2000 >"$work/held"
xdotool keyup space
watch_shoot_button 1500 >"$work/released"
"$tools/grab_screen" "$out/hold_space.png"

[ "$(grep -c B "$work/held")" -ge 20 ] || fail "the shoot button was not seen while Space was held"
[ "$(arrows <"$work/held")" = 0 ] || fail "an arrow left while Space was held"
[ "$(arrows <"$work/released")" = 1 ] || fail "$(arrows <"$work/released") arrows after Space was released"
[ "$(tail -n 1 "$work/released")" = B ] || fail "the bow is not ready again"
kill -0 "${pids[-1]}" || fail "the program ended"
echo "screenshot: $out/hold_space.png"
echo "PASS"
