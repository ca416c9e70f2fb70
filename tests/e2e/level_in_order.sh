#!/usr/bin/env bash
# A 2단계 game played by keyboard in a real X server: one wrong word first,
# which costs 5 points a character and leaves its word to be hit, then the
# words of verse box 1 in their order, the reference last, until the game is
# won. The game's log (kestrel.game) says what the box carries and how each
# shot was judged; each shot is timed from the box seen on the screen.
# Usage: level_in_order.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
source "$here/shooting.bash"
export LC_ALL=C.UTF-8 QT_LOGGING_RULES="kestrel.game.info=true"

words=(항상 기뻐하라 데살로니가전서 5장 16절) # verse box 1, the reference last
start_game

for _ in 1 2 3 4; do click 661 588; done # ▲ four times: 3 minutes, room for missed shots
click 60 700                              # verse box 1
xdotool mousemove --window "$game" 900 100
xdotool windowfocus --sync "$game"
xdotool key l Return # 2단계, start
sleep 0.3
grep -q '^kestrel.game: carries' "$log" || fail "the game says nothing of the box (is the log on?)"

n=0 score=0 wrong= shots=0
while [ "$n" -lt "${#words[@]}" ] && [ "$shots" -lt 40 ]; do
    seen=$(judgements | wc -l)
    if [ -z "$wrong" ]; then shoot other; else shoot next; fi
    shots=$((shots + 1))
    while read -r _ verdict rest; do
        case "$verdict $rest" in
        "hit "*)
            read -r word _ now <<<"$rest"
            [ "$word" = "${words[$n]}" ] || fail "hit \"$word\" when \"${words[$n]}\" was next"
            score=$((score + 5 * ${#word})) n=$((n + 1)) ;;
        "wrong word "*)
            read -r _ word _ now <<<"$rest"
            [ "$word" != "${words[$n]}" ] || fail "the next word \"$word\" judged wrong"
            score=$((score - 5 * ${#word})) wrong=$word ;;
        "miss "*)
            read -r _ now <<<"$rest"
            score=$((score - 5)) ;;
        esac
        [ "$now" = "$score" ] || fail "\"$verdict $rest\": the score is $now, not $score"
    done < <(judgements | tail -n +$((seen + 1)))
done

[ -n "$wrong" ] || fail "no wrong word was shot"
[ "$n" = "${#words[@]}" ] || fail "only $n words hit in 40 shots"
grep -q "^kestrel.game: completed score $score level 2$" "$log" || fail "the game did not end won at 2단계 with $score"
sleep 4.5 # the end sign gone: the box's two stars show
"$tools/grab_screen" "$out/level_in_order.png"
kill -0 "${pids[-1]}" || fail "the program ended"
echo "wrong word: $wrong; $shots shots; score $score"
echo "screenshot: $out/level_in_order.png"
echo "PASS"
