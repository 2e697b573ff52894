#!/usr/bin/env bash
# The speech recognition benchmark: synthesises the questions (once; again when
# the questions change) and runs speech-bench over them.
# Usage: bench/speech/run.sh [BUILD_DIR] [--verbose]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shift || true
audio="$build/bench/speech/audio"
questions="$root/bench/speech/questions.txt"

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target speech-bench >/dev/null
if [[ ! -f "$audio/manifest.tsv" || "$questions" -nt "$audio/manifest.tsv" ]]; then
  rm -rf "$audio"
  "$root/bench/speech/synthesise.sh" "$audio" "$questions"
fi
"$build/bench/speech/speech-bench" "$audio" "$@"
