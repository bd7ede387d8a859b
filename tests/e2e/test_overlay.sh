#!/usr/bin/env bash
# The keystroke overlay on a real X server: an unmanaged window that never takes the focus and
# lets clicks through; without a compositing manager it keeps to the keycaps' band (a bare
# transparent window would veil the screen in black) and hides with no keycap, with one
# (xcompmgr) it covers the screen's whole area.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin overlay
e2e_tone_kit tones
e2e_settings '{"selectedPackId": "tones", "hasSeenWelcome": true, "visualizerEnabled": true}'
e2e_window_manager

# A window below the overlay that logs what reaches it, focused by the window manager.
xev -geometry 600x300+340+400 -event button -event keyboard >"$E2E/xev.log" 2>&1 &
_e2e_pids+=($!)
for i in $(seq 100); do
    below=$(xdotool search --name '^Event Tester$' 2>/dev/null | head -n1)
    [ -n "$below" ] && break
    sleep 0.05
done
[ -n "$below" ] || e2e_fail "the test window did not appear"

e2e_app_start
overlay=
for i in $(seq 300); do
    overlay=$(xdotool search --name '^Sonvyl overlay$' 2>/dev/null | head -n1)
    [ -n "$overlay" ] && break
    sleep 0.05
done
[ -n "$overlay" ] || e2e_fail "no overlay window"
xwininfo -id "$overlay" | grep -q 'Override Redirect State: yes' || e2e_fail "the overlay is a managed window"

geometry() { xwininfo -id "$overlay" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'; }
# Without a compositor and with no keycap the window waits, 1 x 1, off the screen.
mapped() { read -r x y w h <<<"$(geometry)"; [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$w" -gt 1 ]; }
# Polls a condition for up to 5 s (a sanitizer build is slow).
within() { local i; for i in $(seq 100); do eval "$1" && return 0; sleep 0.05; done; return 1; }

# No compositor: nothing shows until a key, then only the keycaps' band at the bottom centre.
sleep 0.5
mapped && e2e_fail "without a compositor the overlay is on screen with no keycap: $(geometry)"
xdotool key --delay 0 a
within mapped || e2e_fail "a key showed no keycap band"
sleep 0.3
read -r x y w h <<<"$(geometry)"
[ "$h" -lt 120 ] && [ "$w" -lt 400 ] || e2e_fail "the band is not the keycaps' own: $x $y $w $h"
[ $((y + h)) -le 800 ] && [ $((y + h)) -ge 740 ] || e2e_fail "the band is not at the bottom: $x $y $w $h"
[ $((x + w / 2)) -ge 600 ] && [ $((x + w / 2)) -le 680 ] || e2e_fail "the band is not centred: $x $y $w $h"
within '! mapped' || e2e_fail "the band stayed after its keycap left"

# With a compositor the next keycap brings the whole transparent area.
xcompmgr >"$E2E/xcompmgr.log" 2>&1 &
_e2e_pids+=($!)
sleep 0.5
# The screen's colour where the keycap will sit (bottom centre, 24 up), as "r g b" of 0..255.
pixel() { import -window root -crop 1x1+640+754 -depth 8 txt:- | awk 'NR == 2 { gsub(/[()]/, "", $2); print $2 }' | tr , ' '; }
near() { read -r a b c <<<"$1"; read -r d e f <<<"$2"; [ $(((a - d) ** 2 + (b - e) ** 2 + (c - f) ** 2)) -le 48 ]; }
before=$(pixel)
xdotool key --delay 0 s
within '[ "$(geometry)" = "0 0 1280 800" ]' || e2e_fail "under a compositor the overlay does not cover the screen: $(geometry)"
# The keycap is drawn (its dark key top), and once it has gone it leaves no trace.
sleep 0.5
read -r r g b <<<"$(pixel)"
[ $((r + g + b)) -lt 200 ] && ! near "$r $g $b" "$before" || e2e_fail "no keycap drawn where it sits: $r $g $b over $before"
within 'near "$(pixel)" "$before"' || e2e_fail "the keycap left a trace: $(pixel) over $before"

# Clicks at the overlay's place reach the window below; the focus stays where it was. (The
# program opened its settings window at start: the test window comes back on top first.)
xdotool windowactivate --sync "$below" 2>/dev/null || xdotool windowfocus --sync "$below"
sleep 0.3
focused=$(xdotool getwindowfocus)
[ "$focused" = "$below" ] || e2e_fail "the test window did not get the focus"
xdotool mousemove --sync 640 550 click 1
xdotool key --delay 50 d f g h
within 'grep -q ButtonPress "$E2E/xev.log"' || e2e_fail "a click over the overlay did not reach the window below"
within 'grep -q KeyPress "$E2E/xev.log"' || e2e_fail "the focused window lost the typed keys"
[ "$(xdotool getwindowfocus)" = "$focused" ] || e2e_fail "typing moved the focus"
echo "ok: overlay band without a compositor, whole area with one, clicks and focus pass through"
