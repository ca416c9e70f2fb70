#!/usr/bin/env bash
# The start of a game, on an idle machine and with both cores kept busy: from
# the start key to the target's first two moves, one fresh process per start,
# then the suspects (first sound, records write, first pictures) one by one.
# Usage: bench/start_stall.sh [runs]   (after ./test or ./run has built build/)
# KEEP_DIR=folder keeps every run's line there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-30}
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target bench >/dev/null
bin=$build/bin
source "$root/tests/e2e/x_session.bash"

# A private sound server whose only sink plays into nothing.
pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$work/pulse.log"; fail "PulseAudio did not start"; }
pactl load-module module-null-sink sink_name=silent >/dev/null
pactl set-default-sink silent

# stats: numbers on stdin, one a line; prints median, 90th percentile (nearest rank) and worst.
stats() {
    sort -n | awk '{a[NR] = $1} END {
        p = int(0.9 * NR); if (p < 0.9 * NR) p++
        printf "%9.1f %9.1f %9.1f", (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2, a[p], a[NR]
    }'
}
report() { # report FILE COLUMN-NAMES...
    local file=$1 column=1 name
    shift
    printf '%-16s %9s %9s %9s\n' "ms" median p90 worst
    for name in "$@"; do
        printf '%-16s %s\n' "$name" "$(cut -d' ' -f$column "$file" | stats)"
        column=$((column + 1))
    done
}

measure() { # measure LABEL
    local label=$1 i
    mkdir -p "$work/$label"
    echo "== $label: load average $(cut -d' ' -f1-3 /proc/loadavg), $runs starts, each in a fresh process"
    local failed=0 mode
    for ((i = 0; i < runs; i++)); do
        for mode in game parts; do
            timeout 30 "$bin/start_stall" $mode "$work/$label" 2>>"$work/$label.log" >>"$work/$label.$mode" || {
                echo "$mode run $i failed (status $?)"
                failed=$((failed + 1))
            }
        done
    done
    ((failed < runs)) || fail "most runs failed: $(tail -n 5 "$work/$label.log")"
    report "$work/$label.game" "start handled" "target shown" "first move" "second move" "longest gap" \
        "longest event"
    echo "longest events over 30 ms, by receiver/event type:"
    awk '$6 > 30 {print "  " $7}' "$work/$label.game" | sort | uniq -c | sort -rn | head -n 5
    report "$work/$label.parts" "box sound" "events after it" "start sound" "records save" "shoot_button" \
        "target" "archer0" "archer1" "arrow"
}

measure idle
# Two endless writers of "y", one per core: what a build or a second program does to us.
yes >/dev/null &
pids+=($!)
yes >/dev/null &
pids+=($!)
measure busy
kill "${pids[-1]}" "${pids[-2]}"
# A writer that keeps the disk busy, syncing every 64 MB: what a build or a copy does to a save.
while :; do dd if=/dev/zero of="$work/disk_load" bs=1M count=64 conv=fdatasync status=none; done &
pids+=($!)
measure disk
[ -z "${KEEP_DIR:-}" ] || cp "$work"/*.game "$work"/*.parts "$KEEP_DIR/"
