#!/usr/bin/env bash
# Windows' scaling under Wine, under a window manager with a 40-pixel taskbar:
# at 150 % (LogPixels 144) on 1920x1080 and at 100 % on 1366x768 the installed
# program's window lies wholly on the screen, title bar and verse boxes in
# view; F11 fills the screen, and F11 again (Esc at 1366x768) puts the window
# back where it was, frame included.
# Usage: scaled_screens.sh <setup.exe> <output folder for screenshots> <Linux tools folder>
set -euo pipefail
setup=$(realpath "$1") out=$2 tools=$(realpath "$3")
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/session.bash"
source "$here/../e2e/wm_screen.bash"
source "$here/wine_start.bash"
export WINEPREFIX=$work/wine WINEDEBUG=-all LANG=C.UTF-8

prepared=
for screen in 1920x1080@144 1366x768@96; do
    size=${screen%@*} dpi=${screen#*@}
    start_screen "$size"
    if [ -z "$prepared" ]; then
        start_wine_desktop
        wine "$setup" /S || fail "the silent install failed ($?)"
        wineserver -w
        program=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Kestrel
        prepared=1
    fi
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -k || true
    wineserver -w
    start_wine_desktop
    start_in_wine "$program/kestrel.exe" game_window || fail "$screen: no game window"
    sleep 2
    game_window
    frame_inside "$game" "$size"
    "$tools/grab_screen" "$out/windows_$screen.png"

    xdotool mousemove --window "$game" 300 200 click 1 # on the grass: the keys go to the game
    sleep 0.5
    xdotool key F11
    full=
    for _ in $(seq 20); do
        sleep 0.5
        for id in $(xdotool search --onlyvisible --name '^Kestrel$' 2>/dev/null); do
            [ "$(xdotool getwindowgeometry "$id" | sed -n 's/ *Geometry: //p')" = "$size" ] && full=$id
        done
        [ -n "$full" ] && break
    done
    [ -n "$full" ] || fail "$screen: F11 did not fill the screen"
    "$tools/grab_screen" "$out/windows_${screen}_full.png"

    read -r was_x was_y < <(echo "$X $Y")
    [ "$size" = 1366x768 ] && leave=Escape || leave=F11
    xdotool key "$leave"
    back=
    for _ in $(seq 40); do
        sleep 0.25
        game_window && [ "$(xdotool getwindowgeometry "$game" | sed -n 's/ *Geometry: //p')" != "$size" ] &&
            xprop -id "$game" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [0-9]*, [0-9]*, [1-9]' && back=$game && break
    done
    [ -n "$back" ] || fail "$screen: $leave did not leave full screen"
    sleep 0.5
    frame_inside "$back" "$size"
    [ $((X - was_x)) -ge -1 ] && [ $((X - was_x)) -le 1 ] && [ $((Y - was_y)) -ge -1 ] && [ $((Y - was_y)) -le 1 ] ||
        fail "$screen: back from full screen at $X,$Y, not at $was_x,$was_y"
    "$tools/grab_screen" "$out/windows_${screen}_back.png"
    wineserver -k || true
    wineserver -w
    stop_screen
done
echo "screenshots: $out/windows_*.png"
echo "PASS"
