#!/usr/bin/env bash
# Builds and starts the client. It talks to KORVANI_API_BASE_URL when that is
# set, else to the address the build was configured with; when that is the
# local development back-end's (the default), it starts the back-end on
# 127.0.0.1:4780 unless it is running already. Ending this script (Ctrl+C, a
# signal) ends the client and the back-end it started.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh

local_api="http://127.0.0.1:4780/api"
configured=$(sed -n 's/^KORVANI_API_BASE_URL:STRING=//p' build/CMakeCache.txt 2>/dev/null || true)
api="${KORVANI_API_BASE_URL:-${configured:-$local_api}}"

children=()
stop_client_and_backend() {
  # Each child's own children first (xvfb-run's client), then the child.
  for pid in "${children[@]}"; do
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
}
xvfb_dir=""
stop_children() {
  stop_client_and_backend
  if [[ -n "$xvfb_dir" ]]; then rm -rf "$xvfb_dir"; fi
}
trap stop_children EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

if [[ "$api" == "$local_api" ]]; then
  if ! curl -fsS "${api}/updates/windows" >/dev/null 2>&1; then
    node devserver/server.js --port 4780 &
    children+=($!)
    for _ in $(seq 50); do
      curl -fsS "${api}/updates/windows" >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
  echo "Local back-end at ${api}; sign in as student@korvani.test / student123 (see devserver/seed.js)"
  # Without a DeepSeek key, the AI features talk to the back-end's stand-in.
  built_key=$(sed -n 's/^KORVANI_DEEPSEEK_API_KEY:STRING=//p' build/CMakeCache.txt 2>/dev/null || true)
  if [[ -z "${KORVANI_DEEPSEEK_API_KEY:-}" && -z "$built_key" ]]; then
    export KORVANI_DEEPSEEK_BASE_URL="http://127.0.0.1:4780/deepseek"
    export KORVANI_DEEPSEEK_API_KEY="local-stand-in-key"
    echo "No DeepSeek key: the AI features use the local stand-in"
  fi
  # The seeded videos' ids are placeholders: play the back-end's own video through its player stand-in.
  if [[ -z "${KORVANI_YOUTUBE_PLAYER_API:-}" ]]; then
    export KORVANI_YOUTUBE_PLAYER_API="http://127.0.0.1:4780/youtube-standin/iframe_api"
    echo "Videos play the local back-end's stand-in video (set KORVANI_YOUTUBE_PLAYER_API=https://www.youtube.com/iframe_api for YouTube)"
  fi
else
  echo "Server at ${api}"
fi

# The video player's engine (Chromium) cannot start its sandbox as root.
if [[ $(id -u) -eq 0 && -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
export KORVANI_API_BASE_URL="$api"

if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  echo "No display: running under Xvfb"
  # xvfb-run removes its authority folder only when it ends by itself; one of
  # our own, removed on the way out, is left behind by no signal.
  xvfb_dir=$(mktemp -d "${TMPDIR:-/tmp}/korvani-xvfb.XXXXXX")
  touch "$xvfb_dir/Xauthority"
  exec_prefix=(xvfb-run -a -f "$xvfb_dir/Xauthority")
else
  exec_prefix=()
fi
# The client runs in the background so that a signal to this script reaches the traps at once; they end it.
"${exec_prefix[@]}" build/src/app/korvani-math-learning "$@" &
children+=($!)
client=$!
status=0
wait "$client" || status=$?
exit "$status"
