#!/usr/bin/env bash
# A key typed anywhere plays the selected kit's sound for that key; other keys fall back to "alpha".
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin typing
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "pitchVariation": false, "stereoPanning": false, "hasSeenWelcome": true}'
e2e_record_start
e2e_app_start
e2e_keys a b space
e2e_record_stop
mapfile -t heard < <(e2e_onsets | awk '{print $2}')
[ "${heard[*]}" = "1000 500 2000" ] || e2e_fail "expected 1000 500 2000 Hz, heard: ${heard[*]}"
echo "ok: ${heard[*]}"
