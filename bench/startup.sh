#!/usr/bin/env bash
# Start-up time and peak RSS of the game against bare Qt programs, runs
# alternating in one private 1920x1080 Xvfb. Times are from process start:
# the splash window mapped, the game window mapped; every program then runs a
# further second before its peak RSS is read.
# Usage: bench/startup.sh [runs]   (after ./test or ./run has built build/)
#        KESTREL=other/build/bin/kestrel bench/startup.sh   (another build of the game, same yardsticks)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target bench >/dev/null
bin=$build/bin
kestrel=${KESTREL:-$bin/kestrel} screen_size=1920x1080
source "$root/tests/e2e/x_session.bash"
source "$root/bench/median.bash"
copy_program "$kestrel" # its verses and kept pictures stay in a folder of the bench's own
# First starts empty a copy of their own, so that the other starts always find
# their pictures kept, as every start after the first does.
first_program=$work/program-first-start
cp -a "$program" "$first_program"
splash="642 483" design="1024 768" full="1920 1080"

# kestrel reads the pictures an earlier start rendered; kestrel_first_start,
# as after an install or update, has none; kestrel_fullscreen starts full
# screen. Each game start has settings of its own, so no factor carries over.
names=(kestrel kestrel_first_start kestrel_fullscreen bare_window bare_hangul_window bare_hangul_fullscreen
    bare_window_same_modules)
declare -A splash_ms game_ms rss
# Not timed: the starts that keep the pictures at factor 1 and full screen.
for warm_up in "" --fullscreen; do
    export XDG_CONFIG_HOME=$work/config-warm$warm_up XDG_DATA_HOME=$work/data-warm$warm_up
    rm -f "$program/Kestrel.lock"
    timeout 30 "$bin/launch_timer" $splash $([ -n "$warm_up" ] && echo "$full" || echo "$design") -- "$program/kestrel" $warm_up >/dev/null 2>&1 ||
        fail "the start before the timed ones: not every window was mapped"
done
for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do
        export XDG_CONFIG_HOME=$work/config-$i-$name XDG_DATA_HOME=$work/data-$i-$name
        # The game is ended by a signal, which leaves its lock: a start after
        # a closed game finds none.
        rm -f "$program/Kestrel.lock" "$first_program/Kestrel.lock"
        case $name in
        kestrel) sizes=($splash $design) command=("$program/kestrel") ;;
        kestrel_first_start) rm -rf "$first_program/cache"; sizes=($splash $design) command=("$first_program/kestrel") ;;
        kestrel_fullscreen) sizes=($splash $full) command=("$program/kestrel" --fullscreen) ;;
        bare_hangul_fullscreen) sizes=($full) command=("$bin/bare_hangul_window" --fullscreen) ;;
        *) sizes=($design) command=("$bin/$name") ;;
        esac
        read -r -a line < <(timeout 30 "$bin/launch_timer" "${sizes[@]}" -- "${command[@]}" 2>/dev/null) ||
            fail "$name: not every window was mapped"
        if ((${#line[@]} == 3)); then
            splash_ms[$name]+="${line[0]} "
            game_ms[$name]+="$(awk -v s="${line[0]}" -v g="${line[1]}" 'BEGIN {print g - s}') "
        else
            splash_ms[$name]+="${line[0]} "
        fi
        rss[$name]+="${line[-1]} "
    done
done

med() { local -n values=$1; median <<<"${values[$2]:-}"; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
printf '%-26s %16s %22s %14s\n' program "first window ms" "splash → game ms" "peak RSS MiB"
for name in "${names[@]}"; do
    printf '%-26s %16s %22s %14s\n' "$name" "$(med splash_ms "$name")" "$(med game_ms "$name")" "$(mib "$(med rss "$name")")"
done
echo
echo "medians of $runs runs; goals in brackets"
echo "splash mapped, over the bare window mapped (≤ 1.05): $(ratio "$(med splash_ms kestrel)" "$(med splash_ms bare_window)")"
echo "  (the bare window linking the game's Qt modules, over the bare window: $(ratio "$(med splash_ms bare_window_same_modules)" "$(med splash_ms bare_window)"))"
echo "splash → game window, kept pictures (≤ 110 ms): $(med game_ms kestrel) ms"
echo "splash → game window, first start (≤ 110 ms): $(med game_ms kestrel_first_start) ms"
echo "peak RSS at factor 1, over the bare Hangul window (≤ 1.4): $(ratio "$(med rss kestrel)" "$(med rss bare_hangul_window)")"
echo "peak RSS full screen, over the bare Hangul window full screen (≤ 1.4): $(ratio "$(med rss kestrel_fullscreen)" "$(med rss bare_hangul_fullscreen)")"
