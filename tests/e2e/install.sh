#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks the layout, the
# desktop entry and the AppStream metainfo. Then an ordinary user (nobody), who
# cannot write to the installed program folder, starts the launcher through a
# symbolic link from another folder: both data files are copied to that user's
# data folder, a verse chosen in the editor is saved there, a second start
# keeps it, and nothing under the prefix changes.
# Usage: install.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
source "$here/editor_steps.bash"
build=$(cd "$(dirname "$kestrel")/.." && pwd)
defaults=$here/../../assets/data
export LANG=C.UTF-8
id=org.kestrel.Kestrel

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install failed"; }
program=$prefix/lib/kestrel

expected="applous.WAV Bible.QVD box.wav clock2.wav howto.html howto_field.png kestrel Kestrel.QVD krv1961-books.tsv krv1961.tsv
NanumGothic.ttf NanumGothicExtraBold.ttf libkestrel_game.so libkestrel_sound.so right.wav start.wav timeout.wav timer.wav whik.wav"
[ "$(ls "$program" | sort)" = "$(echo $expected | tr ' ' '\n' | sort)" ] || {
    ls "$program"
    fail "the program folder does not hold exactly the program, its game and sound libraries, sounds, fonts, how-to page, data and Bible text"
}
[ -x "$program/kestrel" ] || fail "the installed program is not executable"
for name in Kestrel.QVD Bible.QVD; do
    cmp -s "$defaults/$name" "$program/$name" || fail "$name is not the default from the sources"
done
(cd "$program" && sha256sum --quiet -c "$here/../../assets/bible/SHA256SUMS") || fail "the installed Bible text is not the original"
[ -x "$prefix/bin/kestrel" ] || fail "no launcher in bin"

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop entry rejected"
# entry KEY [GROUP]: a key's value in the main group or in the given one.
entry() { sed -n "/^\[${2:-Desktop Entry}\]/,/^\[/ s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Kestrel ] || fail "desktop entry name is '$(entry Name)'"
[ "$(entry Categories)" = "Game;Education;" ] || fail "desktop entry categories are '$(entry Categories)'"
[ "$(entry Icon)" = "$id" ] || fail "desktop entry icon is '$(entry Icon)'"
[ "$(entry Exec)" = "kestrel %f" ] || fail "desktop entry runs '$(entry Exec)'"
# A double-clicked verse set opens in Kestrel: the entry takes the type the MIME file gives *.kvset.
mime=$prefix/share/mime/packages/$id.xml
[ "$(entry MimeType)" = "application/x-kestrel-verse-set;" ] || fail "desktop entry opens '$(entry MimeType)'"
grep -q '<mime-type type="application/x-kestrel-verse-set">' "$mime" && grep -q '<glob pattern="\*.kvset"/>' "$mime" ||
    fail "no MIME type for *.kvset"
[ -n "$(entry Comment)" ] && [ -n "$(entry 'Comment\[ko\]')" ] || fail "desktop entry lacks an English or a Korean comment"
[ "$(entry Actions)" = "fullscreen;" ] || fail "desktop entry actions are '$(entry Actions)'"
[ "$(entry Exec 'Desktop Action fullscreen')" = "kestrel --fullscreen" ] || fail "the full-screen action runs '$(entry Exec 'Desktop Action fullscreen')'"
[ "$(entry 'Name\[ko\]' 'Desktop Action fullscreen')" = "큰 화면으로 시작" ] || fail "the full-screen action is called '$(entry 'Name\[ko\]' 'Desktop Action fullscreen')'"
icon=$(file -b "$prefix/share/icons/hicolor/48x48/apps/$id.png")
[[ $icon == "PNG image data, 48 x 48,"* ]] || fail "the 48 px icon is: $icon"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstream-util validate-relax --nonet "$metainfo" || fail "metainfo rejected"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo has another id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch the desktop entry"
gzip -t "$prefix/share/man/man6/kestrel.6.gz" || fail "manual page is not a valid gzip file"
for notice in "$metainfo" "$prefix/share/doc/kestrel/copyright"; do
    grep -q '성경전서 개역한글판' "$notice" && grep -q '대한성서공회' "$notice" || fail "$notice does not name the Bible text's source"
done

# The user: nobody, with a home and a runtime folder of its own. It can pass
# through $work but write nothing under the prefix.
user=65534
chmod o+x "$work"
chmod -R a-w "$prefix"
user_home=$work/user
mkdir -p "$user_home/runtime" "$work/links"
chmod 700 "$user_home/runtime"
chown -R "$user:$user" "$user_home"
as_user=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$user_home" XDG_RUNTIME_DIR="$user_home/runtime"
    setpriv --reuid="$user" --regid="$user" --clear-groups)
"${as_user[@]}" touch "$program/probe" 2>/dev/null && fail "the user can write to the program folder, the test proves nothing"
"${as_user[@]}" touch "$user_home/probe" || fail "the user cannot write to its own home"
rm -f "$user_home/probe"
data=$user_home/.local/share/QVD/Kestrel

snapshot() {
    (cd "$prefix" && find . -printf '%M %u %s %T@ %p %l\n' | sort && find . -type f -exec sha256sum {} + | sort -k 2)
}
before=$(snapshot)

start() { # start <launcher>: runs it from / as the user, sets kestrel_pid and game
    (cd / && exec "${as_user[@]}" "$1") >>"$work/kestrel.log" 2>&1 &
    kestrel_pid=$!
    pids+=($kestrel_pid)
    game=$(find_window '^Kestrel$' 20 | head -n 1) || {
        cat "$work/kestrel.log"
        fail "no game window from $1"
    }
    sleep 0.5
    kill -0 "$kestrel_pid" || fail "the program ended"
}
stop() {
    "$build/tools/close_window" "$game"
    for _ in $(seq 50); do kill -0 "$kestrel_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$kestrel_pid" 2>/dev/null && fail "the program did not end when its window closed"
    wait "$kestrel_pid" || fail "the program ended with status $?"
}

ln -s "$prefix/bin/kestrel" "$work/links/kestrel"
start "$work/links/kestrel"
# The launcher execs the installed program itself, as the user.
[ "$(readlink "/proc/$kestrel_pid/exe")" = "$program/kestrel" ] || fail "the running program is $(readlink "/proc/$kestrel_pid/exe")"
[ "$(stat -c %u "/proc/$kestrel_pid")" = "$user" ] || fail "the program does not run as the user"
for name in Kestrel.QVD Bible.QVD; do
    cmp -s "$program/$name" "$data/$name" || fail "$name was not copied to the user's data folder on first start"
done

# Editor on verse box 4: a new verse, added to the library and chosen for the box.
xdotool mousemove --window "$game" 343 708 click 3
editor=$(find_window '^4번 데이타 설정창$' 10 | head -n 1) || fail "no editor"
type_genesis_1_1 "$editor"
xdotool mousemove --window "$editor" 52 432 click 1  # 추가
xdotool mousemove --window "$editor" 356 432 click 1 # 선택하기
for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name '데이타 설정창' 2>/dev/null || true)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '데이타 설정창' 2>/dev/null || true)" ] || fail "the editor did not close"
"$build/tools/grab_screen" "$out/install.png" || fail "no screenshot"

record=$(printf '%s' '태초에 하나님이 천지를 창조하시니라;창세기;1;1;' | iconv -f UTF-8 -t CP949; printf '\r')
[ "$(sed -n 4p "$data/Kestrel.QVD")" = "$record" ] || { sed -n 4p "$data/Kestrel.QVD" | iconv -f CP949 -t UTF-8 || true; fail "the chosen verse is not row 3 of the user's Kestrel.QVD"; }
[ "$(tail -n 1 "$data/Bible.QVD")" = "$record" ] || fail "the added verse does not end the user's Bible.QVD"
[ "$(stat -c %u "$data/Kestrel.QVD")" = "$user" ] || fail "the user's Kestrel.QVD belongs to someone else"
stop
saved=$(sha256sum "$data/Kestrel.QVD" "$data/Bible.QVD")

# A second start, straight from bin: the user's files are kept, not seeded again.
start "$prefix/bin/kestrel"
stop
[ "$(sha256sum "$data/Kestrel.QVD" "$data/Bible.QVD")" = "$saved" ] || fail "a second start changed the user's data files"

[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot) || true; fail "the installed files changed"; }
[ -s "$work/kestrel.log" ] && { echo "program output:"; cat "$work/kestrel.log"; }
echo "screenshot: $out/install.png"
echo "PASS"
