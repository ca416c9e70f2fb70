#!/usr/bin/env bash
# Pauses a game in a real X server: after P nothing on the screen changes for
# 3 s, not even the clock; P again lets the game run on.
# Usage: pause.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"

start_game
xdotool windowfocus --sync "$game"
key() { xdotool key "$1"; sleep 0.3; }

key 1            # verse box 1
key Return       # start
sleep 1.2
key p
"$tools/grab_screen" "$work/paused.png"
sleep 3
"$tools/grab_screen" "$out/pause.png"
cmp -s "$work/paused.png" "$out/pause.png" || fail "the screen changed while paused"
key p
sleep 1.5
"$tools/grab_screen" "$work/running.png"
cmp -s "$work/paused.png" "$work/running.png" && fail "the game did not go on after P"
kill -0 "${pids[-1]}" || fail "the program ended"
echo "screenshot: $out/pause.png"
echo "PASS"
