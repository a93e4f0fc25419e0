#!/usr/bin/env bash
# Runs one test inside a private D-Bus session with an unlocked keyring, in a throwaway home,
# so the real credential-store backend can be exercised without touching the user's keyring.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config"
exec dbus-run-session -- bash -c '
  # In the foreground so this script owns it and can stop it; otherwise the daemon would keep
  # the test runner'"'"'s output open after the test ends.
  printf "orvo-test" | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >/dev/null 2>&1 &
  daemon=$!
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null \
      | grep -q "boolean true" && break
    sleep 0.1
  done
  status=0
  "$@" || status=$?
  kill "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
  exit $status
' runner "$@" 2> >(grep -v "Failed to set fd limit" >&2)
