#!/usr/bin/env bash
# What each view costs while it is on screen: per state, the program is started as a user gets
# it on a private Xvfb (openbox, an XEmbed tray) with a private PulseAudio, another X window
# (xev) holds the focus, and the program's whole process tree is measured at rest and while
# 10 keys a second are typed into that window.
#   bench/ui-cost.sh [-i IDLE_S] [-t TYPING_S] [-F] [STATE...]
#   defaults: -i 20 -t 20, every state; -F adds the frames a second each state draws (the scene
#   graph's render timing is switched on for it, which costs a little itself).
# States: tray (started as at login, the icon only), welcome (a first launch), settings-<page>
# for sounds mix create behaviour look about (a second launch opens the settings window on its
# stored page), overlay (visualizerEnabled, xcompmgr running) and screenkey (the keystroke
# display, the same harness and compositor, when it is installed).
# Figures: on-CPU time as % of one core (the scheduler's own count, /proc/<pid>/task/*/schedstat,
# summed over every thread of the tree; a thread that ends inside a window loses its share) and
# peak memory (VmHWM, summed over the tree); beside them, what the display server (Xvfb, and
# xcompmgr where it runs) spent while typing, since a window may leave its drawing to the server.
# Goals: every window at rest < 0.5 %; typing with a settings page open <= tray + 0.5 points
# (About <= tray + 2); overlay typing <= screenkey and < 5 %.
set -u
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export SONVYL_BUILD_DIR=${SONVYL_BUILD_DIR:-$top/build}
idle_s=20 typing_s=20 frames=
while getopts "i:t:Fh" opt; do
    case $opt in
    i) idle_s=$OPTARG ;;
    t) typing_s=$OPTARG ;;
    F) frames=1 ;;
    *) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
states=("$@")
if [ ${#states[@]} -eq 0 ]; then
    states=(tray welcome)
    for p in sounds mix create behaviour look about; do states+=("settings-$p"); done
    states+=(overlay screenkey)
fi
[ -x "$SONVYL_BUILD_DIR/bin/sonvyl" ] || cmake --build "$SONVYL_BUILD_DIR" --target sonvyl >/dev/null
for cmd in Xvfb openbox trayer xcompmgr xev xdotool; do
    command -v "$cmd" >/dev/null || { echo "ui-cost: $cmd is not installed (scripts/setup test)" >&2; exit 1; }
done

# The pid and every descendant of it.
tree()
{
    local child
    echo "$1"
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        tree "$child"
    done
}

# "tid nanoseconds on a CPU" for every thread of the tree.
runtimes()
{
    local pid t
    for pid in $(tree "$1"); do
        for t in /proc/"$pid"/task/*; do
            [ -r "$t/schedstat" ] && echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat")"
        done
    done 2>/dev/null
}

# On-CPU % of one core between two runtimes lists taken WALL_NS apart (a new thread counts from 0).
percent()
{
    awk -v wall="$3" 'NR == FNR { a[$1] = $2; next } { d += $2 - ($1 in a ? a[$1] : 0) }
        END { printf "%.2f", 100 * d / wall }' "$1" "$2"
}

peak_mb()
{
    local pid kb=0 v
    for pid in $(tree "$1"); do
        v=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        kb=$((kb + ${v:-0}))
    done
    awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }'
}

# Frames the render loops have drawn so far, as their timing lines tell (with -F).
frame_count() { grep -ci "frame rendered" "$E2E/app.log" 2>/dev/null; }
per_second() { awk -v n="$1" -v ns="$2" 'BEGIN { printf "%.1f", n / (ns / 1e9) }'; }

# xdotool arguments: COUNT key taps, each held 50 ms, 100 ms apart.
taps()
{
    awk -v n="$1" 'BEGIN { split("a s d f g h j k l q w e r t y u i o p z x c v b n m", k, " ")
        for (i = 0; i < n; i++) printf "keydown --delay 0 %s sleep 0.05 keyup --delay 0 %s sleep 0.05 ", k[i % 26 + 1], k[i % 26 + 1] }'
}

# One state, run in a subshell of its own: prints "state idle typing peak idle_fps typing_fps".
measure()
{
    local state=$1
    source "$top/tests/e2e/lib/app.sh"
    e2e_begin "ui-cost-$state" >/dev/null
    # Only what the bench waits for is logged: the rest stays as quiet as a user's default.
    export QT_LOGGING_RULES="app.morvane.sonvyl.app.info=true;app.morvane.sonvyl.settings.info=true"
    [ -n "$frames" ] && export QSG_RENDER_TIMING=1 QT_LOGGING_RULES="$QT_LOGGING_RULES;qt.scenegraph.time.*=true"
    e2e_window_manager
    e2e_tray
    local display_pids=$XVFB_PID
    case $state in overlay | screenkey)
        xcompmgr >"$E2E/xcompmgr.log" 2>&1 &
        _e2e_pids+=($!)
        display_pids+=" $!"
        ;;
    esac
    e2e_tone_kit tones
    local settings='"selectedPackId": "tones", "hasSeenWelcome": true'
    case $state in
    welcome) settings='"selectedPackId": "tones"' ;;
    settings-*) settings+=", \"lastSettingsPage\": \"${state#settings-}\"" ;;
    overlay) settings+=', "visualizerEnabled": true' ;;
    esac
    e2e_settings "{$settings}"

    # The window that holds the focus and takes every typed key.
    xev -geometry 300x200+20+300 >/dev/null 2>&1 &
    _e2e_pids+=($!)
    local focus=
    e2e_wait_for 'focus=$(xdotool search --name "^Event Tester$" 2>/dev/null | head -n1); [ -n "$focus" ]' ||
        e2e_fail "no xev window"

    local pid
    case $state in
    screenkey)
        screenkey --no-systray >"$E2E/app.log" 2>&1 &
        pid=$!
        _e2e_pids+=($pid)
        e2e_wait_for 'xdotool search --name "^screenkey$" >/dev/null 2>&1' || e2e_fail "screenkey did not start"
        ;;
    welcome)
        e2e_app_start
        pid=$APP_PID
        e2e_wait_for '[ -n "$(e2e_windows | awk "\$4 == 470")" ]' || e2e_fail "no welcome window"
        ;;
    *)
        e2e_login_item
        e2e_app_start
        pid=$APP_PID
        if [ "${state#settings-}" != "$state" ]; then
            "$SONVYL_BIN" >>"$E2E/second.log" 2>&1
            e2e_wait_for 'grep -q "settings window drawn" "$E2E/app.log"' || e2e_fail "no settings window"
        fi
        ;;
    esac
    sleep 2
    xdotool windowactivate --sync "$focus" 2>/dev/null || xdotool windowfocus --sync "$focus"
    sleep 3 # past start-up and the windows' entrances

    local r0=$E2E/r0 r1=$E2E/r1 t0 t1 f0 f1 idle typing display idle_fps typing_fps
    runtimes "$pid" >"$r0"
    f0=$(frame_count) t0=$(date +%s%N)
    sleep "$idle_s"
    runtimes "$pid" >"$r1"
    f1=$(frame_count) t1=$(date +%s%N)
    idle=$(percent "$r0" "$r1" $((t1 - t0)))
    idle_fps=$(per_second $((f1 - f0)) $((t1 - t0)))

    local d0=$E2E/d0 d1=$E2E/d1 p
    runtimes "$pid" >"$r0"
    for p in $display_pids; do runtimes "$p"; done >"$d0"
    f0=$(frame_count) t0=$(date +%s%N)
    # shellcheck disable=SC2046
    xdotool $(taps $((typing_s * 10)))
    runtimes "$pid" >"$r1"
    for p in $display_pids; do runtimes "$p"; done >"$d1"
    f1=$(frame_count) t1=$(date +%s%N)
    typing=$(percent "$r0" "$r1" $((t1 - t0)))
    display=$(percent "$d0" "$d1" $((t1 - t0)))
    typing_fps=$(per_second $((f1 - f0)) $((t1 - t0)))
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$focus" ] || echo "ui-cost: $state: the focus left xev" >&2
    echo "$state $idle $typing $(peak_mb "$pid") $display $idle_fps $typing_fps"
}

echo "on-CPU % of one core, at rest ${idle_s} s and typing ${typing_s} s at 10 keys/s into another window"
if [ -n "$frames" ]; then
    echo "| state | idle | typing | peak memory | display server typing | frames/s idle | frames/s typing |"
    echo "|---|---|---|---|---|---|---|"
else
    echo "| state | idle | typing | peak memory | display server typing |"
    echo "|---|---|---|---|---|"
fi
for state in "${states[@]}"; do
    if [ "$state" = screenkey ] && ! command -v screenkey >/dev/null; then
        echo "| screenkey | not installed | | |"
        continue
    fi
    row=$( (measure "$state") ) && [ -n "$row" ] || { echo "| $state | failed | | |"; continue; }
    read -r name idle typing peak display idle_fps typing_fps <<<"$row"
    line="| $name | $idle % | $typing % | $peak MB | $display % |"
    [ -n "$frames" ] && line+=" $idle_fps | $typing_fps |"
    echo "$line"
done
