#!/usr/bin/env bash
# Without a session bus (as under su), a program starts none: no dbus-launch runs and no
# dbus-launch or dbus-daemon of its making is left once it has ended. The bus library looks
# for dbus-launch in PATH too, so a stand-in there records any start where the real one is
# missing; where it is installed, its processes are found by a mark in their environment.
# Usage: no_session_bus_test.sh PROGRAM (run in the folder that holds Arxius_models)
set -euo pipefail
program=$1
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
chmod 700 "$work"
mark=orvanel-bus-test-$$-$RANDOM
xvfb=
cleanup() {
  # What the program left, if anything: found by the mark, ended by id.
  for pid in $(leftovers); do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
leftovers() {
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    case $(cat "/proc/$pid/comm" 2>/dev/null) in
      dbus-launch | dbus-daemon) ;;
      *) continue ;;
    esac
    if tr '\0' '\n' <"$environ" 2>/dev/null | grep -qx "ORVANEL_BUS_TEST_MARK=$mark"; then
      echo "$pid"
    fi
  done
}
trap cleanup EXIT

mkdir "$work/bin" "$work/runtime" "$work/tmp"
chmod 700 "$work/runtime"
cat >"$work/bin/dbus-launch" <<STANDIN
#!/bin/sh
echo "\$*" >>"$work/launched"
exit 1
STANDIN
chmod +x "$work/bin/dbus-launch"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=:$(cat "$work/display")

env -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$display" QT_QPA_PLATFORM=xcb PATH="$work/bin:$PATH" \
  XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" ORVANEL_BUS_TEST_MARK="$mark" \
  "$program" >"$work/log" 2>&1 &
pid=$!
# Long enough for the windows to come up with their menus and desktop services.
sleep 5
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended by itself:" >&2
  cat "$work/log" >&2
  exit 1
fi
kill -TERM "$pid"
wait "$pid" || true

failed=0
if [ -e "$work/launched" ]; then
  echo "dbus-launch was started: $(head -1 "$work/launched")" >&2
  failed=1
fi
left=$(leftovers)
if [ -n "$left" ]; then
  echo "left running after the program ended: $(for p in $left; do cat /proc/$p/comm; done | tr '\n' ' ')" >&2
  failed=1
fi
[ $failed = 0 ] && echo "no session bus started"
exit $failed
