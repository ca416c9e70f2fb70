#!/usr/bin/env bash
# A laptop with a projector beside it, under a window manager: the game opens
# fitted to the laptop's screen; dragged onto the smaller projector it is
# fitted to that one; F11 there fills the projector, at its size.
# Usage: second_screen.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
screen_size=2390x768
source "$(dirname "$0")/x_session.bash"
command -v openbox >/dev/null || fail "openbox is not installed"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5
# Two monitors side by side on one X screen, 1366x768 and 1024x600, defined
# while a client (the window manager) is connected, so that they stay.
xrandr --setmonitor LAPTOP 1366/340x768/190+0+0 none
xrandr --setmonitor PROJECTOR 1024/270x600/160+1366+0 none
xrandr --listmonitors | grep -q PROJECTOR || fail "no second monitor"

# geometry WINDOW: "x y width height" of its client area, and of its frame.
geometry() {
    local left right top bottom
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //')
    frame_left=$((X - ${left:-0})) frame_top=$((Y - ${top:-0}))
    frame_right=$((X + WIDTH + ${right:-0})) frame_bottom=$((Y + HEIGHT + ${bottom:-0}))
}
inside() { # inside LEFT TOP RIGHT BOTTOM: the last window's frame lies there
    [ "$frame_left" -ge "$1" ] && [ "$frame_top" -ge "$2" ] && [ "$frame_right" -le "$3" ] && [ "$frame_bottom" -le "$4" ]
}

start_game
geometry "$game"
inside 0 0 1366 768 || fail "on the laptop the frame is at $frame_left,$frame_top-$frame_right,$frame_bottom"
[ "$WIDTH" -gt 1000 ] || [ "$WIDTH" -lt 900 ] && fail "on the laptop the game is $WIDTH wide"

xdotool windowmove "$game" 1500 20
moved=
for _ in $(seq 30); do
    sleep 0.2
    game=$(xdotool search --onlyvisible --name '^Kestrel$' | tail -n 1)
    geometry "$game"
    if inside 1366 0 2390 600; then moved=1; break; fi
done
[ -n "$moved" ] || fail "on the projector the frame is at $frame_left,$frame_top-$frame_right,$frame_bottom"
import -window root "$out/second_screen.png"

xdotool mousemove --window "$game" 100 100 click 1 # on the grass: the keys go to the game
sleep 0.3
xdotool key F11
sleep 1
game=$(xdotool search --onlyvisible --name '^Kestrel$' | tail -n 1)
geometry "$game"
[ "$X $Y $WIDTH $HEIGHT" = "1366 0 1024 600" ] || fail "F11 on the projector gave $X $Y $WIDTH $HEIGHT"
echo "screenshot: $out/second_screen.png"
echo "PASS"
