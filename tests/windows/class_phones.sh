#!/usr/bin/env bash
# The class's phones with the installed Windows program under Wine: H opens
# the room, whose QR code (read from a screenshot) names the PC's address;
# two Chromium phones on the Linux side join the same port through 127.0.0.1
# and play a round to its end, one reloading its page midway.
# Usage: class_phones.sh <setup.exe> <output folder for screenshots> <Linux tools folder>
set -euo pipefail
setup=$(realpath "$1") out=$2/class_phones tools=$(realpath "$3")
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/session.bash"
source "$here/../e2e/wm_screen.bash"
source "$here/wine_start.bash"
export WINEPREFIX=$work/wine WINEDEBUG=-all LANG=C.UTF-8

start_screen 1366x768
start_wine_desktop
wine "$setup" /S || fail "the silent install failed ($?)"
wineserver -w
program=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Kestrel
start_in_wine "$program/kestrel.exe" game_window || fail "no game window"
sleep 2
game_window
xdotool mousemove --window "$game" 300 200 click 1 # on the grass: the keys go to the game
sleep 0.5
xdotool key h
page=
for _ in $(seq 20); do
    sleep 0.5
    "$tools/grab_screen" "$out/lobby.png"
    page=$(zbarimg -q --raw "$out/lobby.png" 2>/dev/null) && break
done
[[ $page =~ ^http://([0-9.]+):([0-9]+)/\?room=([0-9]{4})$ ]] || fail "the lobby's QR code says '$page'"
host=${BASH_REMATCH[1]} port=${BASH_REMATCH[2]} code=${BASH_REMATCH[3]}
case $host in 127.*) fail "the QR code names loopback ($host)" ;; esac
echo "the lobby's QR code: $page"

results=$(/usr/bin/python3 "$here/../e2e/phones.py" "http://127.0.0.1:$port/?room=$code" "$out" \
    "xdotool windowactivate --sync $game key Return") || fail "$results"
echo "$results"
sleep 0.5
"$tools/grab_screen" "$out/board.png"
# The PC ended the round for both, each with the score it judged.
for name in 하은 민준; do
    grep -Eq "^$name -?[0-9]+$" <<<"$results" || fail "$name's phone showed no score at the end of the round"
done
wineserver -k || true
wineserver -w
echo "PASS"
