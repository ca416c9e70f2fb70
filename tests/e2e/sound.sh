#!/usr/bin/env bash
# Plays "right.wav" through the game's sound layer into a private PulseAudio
# server whose only sink writes to a pipe, and checks that what comes out is
# the whole sound: as long above the noise floor as the file itself.
# Usage: sound.sh <kestrel> <output folder>
set -euo pipefail
program=$(dirname "$1")
tools=$program/../tools

source "$(dirname "$0")/session.bash"

pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$work/pulse.log"; fail "PulseAudio did not start"; }
mkfifo "$work/sink"
pactl load-module module-pipe-sink file="$work/sink" sink_name=capture format=s16le rate=44100 channels=1 >/dev/null
pactl set-default-sink capture

cat "$work/sink" >"$work/captured.raw" &
pids+=($!)
QT_QPA_PLATFORM=offscreen timeout 20 "$tools/play_sound" "$program" '\right.wav' || fail "the sound was not played"

# Seconds of 16-bit mono samples above the noise floor (file, bytes to skip).
loud_seconds() { od -An -v -t d2 -w2 -j "$2" "$1" | awk '$1 > 300 || $1 < -300 { n++ } END { printf "%.3f\n", n / 44100 }'; }
heard=$(loud_seconds "$work/captured.raw" 0)
expected=$(loud_seconds "$program/right.wav" 44)
echo "heard ${heard} s of sound, the file holds ${expected} s"
awk -v h="$heard" -v e="$expected" 'BEGIN { exit !(e > 0 && h >= 0.9 * e && h <= 1.1 * e) }' ||
    fail "what was heard is not the whole sound"
echo "PASS"
