#!/usr/bin/env bash
# The game full screen against the design size, in one private 1920x1080 Xvfb:
# start-up time to the game window mapped, alternating runs, and the CPU time
# of the program (and of the X server) while a game plays for S seconds.
# Usage: bench/fullscreen.sh [runs] [seconds] [games]   (after ./test or ./run has built build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11} seconds=${2:-20} games=${3:-3}
((seconds <= 50)) || { echo "a game lasts 60 s: at most 50 seconds"; exit 2; }
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target bench >/dev/null
bin=$build/bin tools=$build/tools
screen_size=1920x1080 source "$root/tests/e2e/x_session.bash"
source "$root/bench/median.bash"
xvfb=${pids[0]}
export XDG_CONFIG_HOME=$HOME/.config # emptied before each run: no saved scale carries over

declare -A size=([design]="1024 768" [fullscreen]="1920 1080") option=([design]="" [fullscreen]=--fullscreen)
declare -A start cpu xcpu

for ((i = 0; i < runs; i++)); do
    for mode in design fullscreen; do
        rm -rf "$XDG_CONFIG_HOME"
        # launch_timer waits for a window created at that size: bounded, in case none is.
        ms=$(timeout 30 "$bin/launch_timer" ${size[$mode]} "$bin/kestrel" ${option[$mode]} 2>/dev/null) ||
            fail "$mode: no ${size[$mode]/ /x} window was mapped"
        start[$mode]+="${ms% *} "
    done
done

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; } # utime + stime
hz=$(getconf CLK_TCK)
# play MODE: starts a game (verse box 1, Return) and adds the CPU seconds used over $seconds.
play() {
    rm -rf "$XDG_CONFIG_HOME"
    "$bin/kestrel" ${option[$1]} >/dev/null 2>&1 &
    local pid=$!
    pids+=($pid)
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kestrel$' | head -n 1) || fail "no game window"
    sleep 1
    xdotool windowfocus --sync "$window"
    xdotool key 1 && sleep 0.3 && xdotool key Return && sleep 0.5
    "$tools/grab_screen" "$work/a.png" && sleep 0.5 && "$tools/grab_screen" "$work/b.png"
    cmp -s "$work/a.png" "$work/b.png" && fail "$1: the game did not start"
    local before xbefore
    before=$(cpu_ticks "$pid") xbefore=$(cpu_ticks "$xvfb")
    sleep "$seconds"
    cpu[$1]+="$((($(cpu_ticks "$pid") - before) * 1000 / hz)) "
    xcpu[$1]+="$((($(cpu_ticks "$xvfb") - xbefore) * 1000 / hz)) "
    kill "$pid" && wait "$pid" 2>/dev/null || true
}
for ((i = 0; i < games; i++)); do
    play design
    play fullscreen
done

printf '%-12s %10s %22s %22s\n' "" "start ms" "game CPU ms in ${seconds} s" "Xvfb CPU ms in ${seconds} s"
for mode in design fullscreen; do
    printf '%-12s %10s %22s %22s\n' "$mode" "$(median <<<"${start[$mode]}")" \
        "$(median <<<"${cpu[$mode]}")" "$(median <<<"${xcpu[$mode]}")"
done
echo "runs: start ${runs} each, games ${games} each; every game's CPU ms: design ${cpu[design]}| fullscreen ${cpu[fullscreen]}"
ratio() { awk -v f="$(median <<<"$2")" -v d="$(median <<<"$1")" 'BEGIN {printf "%.2f", f / d}'; }
echo "start-up fullscreen/design: $(ratio "${start[design]}" "${start[fullscreen]}") (target <= 1.2)"
echo "game CPU fullscreen/design: $(ratio "${cpu[design]}" "${cpu[fullscreen]}") (target <= 1.5)"
echo "Xvfb CPU fullscreen/design: $(ratio "${xcpu[design]}" "${xcpu[fullscreen]}")"
