#!/usr/bin/env bash
# The tray icon and its panel on a private Xvfb with openbox and trayer:
#   bench/tray-panel.sh [IDLE_SECONDS] [AFTER_CLOSE_SECONDS]   (30 and 60 by default)
# Figures: click on the icon to the panel's first frame on screen, the first time and warm
# (goals < 150 ms and < 50 ms); resident memory with the panel open (goal < 90 MB) and a while
# after it closed; CPU while only the icon shows (goal < 0.5 % of one core).
set -u
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export SONVYL_BUILD_DIR=${SONVYL_BUILD_DIR:-$top/build}
idle_seconds=${1:-30}
after_seconds=${2:-60}
source "$top/tests/e2e/lib/app.sh"
e2e_begin bench-tray
export QT_LOGGING_RULES="app.morvane.sonvyl.*=true"
e2e_window_manager
e2e_tray
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "hasSeenWelcome": true}'
# Started as at login: only the icon shows, no window opens.
e2e_login_item
e2e_app_start

tray_icon() { e2e_windows | awk '$4 < 64 && $4 >= 16 {print $2, $3, $4, $5}' | head -1; }
e2e_wait_for '[ -n "$(tray_icon)" ]' || e2e_fail "no tray icon"
read -r ix iy iw ih < <(tray_icon)

ticks() { awk '{ print $14 + $15 }' "/proc/$APP_PID/stat"; }
rss_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status"; }
hz=$(getconf CLK_TCK)
sleep 2
before=$(ticks)
sleep "$idle_seconds"
after=$(ticks)
idle=$(awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.3f", (a - b) / hz / s * 100 }')
rss_icon=$(rss_mb)

drawn_count() { grep -c "panel drawn" "$E2E/app.log"; }
open_once()
{
    local n
    n=$(drawn_count)
    xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
    for _ in $(seq 200); do
        [ "$(drawn_count)" -gt "$n" ] && return 0
        sleep 0.02
    done
    e2e_fail "the panel was not drawn"
}
close_once()
{
    xdotool key Escape
    sleep 0.5
}

open_once
sleep 0.5
rss_open=$(rss_mb)
close_once
for _ in 1 2 3 4 5; do
    open_once
    sleep 0.3
    close_once
done
sleep "$after_seconds"
rss_after=$(rss_mb)

first=$(grep "panel drawn" "$E2E/app.log" | grep first | sed -E 's/.*drawn ([0-9.]+) ms.*/\1/' | head -1)
warm=$(grep "panel drawn" "$E2E/app.log" | grep warm | sed -E 's/.*drawn ([0-9.]+) ms.*/\1/' | sort -n |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "panel_click_to_drawn_first_ms $first (goal < 150)"
echo "panel_click_to_drawn_warm_ms $warm (median of 5, goal < 50)"
echo "rss_icon_only_mb $rss_icon"
echo "rss_panel_open_mb $rss_open (goal < 90)"
echo "rss_after_close_mb $rss_after (${after_seconds} s after closing)"
echo "idle_cpu_icon_shown_percent $idle (over ${idle_seconds} s, goal < 0.5)"
