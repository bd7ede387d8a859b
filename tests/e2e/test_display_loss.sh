#!/usr/bin/env bash
# The X server going away while typing loses nothing: Qt ends the process past the orderly quit,
# and the keys counted since the last write are written on the way out.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin display-loss
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "hasSeenWelcome": true}'
e2e_app_start
e2e_keys a b c d e f
xdotool key --delay 0 ctrl+super+k
# The toggle reaches the file within a second, so once it is there every key before it has been
# counted; the counters wait 10 s after the last key and are still pending when the display goes.
# (Fixed sleeps here lost the shortcut's presses on a loaded machine.)
e2e_wait_for '[ "$(e2e_setting isEnabled)" = false ]' || e2e_fail "the toggle never reached the file"
[ "$(e2e_setting keystrokeCount)" = null ] || e2e_fail "the counters were written before the display went"
xvfb_stop
e2e_wait_exit "$APP_PID"
[ "$EXIT_STATUS" != timeout ] || e2e_fail "sonvyl kept running without its display"
grep -q "X11 connection broke" "$E2E/app.log" || e2e_fail "sonvyl did not end on the lost display"
# Qt's own status, and a way out that touches nothing torn down (the sanitizer build says so).
[ "$EXIT_STATUS" = 1 ] || e2e_fail "exit status $EXIT_STATUS after the display went"
! grep -qE "Sanitizer|runtime error" "$E2E/app.log" || e2e_fail "the way out touched what was already gone"
# The six letters at least: the shortcut's own presses count only where the capture hands them
# to the engine before the toggle, which comes by another road, switches the sound off.
count=$(e2e_setting keystrokeCount)
[ "$count" -ge 6 ] 2>/dev/null && [ "$count" -le 9 ] || e2e_fail "keystrokeCount is $count, expected 6 to 9"
echo "ok: nothing lost with the display"
