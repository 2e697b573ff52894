#!/usr/bin/env bash
# Speaks the benchmark questions with espeak-ng in two voices at two speeds and
# converts each recording with sox to 16 kHz mono 16-bit WAV, the format the
# recogniser listens to. Writes OUT_DIR/manifest.tsv: file, voice, speed, text.
#
# Usage: bench/speech/synthesise.sh OUT_DIR [QUESTIONS_FILE]
set -euo pipefail
out=${1:?usage: synthesise.sh OUT_DIR [QUESTIONS_FILE]}
questions=${2:-"$(dirname "$0")/questions.txt"}
voices=(en-us en-gb+f3)   # US male, British female
speeds=(150 175)          # words a minute; 175 is espeak-ng's normal pace

mkdir -p "$out"
manifest="$out/manifest.tsv"
: >"$manifest"
raw=$(mktemp --suffix=.wav)
trap 'rm -f "$raw"' EXIT
n=0
while IFS= read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  n=$((n + 1))
  for voice in "${voices[@]}"; do
    for speed in "${speeds[@]}"; do
      file=$(printf 'q%02d-%s-%s.wav' "$n" "${voice//+/-}" "$speed")
      espeak-ng -v "$voice" -s "$speed" -w "$raw" "$line"
      sox -q "$raw" -r 16000 -c 1 -b 16 -e signed-integer "$out/$file"
      printf '%s\t%s\t%s\t%s\n' "$file" "$voice" "$speed" "$line" >>"$manifest"
    done
  done
done <"$questions"
echo "synthesised $n questions, $(wc -l <"$manifest") recordings, into $out"
