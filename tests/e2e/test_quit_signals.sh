#!/usr/bin/env bash
# SIGTERM after a few keys takes the orderly quit path: exit status 0 and the counters written.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin quit
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "hasSeenWelcome": true}'
e2e_app_start
e2e_keys a b c
# The counter lives in memory until quit: give the last key time to reach it on a busy machine.
sleep 1
kill -TERM "$APP_PID"
e2e_wait_exit "$APP_PID"; status=$EXIT_STATUS
[ "$status" = 0 ] || e2e_fail "exit status $status after SIGTERM"
[ "$(e2e_setting keystrokeCount)" = 3 ] || e2e_fail "keystrokeCount is $(e2e_setting keystrokeCount), expected 3"

for signal in INT HUP; do
    e2e_app_start
    kill -"$signal" "$APP_PID"
    e2e_wait_exit "$APP_PID"; status=$EXIT_STATUS
    [ "$status" = 0 ] || e2e_fail "exit status $status after SIG$signal"
done
echo "ok: orderly quit"
