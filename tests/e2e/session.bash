# Sourced by the end-to-end tests: a fresh HOME and XDG_RUNTIME_DIR under
# $work, background processes ($pids) ended on exit, and copy_program.

work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# find_window NAME SECONDS: the ids of the visible windows whose name matches
# NAME, once there is one; fails after SECONDS. It asks again and again rather
# than with xdotool's --sync, which ends on BadWindow when another window goes
# away while it looks (Wine's windows come and go).
find_window() {
    local ids
    for _ in $(seq $(($2 * 4))); do
        ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) && [ -n "$ids" ] && {
            echo "$ids"
            return 0
        }
        sleep 0.25
    done
    return 1
}

# launch_game LOG COMMAND...: starts COMMAND (the game) in the background,
# its output added to LOG, and sets $kestrel_pid to it and $game to its
# window. A start the X server refuses (a busy machine's Xvfb now and then
# does, to a bare Qt window too) is made once more, and the test's log says
# so; any other start without a window fails, with what the program printed.
launch_game() {
    local log=$1 try start
    shift
    touch "$log"
    for try in 1 2; do
        start=$(($(stat -c %s "$log") + 1))
        "$@" >>"$log" 2>&1 &
        kestrel_pid=$!
        pids+=($kestrel_pid)
        game=$(find_window '^Kestrel$' 20 | head -n 1) && return 0
        if [ "$try" = 1 ] && ! kill -0 "$kestrel_pid" 2>/dev/null &&
            tail -c +"$start" "$log" | grep -q 'could not connect to display'; then
            echo "the X server refused the program's connection; starting it once more"
            sleep 1
            continue
        fi
        tail -c +"$start" "$log" | grep -v 'No audio device detected' | tail -n 20
        fail "no game window"
    done
}

# copy_program <kestrel>: a program folder of the test's own, $program, so that
# nothing the program writes reaches the folder a user runs. The executable is
# copied (it finds its folder through its own path), the default data files
# come from the sources, and the sounds, fonts, how-to page with its picture
# and Bible text and the game's and sound libraries, only ever read, are links
# to the built ones.
copy_program() {
    local built sources file
    built=$(cd "$(dirname "$1")" && pwd)
    sources=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    program=$work/program
    mkdir -p "$program"
    cp "$1" "$program/kestrel"
    cp "$sources"/assets/data/{Kestrel,Bible}.QVD "$program/"
    for file in "$built"/*.{wav,WAV,ttf,tsv,so} "$built"/howto*; do
        if [ -e "$file" ]; then ln -s "$file" "$program/"; fi
    done
}
