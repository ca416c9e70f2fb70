#!/usr/bin/env bash
# Screens smaller than the game, under a real window manager with a 40-pixel
# taskbar (1920x1080 at 150 % among them): the window, title bar included,
# lies inside the work area; the ten verse boxes are on the screen, and a
# click on box 10 where it is drawn chooses it; F11 fills the screen, and F11
# again (or Esc) puts the window back where it was, frame included. Without
# a window manager, a screen of the design size shows the design size.
# Usage: small_screens.sh <kestrel> <output folder for the screenshots>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.bash"
tools=$(dirname "$kestrel")/../tools
command -v openbox >/dev/null || fail "openbox is not installed"
source "$here/wm_screen.bash"

game_window() { find_window '^Kestrel$' 10 | tail -n 1; }
shot() { "$tools/grab_screen" "$1"; }

# With no window manager nothing draws a frame: on a screen of the design
# size the game is the plain window, at the design size, as written.
start_screen 1024x768 bare
copy_program "$kestrel"
launch_game "$work/kestrel.log" "$program/kestrel"
game_pid=$kestrel_pid
sleep 1
[ "$(xwininfo -id "$game" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')" = "0 0 1024 768" ] ||
    fail "1024x768 without a window manager: $(xwininfo -id "$game" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
stop_screen

# A screen, and after "@" the scaling of Windows' 150 % as Qt takes it.
for screen in 1366x768 1280x720 1024x600 1920x1080@1.5; do
    size=${screen%@*}
    start_screen "$size"
    [ -n "${program:-}" ] || copy_program "$kestrel"
    scaling=1
    [ "$screen" = "$size" ] || scaling=${screen#*@}
    echo "$screen:"
    launch_game "$work/kestrel.log" env QT_SCALE_FACTOR="$scaling" "$program/kestrel"
    game_pid=$kestrel_pid
    sleep 1
    frame_inside "$game" "$size"
    shot "$out/small_screen_$screen.png"

    # Verse box 10 is drawn at 888,672 91x73 in the design: a click on its middle, scaled.
    read -r box_x box_y < <(awk -v w="$WIDTH" 'BEGIN { f = w / 1024; printf "%d %d\n", (888 + 45) * f, (672 + 36) * f }')
    xdotool mousemove --window "$game" "$box_x" "$box_y" click 1
    sleep 0.7
    shot "$work/clicked.png"
    xdotool windowfocus --sync "$game"
    xdotool key 9
    sleep 0.5
    shot "$work/box9.png"
    cmp -s "$work/clicked.png" "$work/box9.png" && fail "$screen: boxes 9 and 10 look the same"
    xdotool key 0
    sleep 0.5
    shot "$work/box10.png"
    cmp -s "$work/clicked.png" "$work/box10.png" || fail "$screen: the click did not choose verse box 10"

    xdotool key F11
    sleep 1
    full=$(game_window) || fail "$screen: no game window after F11"
    [ "$(xdotool getwindowgeometry "$full" | sed -n 's/ *Geometry: //p')" = "$size" ] ||
        fail "$screen: full screen is $(xdotool getwindowgeometry "$full")"
    shot "$out/small_screen_${screen}_full.png"

    # Back out of full screen where it was, frame and title bar on the screen.
    read -r was_x was_y < <(echo "$X $Y")
    [ "$screen" = 1024x600 ] && leave=Escape || leave=F11
    xdotool key "$leave"
    # Until the window manager has framed it again.
    for _ in $(seq 40); do
        back=$(game_window) && [ "$(xdotool getwindowgeometry "$back" | sed -n 's/ *Geometry: //p')" != "$size" ] &&
            xprop -id "$back" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [0-9]*, [0-9]*, [1-9]' && break
        sleep 0.25
    done
    # Where it settles, within a pixel: at 150 % a logical position rounds.
    near() { [ $((X - was_x)) -ge -1 ] && [ $((X - was_x)) -le 1 ] && [ $((Y - was_y)) -ge -1 ] && [ $((Y - was_y)) -le 1 ]; }
    for _ in $(seq 20); do
        read -r X Y < <(xwininfo -id "$back" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
        near && break
        sleep 0.25
    done
    frame_inside "$back" "$size"
    near || fail "$screen: back from full screen at $X,$Y, not at $was_x,$was_y"

    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    stop_screen
done
echo "screenshots: $out/small_screen_*.png"
echo "PASS"
