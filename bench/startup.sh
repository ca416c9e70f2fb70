#!/usr/bin/env bash
# Start-up time (process start to the game window mapped) and peak RSS of the
# game against bare Qt programs, alternating runs in one private Xvfb.
# Usage: bench/startup.sh [runs]   (after ./test or ./run has built build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target bench >/dev/null
bin=$build/bin
source "$root/tests/e2e/x_session.bash"
source "$root/bench/median.bash"

# kestrel reads the pictures an earlier start rendered; kestrel_first_start,
# as after an install or update, has none.
names=(kestrel kestrel_first_start bare_window bare_window_same_modules)
declare -A times rss
for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do
        command=("$bin/$name")
        if [ "$name" = kestrel_first_start ]; then
            # build/bin holds its verses, so it keeps its pictures beside itself too.
            rm -rf "$bin/cache"
            command=(env XDG_CACHE_HOME="$(mktemp -d -p "$work")" "$bin/kestrel")
        fi
        read -r ms kib < <("$bin/launch_timer" 1024 768 "${command[@]}")
        times[$name]+="$ms "
        rss[$name]+="$kib "
    done
done

printf '%-26s %12s %14s\n' program "start ms" "peak RSS MiB"
for name in "${names[@]}"; do
    printf '%-26s %12s %14s\n' "$name" "$(median <<<"${times[$name]}")" \
        "$(median <<<"${rss[$name]}" | awk '{printf "%.1f", $1 / 1024}')"
done
k=$(median <<<"${times[kestrel]}") b=$(median <<<"${times[bare_window]}")
echo "kestrel minus the 100 ms splash tick, over bare: $(awk -v k="$k" -v b="$b" 'BEGIN {printf "%.2f", (k - 100) / b}')"
kr=$(median <<<"${rss[kestrel]}") br=$(median <<<"${rss[bare_window_same_modules]}")
echo "kestrel peak RSS over bare with the same modules: $(awk -v k="$kr" -v b="$br" 'BEGIN {printf "%.2f", k / b}')"
