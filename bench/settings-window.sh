#!/usr/bin/env bash
# The settings window on a private Xvfb with openbox:
#   bench/settings-window.sh [ROUNDS]   (10 by default)
# Figures: a re-launch asking for the settings window to its first frame on screen, the first
# time (the window and its pages are made) and again (goals < 300 ms and < 100 ms), both as the
# program measures it and as seen from the re-launch; resident memory with the window open
# (goal < 110 MB).
set -u
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export SONVYL_BUILD_DIR=${SONVYL_BUILD_DIR:-$top/build}
rounds=${1:-10}
source "$top/tests/e2e/lib/app.sh"
e2e_begin bench-settings
export QT_LOGGING_RULES="app.morvane.sonvyl.*=true"
e2e_window_manager
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "hasSeenWelcome": true}'
# Started "at login": no window until asked for.
e2e_login_item
e2e_app_start
sleep 1

rss_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status"; }
rss_before=$(rss_mb)
drawn_count() { grep -c "settings window drawn" "$E2E/app.log"; }
now_ms() { date +%s%3N; }
# Prints "<in-program ms> <seen from the re-launch ms>".
open_once()
{
    local n start
    n=$(drawn_count)
    start=$(now_ms)
    "$SONVYL_BIN" >/dev/null 2>&1 &
    for _ in $(seq 500); do
        if [ "$(drawn_count)" -gt "$n" ]; then
            local seen=$(($(now_ms) - start))
            local inside
            inside=$(grep "settings window drawn" "$E2E/app.log" | tail -1 | sed -E 's/.*drawn ([0-9]+) ms.*/\1/')
            echo "$inside $seen"
            return 0
        fi
        sleep 0.005
    done
    e2e_fail "the settings window was not drawn"
}
# "Hide Sonvyl" (Ctrl+H) in the focused settings window.
close_window()
{
    xdotool key ctrl+h
    for _ in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --name '^Sonvyl$' 2>/dev/null)" ] && return 0
        sleep 0.02
    done
    e2e_fail "the settings window did not hide"
}

read -r first_in first_seen < <(open_once)
sleep 1
rss_open=$(rss_mb)
again_in=()
again_seen=()
for _ in $(seq "$rounds"); do
    close_window
    read -r i s < <(open_once)
    again_in+=("$i")
    again_seen+=("$s")
    sleep 0.3
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "settings window, first open: ${first_in} ms in the program, ${first_seen} ms from the re-launch (goal < 300 ms)"
echo "settings window, again (median of $rounds): $(median "${again_in[@]}") ms in the program, $(median "${again_seen[@]}") ms from the re-launch (goal < 100 ms)"
echo "resident memory: ${rss_before} MB before, ${rss_open} MB with the window open (goal < 110 MB)"
