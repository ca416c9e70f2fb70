#!/usr/bin/env bash
# A Sunday-school class in a real X server. Ten references pasted into the
# editor's lookup, where the cursor starts, fill boxes 1 to 10 in order after
# one question (the boxes held verses). Then a contest of two teams, one round
# on box 10's verse: each team plays its 30 seconds, and the end board follows.
# Usage: sunday_class.sh <kestrel> <output folder for the screenshots>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
source "$here/editor_steps.bash"
export LANG=C.UTF-8

# The contest's clock as a teacher set it last time.
mkdir -p "$HOME/.config/QVD"
printf '[contest]\nseconds=30\nrounds=1\nteams=2\n' >"$HOME/.config/QVD/Kestrel.conf"

start_game
not_grass_at() { [ "$("$tools/grab_screen" "$work/shot.png" $((wx + $1)) $((wy + $2)))" != "1 204 0" ]; }
xdotool mousemove --window "$game" 61 708 click 3 # a right press on verse box 1
editor=$(find_window '^1번 데이타 설정창$' 10 | head -n 1) || fail "no editor"
xdotool windowfocus --sync "$editor"
sleep 0.5
paste_text '요 3:16; 롬 8:28; 빌 4:13
시 23:1, 잠 3:5-6, 사 41:10
마 6:33; 요 14:6, 살전 5:16-18
수 1:9'
sleep 3 # the Bible is read on first use
"$tools/grab_screen" "$out/class_list.png"
xdotool mousemove --window "$editor" 622 432 click 1 # 상자에 차례로 넣기
sleep 0.5
xdotool key shift+Tab space # 바꿔 넣기, beside the default 그대로 두기
for _ in $(seq 50); do
    grep -q "$(printf '%s' '여호수아;1;9;' | iconv -f UTF-8 -t CP949)" "$program/Kestrel.QVD" 2>/dev/null && break
    sleep 0.1
done
"$tools/grab_screen" "$out/class_filled.png"
references=$(iconv -f CP949 -t UTF-8 "$program/Kestrel.QVD" | awk -F';' '{printf "%s %s:%s\n", $2, $3, $4}')
expected='요한복음 3:16
로마서 8:28
빌립보서 4:13
시편 23:1
잠언 3:5-6
이사야 41:10
마태복음 6:33
요한복음 14:6
데살로니가전서 5:16-18
여호수아 1:9'
[ "$references" = "$expected" ] || fail "the boxes hold: $(paste -sd '|' <<<"$references")"
[ "$(iconv -f CP949 -t UTF-8 "$program/Bible.QVD" | grep -c '항상 기뻐하라;데살로니가전서;5;16;')" = 1 ] ||
    fail "the replaced verse of box 1 is not kept in the library once"
xdotool windowfocus --sync "$editor"
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^1번 데이타 설정창$' >/dev/null && fail "the editor is still open"

# Box 10 chosen, T opens the contest's set-up with it, Enter starts the contest.
xdotool windowfocus --sync "$game"
xdotool key 0 t
setup=$(find_window '^대항전$' 10 | head -n 1) || fail "T opened no contest set-up"
xdotool key Return
sleep 1
"$tools/grab_screen" "$out/class_board.png"
not_grass_at 565 40 || fail "no board over the field"
for team in 청팀 백팀; do
    xdotool key Return # the team plays box 10's verse
    sleep 1.5
    not_grass_at 565 40 || fail "$team's game laid out no tiles"
    [ "$team" = 청팀 ] && for _ in 1 2 3; do xdotool key space; sleep 0.7; done
    "$tools/grab_screen" "$out/class_turn_$team.png"
    sleep 30 # the turn's clock runs out
done
"$tools/grab_screen" "$out/class_end.png"
kill -0 "${pids[-1]}" || fail "the program ended"
echo "screenshots: $out/class_list.png $out/class_filled.png $out/class_board.png $out/class_turn_청팀.png $out/class_turn_백팀.png $out/class_end.png"
echo "PASS"
