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

# copy_program <kestrel>: a program folder of the test's own, $program, so that
# nothing the program writes reaches the folder a user runs. The executable is
# copied (it finds its folder through its own path), the default data files
# come from the sources, and the sounds, fonts, how-to page with its picture
# and Bible text, only ever read, are links to the built ones.
copy_program() {
    local built sources file
    built=$(cd "$(dirname "$1")" && pwd)
    sources=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    program=$work/program
    mkdir -p "$program"
    cp "$1" "$program/kestrel"
    cp "$sources"/assets/data/{Kestrel,Bible}.QVD "$program/"
    for file in "$built"/*.{wav,WAV,ttf,tsv} "$built"/howto*; do
        if [ -e "$file" ]; then ln -s "$file" "$program/"; fi
    done
}
