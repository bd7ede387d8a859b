#!/usr/bin/env bash
# The UI's cost on a private X server and sound server: the resident memory of the real program
# with no window open and with its settings window open, then, in a process built the same way
# (bin/sonvyl-ui-bench), the time from asking for a themed
# window to its first frame and the memory with it open. bench/ui-window.sh [RUNS] (3 by default)
# Goals: first window under 300 ms; no QML engine while no window is open (memory within 5 MB
# of the 36 MB the core alone took); under 90 MB with a window open.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SONVYL_BUILD_DIR:-$top/build}
runs=${1:-3}
[ -x "$build/bin/sonvyl" ] && [ -x "$build/bin/sonvyl-ui-bench" ] ||
    cmake --build "$build" --target sonvyl sonvyl-ui-bench >/dev/null

source "$top/tests/e2e/lib/pulse.sh"
source "$top/tests/e2e/lib/xvfb.sh"
dir=$(mktemp -d /tmp/sonvyl-ui-bench-XXXXXX)
app=
cleanup()
{
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    xvfb_stop
    pulse_down "$dir/pa"
    rm -rf "$dir"
}
trap cleanup EXIT
export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_DATA_HOME=$dir/home/.local/share
export XDG_RUNTIME_DIR=$dir/run
mkdir -p "$XDG_CONFIG_HOME/Sonvyl" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM
# Welcomed and started at login, Sonvyl waits in the tray with no window.
printf '{"hasSeenWelcome": true}\n' >"$XDG_CONFIG_HOME/Sonvyl/settings.json"
mkdir -p "$XDG_CONFIG_HOME/autostart"
printf '[Desktop Entry]\nType=Application\nName=Sonvyl\nExec=sonvyl\n' \
    >"$XDG_CONFIG_HOME/autostart/app.morvane.sonvyl.desktop"
xvfb_start
pulse_up "$dir/pa"

"$build/bin/sonvyl" >"$dir/app.log" 2>&1 &
app=$!
for _ in $(seq 100); do grep -q "sonvyl is running" "$dir/app.log" 2>/dev/null && break; sleep 0.05; done
sleep 3
awk '/VmRSS/ { printf "sonvyl_rss_no_window_mb %.1f (goal within 5 of 36)\n", $2 / 1024 }' "/proc/$app/status"
# A second launch asks the running one to open its settings window.
"$build/bin/sonvyl" >>"$dir/app.log" 2>&1 || true
sleep 3
awk '/VmRSS/ { printf "sonvyl_rss_settings_window_mb %.1f (goal < 90)\n", $2 / 1024 }' "/proc/$app/status"
kill "$app"
wait "$app" 2>/dev/null || true
app=

for i in $(seq "$runs"); do
    echo "run $i"
    "$build/bin/sonvyl-ui-bench" 2>"$dir/bench.log" | sed 's/^/  /'
done
