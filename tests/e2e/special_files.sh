#!/usr/bin/env bash
# Data files that are not regular files: a named pipe nobody writes to (an
# open blocks for ever) and a link to /dev/zero (a read never ends). The
# program starts as with unreadable files, its editor opens, and neither is
# touched.
# Usage: special_files.sh <kestrel> <output folder for the screenshot>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"

copy_program "$kestrel"
for arrangement in "Kestrel.QVD Bible.QVD" "Bible.QVD Kestrel.QVD"; do
    read -r pipe endless <<<"$arrangement"
    rm -f "$program/$pipe" "$program/$endless"
    mkfifo "$program/$pipe"
    ln -s /dev/zero "$program/$endless"
    start_game
    xdotool mousemove --window "$game" 343 708 click 3 # verse box 4
    editor=$(find_window '^4번 데이타 설정창$' 10 | head -n 1) ||
        fail "no editor with $pipe a pipe and $endless a link to /dev/zero"
    "$tools/grab_screen" "$out/special_files.png"
    kill "${pids[-1]}"
    wait "${pids[-1]}" 2>/dev/null || true
    [ -p "$program/$pipe" ] || fail "$pipe is no longer the pipe"
    [ "$(readlink "$program/$endless")" = /dev/zero ] || fail "$endless is no longer the link"
done
echo "screenshot: $out/special_files.png"
echo "PASS"
