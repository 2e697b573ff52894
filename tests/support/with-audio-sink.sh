#!/usr/bin/env bash
# Runs a test with a virtual sound card: a private PulseAudio server whose one
# output is a null sink (it plays into nothing, at real speed). The server
# lives in a scratch folder, is a child of this script, and is stopped and
# waited for when the test ends; the folder is removed.
set -uo pipefail

scratch="$(mktemp -d)"
export XDG_RUNTIME_DIR="$scratch" HOME="$scratch"
export PULSE_SERVER="unix:$scratch/pulse/native"
mkdir -p "$scratch/pulse"
unset DISPLAY

server="" test=""
cleanup() {
  [ -n "$test" ] && kill "$test" 2>/dev/null && wait "$test" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 143" TERM INT HUP

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=error \
  -L "module-null-sink sink_name=test_output" \
  -L "module-native-protocol-unix socket=$scratch/pulse/native auth-anonymous=1" >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
pactl info >/dev/null 2>&1 || { echo "with-audio-sink: pulseaudio did not start" >&2; exit 1; }

# In the background, so that a signal to this script stops the test as well.
"$@" &
test=$!
wait "$test"
status=$?
test=""
exit "$status"
