#!/usr/bin/env bash
# Started at login Sonvyl shows no window; a second launch opens the settings window on the
# stored last page, and stays one window however often it is asked. A page picked in the
# sidebar is written to the settings file.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin settings
e2e_settings '{"hasSeenWelcome": true, "lastSettingsPage": "mix"}'
e2e_login_item

# The settings window: "id x y width height" of each visible one.
settings_windows() { e2e_windows | awk '$4 == 820'; }
relaunch()
{
    "$SONVYL_BIN" >>"$E2E/second.log" 2>&1 &
    local pid=$!
    e2e_wait_exit "$pid"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "a second launch ended with $EXIT_STATUS"
}

e2e_app_start
sleep 1
[ -z "$(settings_windows)" ] || e2e_fail "a launch with the login item on showed the settings window"

relaunch
e2e_wait_for '[ -n "$(settings_windows)" ]' || e2e_fail "a second launch did not open the settings window"
grep -q "settings window shown on the mix page" "$E2E/app.log" || e2e_fail "the window did not open on the stored page"

relaunch
relaunch
sleep 0.5
[ "$(settings_windows | wc -l)" = 1 ] || e2e_fail "more than one settings window: $(settings_windows)"

# The About row, last of the sidebar: 336 below the top of the window's content, which sits
# under the menu bar at the bottom of the window.
read -r _ x y _ height < <(settings_windows)
top=$((y + height - 680))
xdotool mousemove $((x + 104)) $((top + 336)) click 1
e2e_wait_for '[ "$(e2e_setting lastSettingsPage)" = "\"about\"" ]' \
    || e2e_fail "picking About stored $(e2e_setting lastSettingsPage)"
echo "ok: re-open on the last page, one window, a picked page stored"
