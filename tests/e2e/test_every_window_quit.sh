#!/usr/bin/env bash
# A new user's first session with every window at once: the welcome window at first launch, the
# settings window from a second launch, the overlay casting keys and the panel from the tray.
# Ctrl+Q in the settings window then ends the program with status 0, no QML warning on the way,
# and leaves a whole settings file that keeps what the session set.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin everywindow
e2e_window_manager
e2e_tray
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "visualizerEnabled": true, "themeID": "milk"}'


e2e_app_start
e2e_wait_for '[ -n "$(e2e_windows | awk "\$4 == 470 && \$5 == 570")" ]' || e2e_fail "no welcome window at first launch"
"$SONVYL_BIN" >>"$E2E/second.log" 2>&1
e2e_wait_for '[ -n "$(e2e_windows | awk "\$4 == 820")" ]' || e2e_fail "a second launch did not open the settings window"
e2e_keys a b
e2e_wait_for '[ -n "$(xdotool search --onlyvisible --name "^Sonvyl overlay$" 2>/dev/null)" ]' ||
    e2e_fail "the overlay did not show the keys"
read -r icon_x icon_y icon_w icon_h < <(e2e_windows | awk '$4 < 64 && $5 < 64 {print $2, $3, $4, $5}' | head -1)
[ -n "${icon_x:-}" ] || e2e_fail "no tray icon"
xdotool mousemove $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2)) click 1
e2e_wait_for '[ -n "$(e2e_windows | awk "\$4 == 320")" ]' || e2e_fail "the icon opened no panel"
[ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/every-window.png"

read -r settings_id _ < <(e2e_windows | awk '$4 == 820')
xdotool windowactivate --sync "$settings_id" 2>/dev/null
sleep 0.3
xdotool key --delay 0 ctrl+q
e2e_wait_exit "$APP_PID"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "Ctrl+Q with every window open ended with $EXIT_STATUS"
python3 -m json.tool "$XDG_CONFIG_HOME/Sonvyl/settings.json" >/dev/null || e2e_fail "the settings file is not whole"
[ "$(e2e_setting visualizerEnabled)" = true ] && [ "$(e2e_setting themeID)" = '"milk"' ] &&
    [ "$(e2e_setting selectedPackId)" = '"tones"' ] || e2e_fail "the settings file lost what was set"
if grep -E "qrc:/|TypeError|Unable to assign|Binding loop|ReferenceError|Cannot read property" "$E2E/app.log" >&2; then
    e2e_fail "QML warnings on the way"
fi
echo "ok: every window open, Ctrl+Q quits with 0 and keeps the settings"
