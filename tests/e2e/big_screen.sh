#!/usr/bin/env bash
# The game on a 1920x1080 screen: --fullscreen fills it, the game as tall as
# the screen between black bars; a click lands on the verse box drawn under
# it; F11 and Esc go back to the window, F11 to full screen again. A window
# at --scale F is F times as big, and the next start remembers it; a bad
# --scale is the design size with a one-line message.
# Usage: big_screen.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
screen_size=1920x1080
source "$here/x_session.bash"

window_size() {
    local id
    id=$(find_window '^Kestrel$' 10 | tail -n 1) || fail "no game window"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "${WIDTH}x${HEIGHT}"
}
pixel() { "$tools/grab_screen" "$work/probe.png" "$1" "$2"; }
key() { xdotool key "$1"; sleep 0.5; }

start_game --fullscreen
[ "$(window_size)" = 1920x1080 ] || fail "full screen is $(window_size)"
# The game is 1440 wide, from x = 240: black bars on both sides.
for x in 10 235 1685 1910; do
    [ "$(pixel $x 540)" = "0 0 0" ] || fail "no black bar at x = $x: $(pixel $x 540)"
done
[ "$(pixel 245 540)" != "0 0 0" ] || fail "the game does not start at x = 240"
[ "$(pixel 1000 1075)" != "0 0 0" ] || fail "the game does not reach the bottom"

# Verse box 3 is drawn at 208,672 75x73 in the design: its middle, scaled.
xdotool mousemove 584 996 click 1
sleep 0.7
"$tools/grab_screen" "$work/clicked.png"
cp "$work/clicked.png" "$out/big_screen.png"
key 1
"$tools/grab_screen" "$work/box1.png"
cmp -s "$work/clicked.png" "$work/box1.png" && fail "boxes 1 and 3 look the same"
key 3
"$tools/grab_screen" "$work/box3.png"
cmp -s "$work/clicked.png" "$work/box3.png" || fail "the click did not choose verse box 3"

# The editor opens over the game at its size times the same factor, and
# the play keys work again once it is closed.
xdotool mousemove 700 996 click 3
sleep 1.5
editor=$(find_window '데이타 설정창' 10) || fail "no editor"
[ "$(xdotool getwindowgeometry "$editor" | sed -n 's/ *Geometry: //p')" = 1294x659 ] || fail "the editor is $(xdotool getwindowgeometry "$editor")"
key Escape
for box in 3 1 3; do
    key $box
    "$tools/grab_screen" "$work/after_editor_$box.png"
done
cmp -s "$work/after_editor_3.png" "$work/after_editor_1.png" && fail "the keys do not reach the game after the editor"

key F11
[ "$(window_size)" = 1024x768 ] || fail "F11 left a window of $(window_size)"
key F11
[ "$(window_size)" = 1920x1080 ] || fail "F11 again gave $(window_size)"
key Escape
[ "$(window_size)" = 1024x768 ] || fail "Esc left a window of $(window_size)"
kill -0 "${pids[-1]}" || fail "the program ended"

restart() {
    kill "${pids[-1]}"
    wait "${pids[-1]}" 2>/dev/null || true
    start_game "$@"
}
restart --scale 1.25
[ "$(window_size)" = 1280x960 ] || fail "--scale 1.25 gave $(window_size)"
restart
[ "$(window_size)" = 1280x960 ] || fail "the next start gave $(window_size)"
xdotool windowfocus --sync "$game"
key F11
[ "$(window_size)" = 1920x1080 ] || fail "F11 from the bigger window gave $(window_size)"
key F11
[ "$(window_size)" = 1280x960 ] || fail "F11 back gave $(window_size)"
restart --scale
[ "$(window_size)" = 1024x768 ] || fail "--scale without a number gave $(window_size)"
[ "$(grep -c '^kestrel:' "$work/kestrel.log")" = 1 ] || fail "no one-line message: $(cat "$work/kestrel.log")"
echo "screenshot: $out/big_screen.png"
echo "PASS"
