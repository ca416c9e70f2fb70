#!/usr/bin/env bash
# The levels in a real X server: L goes to 3단계, whose field shows the tiles
# with no words on them, before the start and after it until a word is hit;
# back at 1단계 the words show again. The screenshot shows the hidden field.
# Usage: levels.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"

start_game
# How many colours the inside of a tile's face holds: 1 when it shows no word.
# The first tile (항상) and the last, the reference's 16절, of verse box 1.
colors_in() { "$tools/grab_screen" "$work/shot.png" $((wx + $1)) $((wy + $2)) "$3" "$4"; }
first_tile() { colors_in 530 50 40 22; }
last_tile() { colors_in 838 98 50 22; }

click 60 700 # verse box 1
[ "$(first_tile)" -gt 1 ] && [ "$(last_tile)" -gt 1 ] || fail "1단계 shows no words on the tiles"
xdotool mousemove --window "$game" 900 100
xdotool windowfocus --sync "$game"
xdotool key l l
sleep 0.3
[ "$(first_tile)" = 1 ] || fail "3단계 shows the first word"
[ "$(last_tile)" = 1 ] || fail "3단계 shows the reference"
xdotool key Return
sleep 0.5
"$tools/grab_screen" "$out/levels_hidden.png"
[ "$(first_tile)" = 1 ] && [ "$(last_tile)" = 1 ] || fail "a word shows after the start"
xdotool key p l
sleep 0.3
[ "$(first_tile)" = 1 ] || fail "L changed the level of a running game"
kill -0 "${pids[-1]}" || fail "the program ended"
echo "screenshot: $out/levels_hidden.png"
echo "PASS"
