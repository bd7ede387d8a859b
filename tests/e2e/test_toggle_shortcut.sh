#!/usr/bin/env bash
# Ctrl+Super+K flips the sound switch when it is released, and the settings file follows.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin toggle
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "hasSeenWelcome": true}'
e2e_app_start
sleep 0.3
xdotool keydown --delay 0 ctrl super k
# A toggle is written to the settings file within 1 s: only after that does an unchanged file
# show the press did not toggle.
sleep 1.5
[ "$(e2e_setting isEnabled)" != false ] || e2e_fail "toggled on press, before the release"
xdotool keyup --delay 0 k super ctrl
for i in $(seq 100); do
    [ "$(e2e_setting isEnabled)" = false ] && break
    sleep 0.05
done
[ "$(e2e_setting isEnabled)" = false ] || e2e_fail "the shortcut did not switch the sound off"

e2e_record_start
e2e_keys a
e2e_record_stop
[ "$(e2e_onsets | wc -l)" -eq 0 ] || e2e_fail "a key sounded after the sound was switched off"

xdotool key --delay 0 ctrl+super+k
for i in $(seq 100); do
    [ "$(e2e_setting isEnabled)" = true ] && break
    sleep 0.05
done
[ "$(e2e_setting isEnabled)" = true ] || e2e_fail "the shortcut did not switch the sound back on"
echo "ok: toggled off and on"
