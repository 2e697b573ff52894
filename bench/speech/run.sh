#!/usr/bin/env bash
# The speech recognition benchmark: synthesises the questions of both sets (only
# recordings not made before) and runs speech-bench over them.
# Usage: bench/speech/run.sh [BUILD_DIR] [speech-bench options: --verbose, --jobs N, --only TEXT]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shift || true
audio="$build/bench/speech/audio"

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target speech-bench >/dev/null
"$root/bench/speech/synthesise.sh" "$audio" \
  "template-like=$root/bench/speech/questions.txt" \
  "off-template=$root/bench/speech/questions_offtemplate.txt"
"$build/bench/speech/speech-bench" "$audio" "$@"
