#!/usr/bin/env bash
# Builds and starts the client. Without KORVANI_API_BASE_URL it talks to the
# local development back-end, which it starts on 127.0.0.1:4780 when that is
# not running already.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh

if [[ -z "${KORVANI_API_BASE_URL:-}" ]]; then
  port=4780
  export KORVANI_API_BASE_URL="http://127.0.0.1:${port}/api"
  if ! curl -fsS "${KORVANI_API_BASE_URL}/updates/windows" >/dev/null 2>&1; then
    node devserver/server.js --port "$port" &
    server=$!
    trap 'kill "$server" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
      curl -fsS "${KORVANI_API_BASE_URL}/updates/windows" >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
  echo "Local back-end at ${KORVANI_API_BASE_URL}; sign in as student@korvani.test / student123 (see devserver/seed.js)"
  # Without a DeepSeek key, the AI features talk to the back-end's stand-in.
  built_key=$(sed -n 's/^KORVANI_DEEPSEEK_API_KEY:STRING=//p' build/CMakeCache.txt 2>/dev/null || true)
  if [[ -z "${KORVANI_DEEPSEEK_API_KEY:-}" && -z "$built_key" ]]; then
    export KORVANI_DEEPSEEK_BASE_URL="http://127.0.0.1:${port}/deepseek"
    export KORVANI_DEEPSEEK_API_KEY="local-stand-in-key"
    echo "No DeepSeek key: the AI features use the local stand-in"
  fi
  # The seeded videos' ids are placeholders: play the back-end's own video through its player stand-in.
  if [[ -z "${KORVANI_YOUTUBE_PLAYER_API:-}" ]]; then
    export KORVANI_YOUTUBE_PLAYER_API="http://127.0.0.1:${port}/youtube-standin/iframe_api"
    echo "Videos play the local back-end's stand-in video (set KORVANI_YOUTUBE_PLAYER_API=https://www.youtube.com/iframe_api for YouTube)"
  fi
fi

# The video player's engine (Chromium) cannot start its sandbox as root.
if [[ $(id -u) -eq 0 && -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  echo "No display: running under Xvfb"
  exec_prefix=(xvfb-run -a)
else
  exec_prefix=()
fi
"${exec_prefix[@]}" build/src/korvani-math-learning "$@"
