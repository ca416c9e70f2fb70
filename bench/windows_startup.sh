#!/usr/bin/env bash
# Start-up time (process start to a 1024x768 window mapped) and peak RSS of the
# Windows build under Wine against a bare Qt window built the same way, in one
# private Xvfb and Wine prefix, runs alternating.
# Usage: bench/windows_startup.sh [runs]   (after tools/windows/build and ./test)
#        KESTREL_EXE=other/kestrel.exe bench/windows_startup.sh   (another build's game in the same folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11}
qt=${KESTREL_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrel/qt-6.4.2-mingw}
source "$root/tests/e2e/x_session.bash"
source "$root/bench/median.bash"

# The programs in one copy of the shipped folder, so they load the same DLLs.
program=$work/program
cp -r "$root/build-windows/program" "$program"
[ -z "${KESTREL_EXE:-}" ] || cp "$KESTREL_EXE" "$program/kestrel.exe"
# The bare window twice: as the yardstick, and skipping Qt's graphics adapter
# probe as the game does, to show what the game itself adds.
bare() {
    x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -w -mwindows "$root/bench/bare_window.cpp" "$@" \
        -I"$root" -I"$qt/include" -I"$qt/include/QtCore" -I"$qt/include/QtGui" -I"$qt/include/QtWidgets" \
        -L"$qt/lib" -lQt6EntryPoint -lQt6Widgets -lQt6Gui -lQt6Core -lshell32
}
bare -o "$program/bare_window.exe"
bare -DBARE_WITHOUT_GPU_PROBE "$root/platform/gpu_probe_windows.cpp" -o "$program/bare_without_gpu_probe.exe"
export WINEPREFIX=$work/wine WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1
wineserver -p || true # one server for every run, as on a desktop where Windows is already up

# Wine makes its windows at one size and then sizes them, so the start is
# timed by looking for the mapped 1024x768 window every 20 ms; the peak RSS is
# the Windows process's own, one second later.
launch() {
    local start pid id geometry
    start=$(date +%s%N)
    wine "$1" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 3000); do
        for id in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
            # A window may go while it is looked at.
            geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
            eval "$geometry"
            if [ "${WIDTH}x${HEIGHT}" = 1024x768 ]; then
                echo "$((($(date +%s%N) - start) / 1000000))"
                sleep 1
                awk '/^VmHWM/ {print $2}' "/proc/$pid/status"
                kill "$pid"
                wait "$pid" 2>/dev/null || true
                wineserver -w
                return 0
            fi
        done
        sleep 0.02
    done
    return 1
}

programs=(kestrel bare_window bare_without_gpu_probe)
declare -A times rss
for ((i = 0; i < runs; i++)); do
    for name in "${programs[@]}"; do
        { read -r ms && read -r kib; } < <(launch "$program/$name.exe") || fail "no 1024x768 window from $name"
        times[$name]+="$ms "
        rss[$name]+="$kib "
        # Each start is a first start: the previous copy's verses and lock go.
        rm -f "$program/Kestrel.lock" "$program/Kestrel.records"
    done
done
wineserver -k

printf '%-24s %12s %14s\n' program "start ms" "peak RSS MiB"
for name in "${programs[@]}"; do
    printf '%-24s %12s %14s\n' "$name" "$(median <<<"${times[$name]}")" \
        "$(median <<<"${rss[$name]}" | awk '{printf "%.1f", $1 / 1024}')"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
for yardstick in bare_window bare_without_gpu_probe; do
    echo "kestrel over $yardstick: start $(ratio "$(median <<<"${times[kestrel]}")" "$(median <<<"${times[$yardstick]}")")," \
        "peak RSS $(ratio "$(median <<<"${rss[kestrel]}")" "$(median <<<"${rss[$yardstick]}")")"
done
