#!/usr/bin/env bash
# On a 1024 x 600 screen under a window manager that draws title bars, the welcome window and the
# settings window each open whole inside the screen, title bar included, the settings window no
# taller than the screen.
set -u
export E2E_XVFB_ARGS="-screen 0 1024x600x24"
source "$(dirname "$0")/lib/app.sh"
e2e_begin smallscreen
e2e_window_manager

# The frame of window $1 as "left top right bottom", from its client geometry and the frame
# extents the window manager set.
frame_of()
{
    local id=$1 extents
    eval "$(xdotool getwindowgeometry --shell "$id")"
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r fl fr ft fb <<<"${extents:-0,0,0,0}"
    echo "$((X - fl)) $((Y - ft)) $((X + WIDTH + fr)) $((Y + HEIGHT + fb))"
}

inside_screen()
{
    local name=$1 id=$2 left top right bottom
    read -r left top right bottom < <(frame_of "$id")
    [ "$top" -ge 0 ] && [ "$left" -ge 0 ] && [ "$bottom" -le 600 ] && [ "$right" -le 1024 ] ||
        e2e_fail "the $name window's frame $left,$top-$right,$bottom is not inside the 1024 x 600 screen"
}

e2e_app_start
e2e_wait_for '[ -n "$(e2e_windows | awk "\$4 == 470")" ]' || e2e_fail "no welcome window at first launch"
sleep 0.5
read -r welcome _ < <(e2e_windows | awk '$4 == 470')
inside_screen welcome "$welcome"

"$SONVYL_BIN" >>"$E2E/second.log" 2>&1
e2e_wait_for '[ -n "$(e2e_windows | awk "\$4 == 820")" ]' || e2e_fail "a second launch did not open the settings window"
sleep 0.5
read -r settings _ < <(e2e_windows | awk '$4 == 820')
inside_screen settings "$settings"
[ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/small-screen.png"
echo "ok: on a 1024 x 600 screen the welcome and settings windows open whole inside it"
