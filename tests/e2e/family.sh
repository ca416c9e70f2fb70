#!/usr/bin/env bash
# Two children on one PC in a real X server. U, "+ 새 플레이어" and a name add
# a second player; each player wins a game at 1단계 on a box of their own
# (하은 box 1, the first player box 2). After a restart "누가 하나요?" comes
# first, and each player sees only their own box's star.
# Usage: family.sh <kestrel> <output folder for the screenshots>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
source "$here/shooting.bash"
export LC_ALL=C.UTF-8 QT_LOGGING_RULES="kestrel.game.info=true"

start_game
# How many colours the strip under box 1 or 2, where its stars go, holds; it differs with a star.
corner() { "$tools/grab_screen" "$work/shot.png" $((wx + $1)) $((wy + 746)) 30 21; }
box1() { corner 26; }
box2() { corner 118; }
bare1=$(box1) bare2=$(box2)
# The players' board is night blue where the field is green.
board_shown() {
    local red green blue
    read -r red green blue < <("$tools/grab_screen" "$work/shot.png" $((wx + 600)) $((wy + 300)))
    [ "$blue" -gt "$green" ]
}

xdotool windowfocus --sync "$game"
xdotool key u
sleep 0.5
board_shown || fail "U showed no players' board"
click 237 642 # + 새 플레이어
dialog=$(find_window '^새 플레이어$' 10 | head -n 1) || fail "no dialog for a new player"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 40 Haeun
xdotool key Return
sleep 0.5
[ -s "$program/Kestrel.players" ] || fail "no players file"
grep -q '"name": "Haeun"' "$program/Kestrel.players" || fail "the new player is not in the players file"
"$tools/grab_screen" "$out/family_chooser.png"

wins() { grep -c '^kestrel.game: completed' "$log" || true; }
# win: plays the chosen box at 1단계 until the game is won.
win() {
    xdotool mousemove --window "$game" 900 100
    xdotool windowfocus --sync "$game"
    xdotool key Return
    sleep 0.3
    local shots=0 won
    won=$(wins)
    until [ "$(wins)" -gt "$won" ]; do
        [ "$shots" -lt 40 ] || fail "no win in 40 shots"
        shoot any
        shots=$((shots + 1))
    done
    sleep 4.5 # the end sign gone
    xdotool key 5 # box 5 chosen: boxes 1 and 2 unframed, as at the start
    sleep 0.3
}

xdotool windowfocus --sync "$game"
xdotool key 2 # Haeun
sleep 0.5
board_shown && fail "the board stayed after choosing"
for _ in 1 2 3 4; do click 661 588; done # ▲: time for missed shots
click 60 700 # box 1
win
[ "$(box1)" != "$bare1" ] || fail "Haeun's box 1 got no star"
"$tools/grab_screen" "$out/family_haeun.png"

xdotool key u 1 # the first player
sleep 0.5
[ "$(box1)" = "$bare1" ] || fail "the first player sees Haeun's star"
click 140 700 # box 2
win
[ "$(box2)" != "$bare2" ] || fail "the first player's box 2 got no star"
grep -q '"completed": 1' "$program/Kestrel-2.records" || fail "Haeun's records file holds no win"
grep -q '"completed": 1' "$program/Kestrel.records" || fail "the first player's records file holds no win"

# Restarted: who plays is asked first.
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true
start_game
sleep 0.5
board_shown || fail "no 누가 하나요? at the start"
"$tools/grab_screen" "$out/family_who.png"
xdotool windowfocus --sync "$game"
xdotool key 1
sleep 0.5
[ "$(box1)" = "$bare1" ] && [ "$(box2)" != "$bare2" ] || fail "after the restart the first player's stars are wrong"
xdotool key u 2
sleep 0.5
[ "$(box1)" != "$bare1" ] && [ "$(box2)" = "$bare2" ] || fail "after the restart Haeun's stars are wrong"
"$tools/grab_screen" "$out/family_haeun_again.png"
xdotool key g
sleep 0.5
"$tools/grab_screen" "$out/family_progress.png"
kill -0 "${pids[-1]}" || fail "the program ended"
echo "screenshots: $out/family_chooser.png $out/family_haeun.png $out/family_who.png $out/family_haeun_again.png $out/family_progress.png"
echo "PASS"
