#!/usr/bin/env bash
# The TeX benchmark: our typesetter (tex-bench) and MathJax on the same corpus, and the ratio.
# Usage: bench/tex/run.sh [BUILD_DIR]      (default: build; see bench/tex/README.md)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
corpus="$root/bench/tex/corpus.txt"

if [[ ! -d "$root/node_modules/mathjax-full" ]]; then
  echo "run.sh: mathjax-full is not installed; run scripts/setup.sh first" >&2
  exit 2
fi

ours=""
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if cmake --build "$build" --target tex-bench >"$log" 2>&1; then
  ours=$(QT_QPA_PLATFORM=offscreen "$build/bench/tex/tex-bench" --corpus "$corpus") || true
else
  echo "tex-bench: could not be built:" >&2
  tail -n 5 "$log" >&2
fi

mathjax=$(node "$root/bench/tex/mathjax/mathjax_bench.js" --corpus "$corpus") || true

echo "tex-bench: ${ours:-(no result)}"
echo "MathJax:   ${mathjax:-(no result)}"
[[ -n "$ours" && -n "$mathjax" ]] || exit 1

python3 - "$ours" "$mathjax" <<'EOF'
import json, sys
ours, mathjax = (json.loads(text) for text in sys.argv[1:3])
us = ours["parseLayoutMedianMicroseconds"]
them = mathjax["medianMicroseconds"]
ratio = them / us if us > 0 else float("inf")
print(f"parse+layout: ours {us:.1f} us, MathJax {them:.1f} us per formula: "
      f"{ratio:.1f} times faster (target: at least 20{', met' if ratio >= 20 else ', NOT met'})")
print(f"paint: cold {ours['paintColdMedianMicroseconds']:.1f} us, "
      f"from the cache {ours['paintCachedMedianMicroseconds']:.1f} us per formula")
for side, result in (("ours", ours), ("MathJax", mathjax)):
    for error in result["errors"]:
        print(f"{side} rejects {error['number']:03d} (line {error['line']}): {error['message']}: {error['tex']}")
EOF
