#!/usr/bin/env bash
# A class on their phones, in a real X server with a window manager and a
# taskbar: H opens the room; the QR code read from a screenshot names the
# PC's address on its network, and the same port is opened through 127.0.0.1
# (the only address tests may reach) by two phone-sized Chromium sessions.
# Both join and play the round to its end at 1단계, one reloading its page
# midway; the projector's board and the PC's log show both with their scores.
# Usage: class_phones.sh <kestrel> <output folder for the screenshots>
set -euo pipefail
kestrel=$1 out=$2/class_phones
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.bash"
source "$here/wm_screen.bash"
tools=$(dirname "$kestrel")/../tools
export LANG=C.UTF-8 QT_LOGGING_RULES="kestrel.class.info=true"

start_screen 1024x768
copy_program "$kestrel"
launch_game "$work/kestrel.log" "$program/kestrel"
sleep 0.5
xdotool windowactivate --sync "$game" key h
sleep 1
"$tools/grab_screen" "$out/lobby.png"
page=$(zbarimg -q --raw "$out/lobby.png" 2>/dev/null) || fail "no QR code on the lobby"
[[ $page =~ ^http://([0-9.]+):([0-9]+)/\?room=([0-9]{4})$ ]] || fail "the QR code says $page"
host=${BASH_REMATCH[1]} port=${BASH_REMATCH[2]} code=${BASH_REMATCH[3]}
case $host in 127.*) fail "the QR code names loopback ($host)" ;; esac
ip -4 -o addr show 2>/dev/null | grep -q " $host/" || fail "$host is none of this PC's addresses"
echo "the lobby's QR code: $page"

results=$(/usr/bin/python3 "$here/phones.py" "http://127.0.0.1:$port/?room=$code" "$out" \
    "xdotool windowactivate --sync $game key Return") || fail "$results"
echo "$results"
sleep 0.5
"$tools/grab_screen" "$out/board.png"
board=$(grep 'kestrel.class: round 1 ends:' "$work/kestrel.log") || fail "no end of the round in the log"
echo "$board"
for name in 하은 민준; do
    score=$(awk -v n="$name" '$1 == n {print $2}' <<<"$results")
    [ -n "$score" ] || fail "$name's phone showed no score"
    grep -q "[0-9]\. $name $score done" <<<"$board" || fail "the PC's board has not $name with $score, done"
done
[ "$(grep -c 'kestrel.class: seat' "$work/kestrel.log")" -ge 3 ] || fail "the reloaded phone did not take its seat again"
[ "$(grep -o 'seat [0-9]* 민준' "$work/kestrel.log" | sort -u | wc -l)" = 1 ] || fail "the reloaded phone got a new seat"

# The results saved as a spreadsheet reads them: UTF-8 with a byte order mark.
xdotool windowactivate --sync "$game" key s
dialog=$(find_window '^결과 저장$' 10 | head -n 1) || fail "no dialog to save the results in"
xdotool windowactivate --sync "$dialog" key ctrl+a
xdotool type --delay 20 "$work/results.csv"
xdotool key Return
for _ in $(seq 40); do [ -s "$work/results.csv" ] && break; sleep 0.25; done
[ "$(head -c 3 "$work/results.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the results have no byte order mark"
grep -q '^1,하은,' "$work/results.csv" && grep -q '^1,민준,' "$work/results.csv" ||
    fail "the results say: $(tail -c +4 "$work/results.csv" | tr '\r\n' '| ')"
"$tools/grab_screen" "$out/saved.png"

# Closing the room stops the server.
xdotool windowactivate --sync "$game" key Escape
sleep 0.5
! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || fail "the server still answers after the room closed"
echo "PASS"
