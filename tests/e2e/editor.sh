#!/usr/bin/env bash
# The verse editor in a real X server: a left press on verse box 4 opens
# nothing, a right press opens the editor titled "4번 데이타 설정창", centred;
# the game window takes no clicks while it is open. A verse typed into the
# four boxes, added and selected, lands in Kestrel.QVD (row 3) and Bible.QVD,
# in code page 949. The game window then works again; Esc closes the editor
# as cancel. A ";" typed and a line break pasted into a verse are kept as the
# full-width "；" and a space: after a restart every box shows its verse as
# the editor showed it when it was chosen.
# Usage: editor.sh <kestrel> <output folder for the screenshots>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
source "$here/editor_steps.bash"
export LANG=C.UTF-8

cp949() { printf '%s' "$1" | iconv -f UTF-8 -t CP949; }

copy_program "$kestrel"
for row in $(seq 0 9); do cp949 "옛 구절 $row;옛 책;1;$row;"; printf '\r\n'; done >"$program/Kestrel.QVD"
{ cp949 "여호와는 나의 목자시니;시편;23;1;"; printf '\r\n\r\n'; cp949 "심령이 가난한 자는;마태복음;5;3;"; printf '\r\n'; } >"$program/Bible.QVD"

start_program() {
    launch_game "$work/kestrel.log" "$program/kestrel"
    sleep 0.5
}
stop_program() {
    "$tools/close_window" "$game"
    for _ in $(seq 50); do kill -0 "$kestrel_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$kestrel_pid" 2>/dev/null && fail "the program did not end when its window closed"
    wait "$kestrel_pid" || fail "the program ended with status $?"
}
start_program

editors() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
press_box() { # press_box <index> <xdotool button>
    local x=(61 153 245 343 437 533 625 719 813 933)
    xdotool mousemove --window "$game" "${x[$1]}" 708 click "$2"
}
wait_for_editor() {
    find_window "$1" 10 | head -n 1 || fail "no editor titled '$1'"
}
wait_gone() {
    for _ in $(seq 50); do [ -z "$(editors "$1")" ] && return 0; sleep 0.1; done
    fail "the editor '$1' is still open"
}
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
click_verse_text() { click_at "$1" 296 324; }

# The clipboard is owned by a helper until something else copies.
set_clipboard() {
    rm -f "$work/clipboard.ready"
    "$tools/clipboard" set "$1" >"$work/clipboard.ready" &
    clipboard_helper=$!
    pids+=($clipboard_helper)
    for _ in $(seq 50); do [ -s "$work/clipboard.ready" ] && return 0; sleep 0.1; done
    fail "the clipboard helper did not start"
}
# copy_box <file>: appends the focused box's text and a line end. The
# clipboard is emptied first, since copying an empty box leaves it as it was.
copy_box() {
    set_clipboard ''
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 100); do kill -0 "$clipboard_helper" 2>/dev/null || break; sleep 0.05; done
    { "$tools/clipboard" get; echo; } >>"$1"
}
# box_fields <index> <file>: the four boxes of that box's editor, one a line;
# the editor is then cancelled.
box_fields() {
    local title="^$(($1 + 1))번 데이타 설정창\$" editor
    : >"$2"
    press_box "$1" 3
    editor=$(wait_for_editor "$title")
    xdotool windowfocus --sync "$editor"
    click_verse_text "$editor"
    for field in 1 2 3 4; do
        [ "$field" = 1 ] || xdotool key Tab
        copy_box "$2"
    done
    xdotool key Escape
    wait_gone "$title"
}

press_box 3 1
sleep 1
[ -z "$(editors '데이타 설정창')" ] || fail "a left press opened the editor"

press_box 3 3
editor=$(wait_for_editor '^4번 데이타 설정창$')
geometry=$(xwininfo -id "$editor" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
[ "$geometry" = "180 278 920 468" ] || fail "editor at x y w h = $geometry, not centred 920x468"
transient=$(xprop -id "$editor" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ "$((transient))" = "$game" ] || fail "the editor is not kept above the game window (transient for '$transient')"

# The game window is disabled: a right press on box 5 (not under the editor) opens nothing.
press_box 4 3
sleep 1
[ -z "$(editors '^5번')" ] || fail "the game window took a click while the editor was open"

# The verse box starts with the box's verse; Tab moves on and selects the next box's text.
type_genesis_1_1 "$editor"
click_at "$editor" 52 432  # 추가
"$tools/grab_screen" "$out/editor.png" || fail "no screenshot"
click_at "$editor" 356 432 # 선택하기
wait_gone '^4번 데이타 설정창$'

record=$(cp949 '태초에 하나님이 천지를 창조하시니라;창세기;1;1;'; printf '\r')
[ "$(sed -n 4p "$program/Kestrel.QVD")" = "$record" ] || {
    sed -n 4p "$program/Kestrel.QVD" | iconv -f CP949 -t UTF-8 || true
    fail "Kestrel.QVD row 3 does not hold the verse in code page 949"
}
[ "$(sed -n 1p "$program/Kestrel.QVD")" = "$(cp949 '옛 구절 0;옛 책;1;0;'; printf '\r')" ] || fail "Kestrel.QVD row 0 changed"
[ "$(wc -l <"$program/Bible.QVD")" = 3 ] || fail "Bible.QVD should hold three records"
[ "$(sed -n 3p "$program/Bible.QVD")" = "$record" ] || fail "Bible.QVD does not end with the verse in code page 949"
library=$(sha256sum <"$program/Bible.QVD")

# The game window takes clicks again; the list shows the three entries; Esc acts as cancel.
press_box 0 3
editor=$(wait_for_editor '^1번 데이타 설정창$')
xdotool windowfocus --sync "$editor"
"$tools/grab_screen" "$out/editor_reopened.png" || fail "no screenshot"
xdotool key Escape
wait_gone '^1번 데이타 설정창$'
[ "$(sha256sum <"$program/Bible.QVD")" = "$library" ] || fail "cancel changed the library"
press_box 1 3
editor=$(wait_for_editor '^2번 데이타 설정창$')
"$tools/close_window" "$editor"
wait_gone '^2번 데이타 설정창$'

# Box 7: a ";" typed, a line break pasted.
press_box 6 3
editor=$(wait_for_editor '^7번 데이타 설정창$')
xdotool windowfocus --sync "$editor"
click_verse_text "$editor"
xdotool key ctrl+a
xdotool type --delay 30 'Love is patient; love is kind'
set_clipboard $' 사랑은 오래 참고\r\n사랑은 온유하며'
xdotool key ctrl+v
xdotool key Tab
paste_text 고린도전서
for field in 13 4; do
    xdotool key Tab
    xdotool type --delay 30 "$field"
done
click_at "$editor" 356 432 # 선택하기
wait_gone '^7번 데이타 설정창$'

love='Love is patient； love is kind 사랑은 오래 참고 사랑은 온유하며'
verse_of() { # the four fields of box <index>, one a line
    case $1 in
    3) printf '%s\n' '태초에 하나님이 천지를 창조하시니라' 창세기 1 1 ;;
    6) printf '%s\n' "$love" 고린도전서 13 4 ;;
    *) printf '%s\n' "옛 구절 $1" '옛 책' 1 "$1" ;;
    esac
}
for row in $(seq 0 9); do cp949 "$(verse_of "$row" | tr '\n' ';')"; printf '\r\n'; done >"$work/expected.QVD"
cmp "$work/expected.QVD" "$program/Kestrel.QVD" || {
    iconv -f CP949 -t UTF-8 "$program/Kestrel.QVD" || true
    fail "Kestrel.QVD does not hold the ten verses, box 7's with '；' and a space, in code page 949"
}

stop_program
start_program
for row in $(seq 0 9); do
    box_fields "$row" "$work/shown"
    [ "$(cat "$work/shown")" = "$(verse_of "$row")" ] ||
        fail "after a restart box $((row + 1)) shows '$(paste -sd '|' "$work/shown")', not '$(verse_of "$row" | paste -sd '|')'"
done

# The lookup: Ctrl+F, a reference, Enter, select: box 4 holds John 3:16 of the 1961 text.
press_box 3 3
editor=$(wait_for_editor '^4번 데이타 설정창$')
xdotool windowfocus --sync "$editor"
xdotool key ctrl+f
xdotool type --delay 30 'jhn 3:16'
sleep 2 # the Bible is read on first use, off the user-interface thread
"$tools/grab_screen" "$out/editor_lookup.png" || fail "no screenshot"
xdotool key Return
click_at "$editor" 356 432 # 선택하기
wait_gone '^4번 데이타 설정창$'
john='하나님이 세상을 이처럼 사랑하사 독생자를 주셨으니 이는 저를 믿는 자마다 멸망치 않고 영생을 얻게 하려 하심이니라'
[ "$(sed -n 4p "$program/Kestrel.QVD")" = "$(cp949 "$john;요한복음;3;16;"; printf '\r')" ] || {
    sed -n 4p "$program/Kestrel.QVD" | iconv -f CP949 -t UTF-8 || true
    fail "Kestrel.QVD row 3 does not hold John 3:16 of the 1961 text in code page 949"
}
stop_program

[ -s "$work/kestrel.log" ] && { echo "program output:"; cat "$work/kestrel.log"; }
echo "screenshots: $out/editor.png $out/editor_reopened.png $out/editor_lookup.png"
echo "PASS"
