#!/usr/bin/env bash
# Starts the program from a folder whose name is not valid UTF-8 (named in code
# page 949) and that holds the default data files, with a working directory of
# its own that holds a selection file. The user's data folder is seeded with
# the defaults, a verse chosen in the editor is saved there beside them, and
# the program folder and the working directory are left as they were.
# Usage: program_folder.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
source "$here/editor_steps.bash"
export LANG=C.UTF-8

defaults=$here/../../assets/data
program=$work/$(printf '성경게임' | iconv -f UTF-8 -t CP949)
working=$work/working
mkdir -p "$program" "$working"
cp "$kestrel" "$(dirname "$kestrel")/libkestrel_game.so" "$defaults/Kestrel.QVD" "$defaults/Bible.QVD" "$program/"
shipped=$(cd "$program" && ls && sha256sum Kestrel.QVD Bible.QVD)
printf 'not the program%s\r\n' ';;;;' >"$working/Kestrel.QVD"
before=$(cd "$working" && ls -l --time-style=full-iso && sha256sum Kestrel.QVD)

launch_game "$work/kestrel.log" env -C "$working" "$program/kestrel"
sleep 0.5
data=$HOME/.local/share/QVD/Kestrel
for name in Kestrel.QVD Bible.QVD; do
    cmp "$defaults/$name" "$data/$name" || fail "the user's $name is not the program folder's default"
done

xdotool mousemove --window "$game" 343 708 click 3 # verse box 4
editor=$(find_window '^4번 데이타 설정창$' 10 | head -n 1) || fail "no editor"
type_genesis_1_1 "$editor"
xdotool mousemove --window "$editor" 356 432 click 1 # 선택하기
for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name '데이타 설정창' 2>/dev/null || true)" ] && break
    sleep 0.1
done
"$tools/grab_screen" "$out/program_folder.png" || fail "no screenshot"

"$tools/close_window" "$game"
for _ in $(seq 50); do kill -0 "$kestrel_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$kestrel_pid" 2>/dev/null && fail "the program did not end when its window closed"
wait "$kestrel_pid" || fail "the program ended with status $?"

[ "$before" = "$(cd "$working" && ls -l --time-style=full-iso && sha256sum Kestrel.QVD)" ] || fail "the working directory changed"
record=$(printf '%s' '태초에 하나님이 천지를 창조하시니라;창세기;1;1;' | iconv -f UTF-8 -t CP949; printf '\r')
[ "$(sed -n 4p "$data/Kestrel.QVD" 2>/dev/null)" = "$record" ] || fail "the chosen verse is not row 3 of the user's Kestrel.QVD"
cmp <(sed 4d "$defaults/Kestrel.QVD") <(sed 4d "$data/Kestrel.QVD") || fail "the other rows of Kestrel.QVD are not the defaults"
[ "$shipped" = "$(cd "$program" && ls && sha256sum Kestrel.QVD Bible.QVD)" ] || fail "the program folder changed"

[ -s "$work/kestrel.log" ] && { echo "program output:"; cat "$work/kestrel.log"; }
echo "screenshot: $out/program_folder.png"
echo "PASS"
