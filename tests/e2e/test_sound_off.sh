#!/usr/bin/env bash
# With the sound switched off in the settings file, typing makes no sound at all.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin soundoff
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "isEnabled": false, "hasSeenWelcome": true}'
e2e_record_start
e2e_app_start
e2e_keys a b space
e2e_record_stop
heard=$(e2e_onsets | wc -l)
[ "$heard" -eq 0 ] || e2e_fail "heard $heard sounds with the sound off"
echo "ok: silent"
