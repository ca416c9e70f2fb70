#!/usr/bin/env bash
# The running game's cost against a bare Qt program, in a private Xvfb.
# Usage: bench/game_cpu.sh [seconds]   (after ./test or ./run has built build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target bench >/dev/null
bin=$build/bin
source "$root/tests/e2e/x_session.bash"

"$bin/game_ticks" ticks 1
"$bin/game_ticks" ticks 2
"$bin/game_ticks" ticks 3
"$bin/game_ticks" games
"$bin/game_ticks" run "$seconds" &
game=$!
"$bin/bare_mover" "$seconds" &
bare=$!
wait "$game" "$bare"
"$bin/game_ticks" idle 10
