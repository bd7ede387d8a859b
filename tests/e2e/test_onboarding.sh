#!/usr/bin/env bash
# A first launch opens the 470 x 570 welcome window; under X11 input access is granted, so it
# shows its last step, where Return means Done: the window closes and the welcome counts as seen.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin onboarding
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones"}'
e2e_window_manager
e2e_app_start
win=
for i in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name '^Sonvyl$' 2>/dev/null); do
        [ "$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p')" = 470x570 ] && win=$w
    done
    [ -n "$win" ] && break
    sleep 0.05
done
[ -n "$win" ] || e2e_fail "no 470 x 570 welcome window"
[ "$(e2e_setting hasSeenWelcome)" != true ] || e2e_fail "the welcome counted as seen before it was closed"
xdotool windowactivate --sync "$win" 2>/dev/null
sleep 0.5
xdotool key --delay 0 Return
for i in $(seq 100); do
    [ "$(e2e_setting hasSeenWelcome)" = true ] && break
    sleep 0.05
done
[ "$(e2e_setting hasSeenWelcome)" = true ] || e2e_fail "Return did not finish the welcome"
xdotool search --onlyvisible --name '^Sonvyl$' 2>/dev/null | grep -qx "$win" && e2e_fail "the welcome window stayed open"
echo "ok: the welcome window opens at first launch and Return finishes it"
