#!/usr/bin/env bash
# Runs a test inside a private D-Bus session with an unlocked gnome-keyring,
# so that the real Secret Service answers.
set -euo pipefail
exec dbus-run-session -- bash -c '
  export XDG_RUNTIME_DIR="$(mktemp -d)"
  export HOME="$XDG_RUNTIME_DIR"
  eval "$(printf "test-password" | gnome-keyring-daemon --unlock --components=secrets)"
  exec "$@"
' with-keyring "$@"
