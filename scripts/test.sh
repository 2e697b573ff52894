#!/usr/bin/env bash
# Builds everything and runs every test, offscreen.
#
#   scripts/test.sh [ctest arguments]             the normal build, in build/
#   scripts/test.sh --sanitize [ctest arguments]  with AddressSanitizer and
#       UndefinedBehaviorSanitizer (leak checks included), compiled by Clang,
#       in build-sanitize/; any report fails its test
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  ./scripts/setup.sh
  if [[ ! -f build-sanitize/build.ninja ]]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANI_SANITIZE=ON \
      -DCMAKE_CXX_COMPILER=clang++
  fi
  cmake --build build-sanitize
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" "$@"
  exit
fi

./scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
