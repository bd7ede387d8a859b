#!/usr/bin/env bash
# A settings file that is not JSON does not stop the program: it is kept aside and the defaults play.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin corrupt
e2e_tone_kit tones
printf '{"selectedPackId": "tones", "volume": ' >"$XDG_CONFIG_HOME/Sonvyl/settings.json"
cp "$XDG_CONFIG_HOME/Sonvyl/settings.json" "$E2E/original"
e2e_record_start
e2e_app_start
e2e_keys a
e2e_record_stop
[ -f "$XDG_CONFIG_HOME/Sonvyl/settings.json.bad" ] || e2e_fail "the unreadable file was not kept aside"
cmp -s "$E2E/original" "$XDG_CONFIG_HOME/Sonvyl/settings.json.bad" || e2e_fail "the kept copy differs"
[ "$(e2e_onsets | wc -l)" -ge 1 ] || e2e_fail "nothing played with the default settings"
kill -0 "$APP_PID" || e2e_fail "the program stopped"
echo "ok: kept aside and playing"
