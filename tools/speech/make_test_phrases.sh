#!/usr/bin/env bash
# Regenerates the two spoken phrases of the speech service test
# (tests/services/fixtures/phrase-*.wav): espeak-ng's US voice at 160 words a
# minute, 16 kHz mono 16-bit, with 0.2 s of silence before and 1.5 s after.
set -euo pipefail
out="$(cd "$(dirname "$0")/../.." && pwd)/tests/services/fixtures"
raw=$(mktemp --suffix=.wav)
trap 'rm -f "$raw"' EXIT
make_phrase() {
  espeak-ng -v en-us -s 160 -w "$raw" "$2"
  sox -q "$raw" -r 16000 -c 1 -b 16 -e signed-integer "$out/$1" pad 0.2 1.5
}
make_phrase phrase-square-root.wav "what is the square root of sixty four"
make_phrase phrase-sphere-volume.wav "how do i find the volume of a sphere"
