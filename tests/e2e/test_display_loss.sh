#!/usr/bin/env bash
# The X server going away while typing loses nothing: Qt ends the process past the orderly quit,
# and the keys counted and a setting changed a moment before are written on the way out.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin display-loss
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "hasSeenWelcome": true}'
e2e_app_start
e2e_keys a b c d e f
# The counters wait 10 s after the last key, the toggle's write a second: both still pending
# when the display goes.
sleep 0.5
xdotool key --delay 0 ctrl+super+k
sleep 0.5
xvfb_stop
e2e_wait_exit "$APP_PID"
[ "$EXIT_STATUS" != timeout ] || e2e_fail "sonvyl kept running without its display"
grep -q "X11 connection broke" "$E2E/app.log" || e2e_fail "sonvyl did not end on the lost display"
# Qt's own status, and a way out that touches nothing torn down (the sanitizer build says so).
[ "$EXIT_STATUS" = 1 ] || e2e_fail "exit status $EXIT_STATUS after the display went"
! grep -qE "Sanitizer|runtime error" "$E2E/app.log" || e2e_fail "the way out touched what was already gone"
# Six letters and the shortcut's three presses (it toggles on release).
[ "$(e2e_setting keystrokeCount)" = 9 ] || e2e_fail "keystrokeCount is $(e2e_setting keystrokeCount), expected 9"
[ "$(e2e_setting isEnabled)" = false ] || e2e_fail "the toggle made just before is lost"
echo "ok: nothing lost with the display"
