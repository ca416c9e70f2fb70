#!/usr/bin/env bash
# Starts the built program in a real X server: the splash shows, then the game
# window with a 1024x768 client area, and the splash is gone; closing the game
# window ends the program. It runs from a copy of the program folder whose
# selection file is binary junk: the program still starts, and writes nothing.
# Usage: startup.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"

# Every window created, mapped and destroyed on the screen, as it happens.
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
pids+=($!)
sleep 0.3

copy_program "$kestrel"
head -c 300000 /dev/urandom >"$program/Kestrel.QVD"
printf '\0\377;\r\n' >>"$program/Kestrel.QVD"
# The folder as listed, without the rendered pictures a copy holding its
# verses keeps beside itself.
listing() { ls -l --time-style=full-iso "$program" | grep -v -e ' cache$' -e '^total '; sha256sum "$program/Kestrel.QVD"; }
before=$(listing)

launch_game "$work/kestrel.log" "$program/kestrel"
sleep 0.5
kill -0 "$kestrel_pid" || fail "the program ended"

read -r width height < <(xwininfo -id "$game" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
[ "$width" = 1024 ] && [ "$height" = 768 ] || fail "game window is ${width}x${height}"

# xev prints one event per paragraph; "window 0x..." names the window it is about.
events() { awk -v RS= -v kind="$1" '$1 == kind { gsub(/\n/, " "); print }' "$work/events"; }
splash=$(events CreateNotify | grep 'width 642, height 483' | grep -o 'parent [^,]*, window [^,]*' | awk '{print $4}' | head -n 1)
[ -n "$splash" ] || fail "no splash window was created"
events MapNotify | grep -q "window $splash," || fail "the splash was never shown"
events DestroyNotify | grep -q "window $splash\b" || fail "the splash is still there"
[ "$(xdotool search --onlyvisible --name '^Kestrel$' | wc -l)" = 1 ] || fail "more than one game window"

"$(dirname "$kestrel")/../tools/grab_screen" "$out/startup.png" || fail "no screenshot"
echo "screenshot: $out/startup.png"

# The title bar's close button ends the program.
"$(dirname "$kestrel")/../tools/close_window" "$game"
for _ in $(seq 50); do kill -0 "$kestrel_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$kestrel_pid" 2>/dev/null && fail "the program did not end when its window closed"
wait "$kestrel_pid" || fail "the program ended with status $?"
# Only the lock file of the running copy came and went, and the pictures it kept.
[ "$before" = "$(listing)" ] || fail "the program folder changed"
ls "$program"/cache/pictures/playfield-*.png >/dev/null || fail "no pictures kept beside the program"

[ -s "$work/kestrel.log" ] && { echo "program output:"; cat "$work/kestrel.log"; }

# --help lists the options in Korean and ends, with no display needed and no window.
help=$(DISPLAY= timeout 10 "$program/kestrel" --help) || fail "--help ended with status $?"
for option in --fullscreen "--scale F" 사용법; do
    grep -q -- "$option" <<<"$help" || fail "--help does not name $option: $help"
done
# An unknown option is told the same way, with the options, and nothing starts.
status=0
told=$(DISPLAY= timeout 10 "$program/kestrel" --bogus 2>&1) || status=$?
[ "$status" = 2 ] || fail "--bogus ended with status $status: $told"
grep -q "bogus" <<<"$told" && grep -q -- "--fullscreen" <<<"$told" || fail "--bogus was not told: $told"

# A program folder without the game's library says so, and ends once told.
broken=$work/without-game
mkdir "$broken"
cp "$program/kestrel" "$broken/"
"$broken/kestrel" >"$work/without-game.log" 2>&1 &
broken_pid=$!
pids+=($broken_pid)
message=$(find_window '^Kestrel$' 10 | head -n 1) || fail "no message without the game's library: $(cat "$work/without-game.log")"
grep -q libkestrel_game.so "$work/without-game.log" || fail "the missing library was not named: $(cat "$work/without-game.log")"
xdotool windowfocus --sync "$message" key Return
status=0
timeout 10 tail --pid="$broken_pid" -f /dev/null || fail "the start without the game's library did not end once told"
wait "$broken_pid" || status=$?
[ "$status" = 1 ] || fail "the start without the game's library ended with status $status"
echo "PASS"
