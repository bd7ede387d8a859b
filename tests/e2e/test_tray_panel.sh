#!/usr/bin/env bash
# The tray icon shows in an XEmbed tray (trayer under openbox); a click opens the panel, Escape
# closes it, and a kit chosen on the panel's kits page is stored as the selected kit and plays.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin tray
# The kits page must list only this test's kits: the program runs from a copy of its own, away
# from the shipped kits a whole build puts beside it (they would move the rows clicked below).
mkdir -p "$E2E/bin"
cp "$SONVYL_BIN" "$E2E/bin/sonvyl"
SONVYL_BIN="$E2E/bin/sonvyl"
e2e_window_manager
e2e_tray

e2e_tone_kit tones
# A second kit whose letters and other keys sound at 700 Hz, so its preview is told from the first kit's.
e2e_tone_kit tones2
for f in alpha default; do
    sox -n -r 48000 -c 1 -b 16 "$XDG_DATA_HOME/Sonvyl/Soundpacks/tones2/sounds/$f.wav" synth 0.06 sine 700 \
        fade 0 0.06 0.01 vol 0.5
done
e2e_settings '{"selectedPackId": "tones", "pitchVariation": false, "stereoPanning": false, "hasSeenWelcome": true}'
# Started as at login: only the icon shows, no window opens.
e2e_login_item
# Recording from the start: an idle null sink can take seconds to deliver its first data.
e2e_record_start
e2e_app_start

panel() { e2e_windows | awk '$4 == 320'; }

e2e_wait_for '[ -n "$(e2e_windows | awk "\$4 < 64 && \$5 < 64")" ]' || e2e_fail "no tray icon appeared"
read -r _ icon_x icon_y icon_w icon_h < <(e2e_windows | awk '$4 < 64 && $5 < 64' | head -1)
click_icon() { xdotool mousemove $((icon_x + icon_w / 2)) $((icon_y + icon_h / 2)) click 1; }

click_icon
e2e_wait_for '[ -n "$(panel)" ]' || e2e_fail "a click on the icon opened no panel"
read -r panel_id panel_x panel_y _ panel_h < <(panel)
[ "$panel_h" -eq 418 ] || e2e_fail "the panel is $panel_h high, not 418"
# It hangs below the icon, inside the screen.
[ "$panel_y" -gt "$icon_y" ] && [ $((panel_x + 320)) -le 1280 ] || e2e_fail "panel at $panel_x,$panel_y"
[ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/tray-panel-open.png"

e2e_wait_for '[ "$(xdotool getactivewindow 2>/dev/null)" = "$panel_id" ]' || e2e_fail "the panel did not take the focus"
xdotool key Escape
e2e_wait_for '[ -z "$(panel)" ]' || e2e_fail "Escape did not close the panel"

# A press outside the panel closes it too, and the click that closed it reopens nothing.
sleep 0.4
click_icon
e2e_wait_for '[ -n "$(panel)" ]' || e2e_fail "the panel did not open again"
sleep 0.3
xdotool mousemove 200 600 click 1
e2e_wait_for '[ -z "$(panel)" ]' || e2e_fail "a click outside did not close the panel"

# Open again, go to the kits page through the Kit row, choose the second kit.
sleep 0.4
click_icon
e2e_wait_for '[ -n "$(panel)" ]' || e2e_fail "the panel did not open again"
read -r panel_id panel_x panel_y _ _ < <(panel)
e2e_wait_for '[ "$(xdotool getactivewindow 2>/dev/null)" = "$panel_id" ]' || e2e_fail "the panel did not take the focus"
# The Kit row: below the header card, the volume card and the "SOUND" title.
xdotool mousemove $((panel_x + 160)) $((panel_y + 186)) click 1
e2e_wait_for '[ "$(panel | awk "{print \$5}")" = 470 ]' || e2e_fail "the Kit row did not lead to the kits page"
[ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/tray-panel-kits.png"

# The current kit's row is the highlighted band down the card's left edge; "Tones tones2" is
# the row under it (both are the user's own, in load order). Sonvyl's own kits come first, so
# the rows are found on screen rather than counted.
row_under_current()
{
    import -window root "$E2E/kits.png"
    convert "$E2E/kits.png" -crop 1x470+$((panel_x + 20))+"$panel_y" +repage txt:- |
        sed -nE 's/^0,([0-9]+): \(([0-9]+),.*/\1 \2/p' |
        awk '{ y[NR] = $1; v[NR] = $2; n[$2]++ } END {
            for (k in n) if (n[k] > best) { best = n[k]; card = k }
            # The highlight: one even run of a colour other than the card, as high as a row.
            for (i = 1; i <= NR; i = j) {
                for (j = i + 1; j <= NR && v[j] == v[i]; j++) {}
                if (y[i] > 60 && v[i] != card && j - i >= 20 && j - i <= 40) { print y[j - 1] + 17; exit }
            }
        }'
}
sleep 0.5
for attempt in 1 2 3; do
    row=$(row_under_current)
    [ -n "$row" ] && xdotool mousemove $((panel_x + 160)) $((panel_y + row)) click 1
    e2e_wait_for '[ "$(e2e_setting selectedPackId)" = "\"tones2\"" ]' && break
done
[ "$(e2e_setting selectedPackId)" = "\"tones2\"" ] || e2e_fail "the chosen kit was not stored"
sleep 0.8
e2e_record_stop
# Escape typed on the first kit, then the second kit's four-note preview.
mapfile -t heard < <(python3 "$here_lib/analyse.py" "$E2E/rec.wav" 300 500 700 1000 2000 | tee "$E2E/onsets.txt" |
    awk '{print $2}')
all="${heard[*]}"
[ "${heard[0]:-}" = 500 ] && [ "${all: -16}" = "700 700 700 2000" ] ||
    e2e_fail "expected Escape at 500 Hz, then the preview 700 700 700 2000 Hz; heard: ${heard[*]}"
[ -n "$(panel)" ] || e2e_fail "choosing a kit closed the panel"
echo "ok: icon, panel, Escape, kit chosen and previewed"
