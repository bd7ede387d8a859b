#!/usr/bin/env bash
# The keystroke overlay's own cost, without the rest of the program: its real window on a private
# Xvfb under a compositing manager (xcompmgr), fed keys on its main thread; prints the frames a
# second it draws and the CPU it takes, per second and per frame.
#   bench/overlay-frames.sh [KEYS_PER_SECOND=10] [SECONDS=10]
set -u
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SONVYL_BUILD_DIR:-$top/build}
[ -x "$build/bin/sonvyl-overlay-frames" ] || cmake --build "$build" --target sonvyl-overlay-frames >/dev/null
source "$top/tests/e2e/lib/xvfb.sh"
xvfb_start || exit 1
xcompmgr >/dev/null 2>&1 &
comp=$!
trap 'kill "$comp" 2>/dev/null; xvfb_stop' EXIT
sleep 0.5
QT_QPA_PLATFORM=xcb "$build/bin/sonvyl-overlay-frames" "$@"
