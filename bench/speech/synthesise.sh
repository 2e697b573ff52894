#!/usr/bin/env bash
# Speaks the benchmark questions with two synthesisers in several voices, each
# recording once clean and once with light pink noise mixed in, and converts
# them with sox to 16 kHz mono 16-bit WAV, the format the recogniser listens
# to. Recordings are named by a hash of their voice and text and kept, so a run
# only makes what is new. Writes OUT_DIR/manifest.tsv: file, voice, noise, set,
# text.
#
# Usage: bench/speech/synthesise.sh OUT_DIR SET=QUESTIONS_FILE...
set -euo pipefail
out=${1:?usage: synthesise.sh OUT_DIR SET=QUESTIONS_FILE...}
shift
(($#)) || { echo "usage: synthesise.sh OUT_DIR SET=QUESTIONS_FILE..." >&2; exit 2; }

# synthesiser:voice. espeak-ng: US male and British female at 160 words a
# minute; flite: its three natural-sounding voices (US female, US male,
# Scottish male).
voices=(espeak-ng:en-us espeak-ng:en-gb+f3 flite:slt flite:rms flite:awb)
espeak_speed=160
# Pink noise this many decibels below the recording's own level.
noise_db=25

mkdir -p "$out"
jobs=$(mktemp)
trap 'rm -f "$jobs"' EXIT
manifest="$out/manifest.tsv.new"
: >"$manifest"

for pair in "$@"; do
  set_name=${pair%%=*}
  file=${pair#*=}
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    for voice in "${voices[@]}"; do
      key=$(printf '%s|%s|%s' "$voice" "$espeak_speed" "$line" | md5sum | cut -c1-16)
      printf '%s\t%s\t%s\n' "$key" "$voice" "$line" >>"$jobs"
      printf '%s-clean.wav\t%s\tclean\t%s\t%s\n' "$key" "$voice" "$set_name" "$line" >>"$manifest"
      printf '%s-noisy.wav\t%s\tnoisy\t%s\t%s\n' "$key" "$voice" "$set_name" "$line" >>"$manifest"
    done
  done <"$file"
done

# One recording, clean and noisy; skipped when both exist.
speak() {
  local key=$1 voice=$2 text=$3 out=$4 speed=$5 noise_db=$6
  local clean="$out/$key-clean.wav" noisy="$out/$key-noisy.wav"
  [[ -f "$clean" && -f "$noisy" ]] && return 0
  local raw
  raw=$(mktemp --suffix=.wav)
  case ${voice%%:*} in
    espeak-ng) espeak-ng -v "${voice#*:}" -s "$speed" -w "$raw" "$text" ;;
    flite) flite -voice "${voice#*:}" -t "$text" -o "$raw" ;;
  esac
  sox -q "$raw" -r 16000 -c 1 -b 16 -e signed-integer "$clean.tmp.wav"
  local rms length level
  rms=$(sox "$clean.tmp.wav" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
  length=$(soxi -D "$clean.tmp.wav")
  # sox's pink noise at volume v has an RMS of about v / 5.
  level=$(awk -v r="$rms" -v d="$noise_db" 'BEGIN { printf "%.6f", 5 * r / 10 ^ (d / 20) }')
  sox -q -R -n -r 16000 -c 1 -b 16 -e signed-integer "$raw" synth "$length" pinknoise vol "$level"
  sox -q -R -m -v 1 "$clean.tmp.wav" -v 1 "$raw" -b 16 "$noisy.tmp.wav"
  mv "$clean.tmp.wav" "$clean"
  mv "$noisy.tmp.wav" "$noisy"
  rm -f "$raw"
}
export -f speak

made_before=$(find "$out" -name '*-clean.wav' | wc -l)
tr '\n' '\0' <"$jobs" | xargs -0 -P "${SPEECH_SYNTH_JOBS:-4}" -I{} bash -c \
  'IFS=$'"'"'\t'"'"' read -r key voice text <<<"$1"; speak "$key" "$voice" "$text" "$2" "$3" "$4"' \
  _ {} "$out" "$espeak_speed" "$noise_db"
mv "$manifest" "$out/manifest.tsv"
made=$(( $(find "$out" -name '*-clean.wav' | wc -l) - made_before ))
echo "synthesised $made new recordings; $(wc -l <"$out/manifest.tsv") in the manifest, in $out"
