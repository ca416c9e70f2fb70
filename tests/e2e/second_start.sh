#!/usr/bin/env bash
# A second start on the same data folder does not run beside the first (their
# saves would write each other's verses away): it brings the running copy's
# window to the front and ends. A copy killed outright leaves its lock behind,
# and the next start takes it over. A start with a verse set hands the set
# to the running copy, whose editor opens it. A copy that hangs is told, and
# the next start may end it and run.
# Usage: second_start.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"

game_windows() { xdotool search --onlyvisible --name '^Kestrel$' 2>/dev/null | wc -l; }
# The top-level windows from the top of the stack down.
stacking() { xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'; }
above() { # above <window> <other>: window lies above other
    local a b
    a=$(stacking | grep -nix "$(printf '0x%x' "$1")" | cut -d: -f1)
    b=$(stacking | grep -nix "$(printf '0x%x' "$2")" | cut -d: -f1)
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

start_game
first=${pids[-1]}

# Another window over the game, with the keyboard.
xev -geometry 1200x900+0+0 -name cover >/dev/null 2>&1 &
pids+=($!)
cover=$(find_window '^cover$' 10 | head -n 1) || fail "no covering window"
xdotool windowfocus --sync "$cover"
above "$cover" "$game" || fail "the covering window is not above the game"

# Every window made meanwhile: the second start shows no splash before it asks.
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
watcher=$!
pids+=($watcher)
sleep 0.3
timeout 20 "$program/kestrel" >"$work/second.log" 2>&1 || fail "the second start did not end by itself ($?)"
sleep 0.5
kill "$watcher"
! grep -q 'width 642, height 483' "$work/events" || fail "the second start showed its splash"
[ "$(game_windows)" = 1 ] || fail "$(game_windows) game windows"
kill -0 "$first" || fail "the first copy ended"
above "$game" "$cover" || fail "the running copy's window was not brought to the front"
"$tools/grab_screen" "$out/second_start.png"

# A verse set opened while the game runs, as a double-click does: the
# running copy takes it into its editor, opened on box 1.
cp "$program/Kestrel.QVD" "$work/우리 반.kvset"
timeout 20 "$program/kestrel" "$work/우리 반.kvset" >>"$work/second.log" 2>&1 || fail "the start with a set did not end by itself ($?)"
find_window '^1번 데이타 설정창$' 10 >/dev/null ||
    fail "the running copy did not open the set in its editor"
[ "$(game_windows)" = 1 ] || fail "$(game_windows) game windows after opening a set"
"$tools/grab_screen" "$out/second_start_set.png"

# A running copy that hangs (stopped outright) does not answer: a later start
# says so and offers to end it, and with Enter runs in its place.
kill -STOP "$first"
"$program/kestrel" >>"$work/second.log" 2>&1 &
pids+=($!)
second=$!
question=
for _ in $(seq 80); do
    for id in $(xdotool search --onlyvisible --name '^Kestrel$' 2>/dev/null); do
        [ "$id" != "$game" ] && question=$id
    done
    [ -n "$question" ] && break
    sleep 0.25
done
[ -n "$question" ] || { kill -CONT "$first"; fail "the start beside a hung copy asked nothing: $(cat "$work/second.log")"; }
"$tools/grab_screen" "$out/second_start_hung.png"
xdotool windowfocus --sync "$question" key Return
for _ in $(seq 40); do kill -0 "$first" 2>/dev/null || break; sleep 0.25; done
kill -0 "$first" 2>/dev/null && { kill -9 "$first"; fail "the hung copy was not ended"; }
wait "$first" 2>/dev/null || true
game=
for _ in $(seq 80); do
    game=$(xdotool search --onlyvisible --name '^Kestrel$' 2>/dev/null | head -n 1) && [ -n "$game" ] && break
    sleep 0.25
done
[ -n "$game" ] && kill -0 "$second" || fail "the start that ended the hung copy did not run: $(cat "$work/second.log")"
first=$second

kill -9 "$first"
wait "$first" 2>/dev/null || true
[ -e "$program/Kestrel.lock" ] || fail "the killed copy left no lock to take over"
start_game
[ "$(game_windows)" = 1 ] || fail "no game window after a crash"
echo "screenshots: $out/second_start.png $out/second_start_set.png $out/second_start_hung.png"
echo "PASS"
