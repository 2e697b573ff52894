#!/usr/bin/env bash
# Draws every screen render-screen knows, in the light and the dark theme, in a
# wide (1280x800) and a narrow (800x900) window, into the folder given as the
# argument (default build/screens/), as NAME-THEME-WIDTHxHEIGHT.png.
#
#   tools/render-all.sh [FOLDER]
#
# The tool comes from $KORVANI_BUILD_DIR (default build/), built first when
# needed; RENDER_SCREEN names another binary instead. Extra render-screen
# options go in RENDER_OPTIONS (e.g. RENDER_OPTIONS="--scale 2").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KORVANI_BUILD_DIR:-$root/build}"
out="${1:-$root/build/screens}"
mkdir -p "$out"

tool="${RENDER_SCREEN:-}"
if [[ -z "$tool" ]]; then
  if [[ -f "$build/build.ninja" ]]; then
    cmake --build "$build" --target render-screen >/dev/null
  else
    (cd "$root" && ./scripts/build.sh)
  fi
  tool="$build/tools/render-screen"
fi

jobs=()
while read -r screen _; do
  for theme in light dark; do
    for size in 1280x800 800x900; do
      jobs+=("$screen $theme $size")
    done
  done
done < <("$tool" --list)

failed=0
printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc)" -L 1 sh -c '
  tool="$1"; out="$2"; screen="$3"; theme="$4"; size="$5"
  file="$out/$screen-$theme-$size.png"
  if "$tool" --screen "$screen" --theme "$theme" --size "$size" --out "$file" '"${RENDER_OPTIONS:-}"'; then
    echo "$file"
  else
    echo "FAILED: $screen $theme $size" >&2
    exit 1
  fi' render "$tool" "$out" || failed=1

echo "${#jobs[@]} pictures in $out"
exit "$failed"
