#!/usr/bin/env bash
# The Windows installer under Wine, in a private Xvfb and a fresh Wine prefix:
# a silent install; the installed program starts with a 1024x768 game window;
# verse box 1 lays out its tiles; the editor on box 4 takes John 3:16 from the
# Bible lookup and selects it, and %APPDATA%\QVD\Kestrel\Kestrel.QVD then
# holds it in code page 949 with CR LF; a restart shows it in box 4; an
# install over the installed copy keeps the user's files; a silent uninstall
# removes the program, its shortcut and its cache and keeps the verse file.
# Usage: installer.sh <setup.exe> <output folder for screenshots> <Linux tools folder>
set -euo pipefail
setup=$(realpath "$1") out=$2 tools=$(realpath "$3")
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x_session.bash"
source "$here/wine_start.bash"
export WINEPREFIX=$work/wine WINEDEBUG=-all LANG=C.UTF-8
start_wine_desktop

wine "$setup" /S || fail "the silent install failed ($?)"
wineserver -w
user_folder=$WINEPREFIX/drive_c/users/$(id -un)
program=$user_folder/AppData/Local/Programs/Kestrel
data=$user_folder/AppData/Roaming/QVD/Kestrel
cache=$user_folder/AppData/Local/QVD/Kestrel/cache
shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kestrel 성경구절 게임.lnk"
[ -f "$program/kestrel.exe" ] || fail "no kestrel.exe in $program"
[ -f "$shortcut" ] || fail "no Start-menu entry"
# reg_value KEY: the default value of a key of the user's registry.
reg_value() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
[ "$(reg_value 'HKCU\Software\Classes\.kvset')" = Kestrel.VerseSet ] || fail ".kvset is not registered"
case $(reg_value 'HKCU\Software\Classes\Kestrel.VerseSet\shell\open\command') in
*'\Kestrel\kestrel.exe" "%1"') ;;
*) fail "a verse set opens with '$(reg_value 'HKCU\Software\Classes\Kestrel.VerseSet\shell\open\command')'" ;;
esac

# The game window: the 1024x768 one of the windows Wine names "Kestrel" (the
# splash is named so too).
find_game() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Kestrel$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "${WIDTH}x${HEIGHT}" = 1024x768 ]; then echo "$id"; return 0; fi
    done
    return 1
}
game_shown() { game=$(find_game); }
start_installed() {
    start_in_wine "$program/kestrel.exe" game_shown || fail "no 1024x768 game window"
    sleep 1
}
grass_at() { # grass_at X Y: a point of the game window shows field green (1, 204, 0; Wine draws it 0, 208, 0)
    local r g b
    eval "$(xdotool getwindowgeometry --shell "$game")"
    read -r r g b < <("$tools/grab_screen" "$work/probe.png" $((X + $1)) $((Y + $2)))
    [ "$r" -lt 16 ] && [ "$g" -gt 190 ] && [ "$g" -lt 220 ] && [ "$b" -lt 16 ]
}
# Clicks verse box at X Y once the field shows where its first tile goes, and
# waits for the tile.
lay_out_box() {
    for _ in $(seq 60); do grass_at 565 40 && break; sleep 0.5; done
    grass_at 565 40 || fail "the game window never showed its field"
    click "$1" "$2"
    for _ in $(seq 20); do grass_at 565 40 || return 0; sleep 0.25; done
    fail "verse box at $1,$2 laid out no tiles"
}
quit_game() {
    "$tools/close_window" "$game"
    wineserver -w
}

start_installed
lay_out_box 60 700 # verse box 1
"$tools/grab_screen" "$out/windows_game.png"

xdotool mousemove --window "$game" 343 708 click 3 # verse box 4
editor=$(find_window '^4번 데이타 설정창$' 20 | head -n 1) || fail "no editor"
sleep 1
xdotool mousemove --window "$editor" 766 22 click 1 # the lookup's query box
source "$here/../e2e/editor_steps.bash"
paste_text '요 3:16'
sleep 4 # the Bible is read on first use
xdotool key Return
sleep 1
"$tools/grab_screen" "$out/windows_editor.png"
xdotool mousemove --window "$editor" 355 431 # 선택하기
sleep 0.3
xdotool click 1
editor_shown() { xwininfo -id "$editor" 2>/dev/null | grep -q IsViewable; }
for _ in $(seq 40); do
    editor_shown || break
    sleep 0.25
done
editor_shown && fail "the editor is still open"

[ -f "$data/Kestrel.QVD" ] || fail "no Kestrel.QVD in the user's data folder"
line=$(sed -n 4p "$data/Kestrel.QVD")
[ "${line: -1}" = $'\r' ] || fail "row 4 does not end in CR LF"
verse=$(printf '%s' "${line%$'\r'}" | iconv -f CP949 -t UTF-8) || fail "row 4 is not code page 949"
case $verse in
"하나님이 세상을 이처럼 사랑하사"*";요한복음;3;16;") ;;
*) fail "row 4 is '$verse'" ;;
esac
[ ! -e "$program/Kestrel.lock" ] || fail "the installed copy keeps data in its program folder"

quit_game
game=
start_installed
lay_out_box 343 708 # verse box 4
"$tools/grab_screen" "$out/windows_restart.png"

# A verse set double-clicked while the game runs: Windows runs the command
# registered for its type, and the running copy takes the set into its
# editor. (Wine's own "start" did not find a file type registered for the
# user only, so the test runs the registered command as Windows would.)
cp "$data/Kestrel.QVD" "$work/우리 반.kvset"
command=$(reg_value 'HKCU\Software\Classes\Kestrel.VerseSet\shell\open\command')
exe=${command#\"}
exe=${exe%%\"*}
wine "$exe" "$(winepath -w "$work/우리 반.kvset")" >/dev/null 2>&1 &
editor=$(find_window '^1번 데이타 설정창$' 30 | head -n 1) ||
    fail "a double-clicked verse set did not open in the editor"
sleep 2
"$tools/grab_screen" "$out/windows_set.png"
"$tools/close_window" "$editor"
sleep 1
quit_game

# Installing again over the installed copy, as a newer version does, keeps
# the user's files.
before=$(cat "$data"/Kestrel.* | sha256sum)
wine "$setup" /S || fail "the install over the installed copy failed ($?)"
wineserver -w
[ -f "$program/kestrel.exe" ] || fail "no kestrel.exe after installing again"
[ "$(cat "$data"/Kestrel.* | sha256sum)" = "$before" ] || fail "installing again changed the user's files"

ls "$cache"/pictures/playfield-1024x768-*.png >/dev/null || fail "no pictures kept in $cache"
wine "$program/uninstall.exe" /S
wineserver -w
sleep 2 # the uninstaller runs on from a copy of itself
wineserver -w
[ ! -e "$program/kestrel.exe" ] || fail "the uninstaller left the program"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
[ ! -e "$cache" ] || fail "the uninstaller left the program's cache"
[ -f "$data/Kestrel.QVD" ] || fail "the uninstaller removed the user's verses"
[ -z "$(reg_value 'HKCU\Software\Classes\Kestrel.VerseSet')" ] || fail "the uninstaller left the verse set's file type"
echo "screenshots: $out/windows_game.png $out/windows_editor.png $out/windows_restart.png $out/windows_set.png"
echo "PASS"
