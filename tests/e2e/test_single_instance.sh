#!/usr/bin/env bash
# A second launch hands over to the running one and exits; the first keeps playing.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin single
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "pitchVariation": false, "hasSeenWelcome": true}'
e2e_app_start
first=$APP_PID
"$SONVYL_BIN" >"$E2E/second.log" 2>&1 &
second=$!
e2e_wait_exit "$second"; status=$EXIT_STATUS
[ "$status" = 0 ] || e2e_fail "the second launch ended with $status"
kill -0 "$first" || e2e_fail "the first instance stopped"
e2e_record_start
e2e_keys a
e2e_record_stop
[ "$(e2e_onsets | awk '{print $2}')" = 1000 ] || e2e_fail "the first instance no longer plays"
echo "ok: one instance"
