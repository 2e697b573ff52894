#!/usr/bin/env bash
# Runs a test inside a private D-Bus session with an unlocked gnome-keyring,
# so that the real Secret Service answers. The bus, the keyring and the home
# folder live in a scratch folder; both daemons are children of this script,
# stopped and waited for when the test ends, and the folder is removed, so
# nothing is left running or lying around.
set -uo pipefail

scratch="$(mktemp -d)"
export XDG_RUNTIME_DIR="$scratch" HOME="$scratch"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/bus"
unset DISPLAY

bus="" keyring="" test=""
cleanup() {
  [ -n "$test" ] && kill "$test" 2>/dev/null && wait "$test" 2>/dev/null
  [ -n "$keyring" ] && kill "$keyring" 2>/dev/null && wait "$keyring" 2>/dev/null
  [ -n "$bus" ] && kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 143" TERM INT HUP

# Waits until `name` has an owner on the bus (about 10 s at most).
wait_for_name() {
  for _ in $(seq 200); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
         org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"; then
      return 0
    fi
    sleep 0.05
  done
  return 1
}

dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" 2>/dev/null &
bus=$!
wait_for_name org.freedesktop.DBus || { echo "with-keyring: dbus-daemon did not start" >&2; exit 1; }

# Unlocking with a password creates the login keyring on first use. Wait for
# the Secret Service name: a request made before would start a second, locked
# daemon through D-Bus activation.
printf "test-password" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
keyring=$!
wait_for_name org.freedesktop.secrets || { echo "with-keyring: gnome-keyring-daemon did not start" >&2; exit 1; }

# In the background, so that a signal to this script stops the test as well.
"$@" &
test=$!
wait "$test"
status=$?
test=""
exit "$status"
