#!/usr/bin/env bash
# Runs one test beside a real notification server: dunst on an X display of its own and a private
# D-Bus session, in a throwaway home, so what the desktop received can be read back with dunstctl.
# The test learns where dunst's log is from ORVO_DUNST_LOG.
set -euo pipefail
if ! command -v dunst >/dev/null || ! command -v Xvfb >/dev/null ||
  ! command -v dbus-run-session >/dev/null; then
  if [ -n "${CI:-}" ]; then
    echo "dunst, Xvfb or dbus-run-session is missing; scripts/setup installs them" >&2
    exit 1
  fi
  echo "SKIP: dunst, Xvfb or dbus-run-session is not installed (scripts/setup installs them)" >&2
  exit 77
fi
icons=$(cd "$(dirname "$0")/../../packaging/icons" && pwd)
scratch=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/config/dunst"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/config"
export ORVO_DUNST_LOG="$scratch/dunst.log"
cat >"$XDG_CONFIG_HOME/dunst/dunstrc" <<CONFIG
[global]
    markup = full
    # The client's icon where the package installs it, found by the name the client gives.
    icon_path = $icons
[urgency_normal]
    # Messages stay until something closes them, so the test sees who did.
    timeout = 0
[client_entry]
    # The history does not show the desktop-entry hint; a rule that matches it marks the message.
    desktop_entry = app.orvo.Client
    set_category = desktop-entry:app.orvo.Client
CONFIG

# A free display: Xvfb picks it and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.05
done
display=$(head -n1 "$scratch/display")
export DISPLAY=":$display"

status=0
dbus-run-session -- bash -c '
  dunst >/dev/null 2>"$ORVO_DUNST_LOG" &
  daemon=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null \
      | grep -q "boolean true" && break
    sleep 0.05
  done
  status=0
  "$@" || status=$?
  kill "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
  exit $status
' runner "$@" 2> >(grep -v "Failed to set fd limit" >&2) || status=$?
exit $status
