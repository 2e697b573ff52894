#!/usr/bin/env bash
# Sets up the machine, then configures and builds into build/. Arguments are
# handed to cmake when it configures build/ for the first time, e.g.
#   scripts/build.sh -DKORVANI_API_BASE_URL=https://api.example.org/api
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [[ -f build/CMakeCache.txt && ! -f build/build.ninja ]]; then
  echo "build.sh: build/ was configured with another generator than Ninja;" >&2
  echo "build.sh: remove it (rm -rf build) and run this again, adding the -D settings it was configured with" >&2
  exit 1
fi
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANI_WERROR=ON "$@"
elif (($#)); then
  cmake -S . -B build "$@"
fi
cmake --build build
