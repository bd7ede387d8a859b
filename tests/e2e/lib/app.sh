# Sourced by the end-to-end tests: a fresh user, a private X server and sound server, fixture kits
# of pure tones, and the real program. Everything started here is stopped by PID on exit.
#
#   e2e_begin NAME        # makes $E2E (temp dir), fresh HOME/XDG dirs, Xvfb (plus $E2E_XVFB_ARGS), PulseAudio
#   e2e_tone_kit ID       # a user kit: "a" 1000 Hz, "alpha" 500 Hz, "default" 300 Hz, "space" 2000 Hz
#   e2e_settings JSON     # writes the settings file
#   e2e_record_start / e2e_record_stop   # records the null sink's monitor into $E2E/rec.wav
#   e2e_app_start [ARGS]  # starts sonvyl, waits (up to 15 s) until it runs; $APP_PID
#   e2e_keys KEY...       # xdotool keys, 150 ms apart
#   e2e_onsets            # "<seconds> <frequency> <peak>" per sound in the recording
#   e2e_fail MESSAGE      # prints the logs and fails
#   e2e_windows           # our visible windows, "id x y width height" each
#   e2e_window_manager    # openbox on the private display
#   e2e_tray              # an XEmbed tray (trayer) in the top right corner, under the window manager
#   e2e_login_item        # the autostart entry: Sonvyl starts as at login, the icon only
#   e2e_wait_for COND     # evaluates COND until it holds, at most 20 s

here_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here_lib/pulse.sh"
source "$here_lib/xvfb.sh"
SONVYL_BUILD_DIR=${SONVYL_BUILD_DIR:-$(cd "$here_lib/../../.." && pwd)/build}
SONVYL_BIN=${SONVYL_BIN:-$SONVYL_BUILD_DIR/bin/sonvyl}

_e2e_pids=()

e2e_cleanup()
{
    local pid
    for pid in "${_e2e_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null
    done
    sleep 0.2
    for pid in "${_e2e_pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
    xvfb_stop
    [ -n "${E2E:-}" ] && pulse_down "$E2E/pa" 2>/dev/null
    [ -n "${E2E:-}" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E"
}

e2e_fail()
{
    echo "FAIL: $*" >&2
    [ -f "$E2E/app.log" ] && { echo "--- app.log" >&2; cat "$E2E/app.log" >&2; }
    [ -f "$E2E/onsets.txt" ] && { echo "--- onsets" >&2; cat "$E2E/onsets.txt" >&2; }
    exit 1
}

e2e_begin()
{
    E2E=$(mktemp -d "/tmp/sonvyl-e2e-$1.XXXXXX")
    trap e2e_cleanup EXIT
    export HOME="$E2E/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_RUNTIME_DIR="$E2E/run"
    mkdir -p "$XDG_CONFIG_HOME/Sonvyl" "$XDG_DATA_HOME/Sonvyl/Soundpacks" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM
    export QT_LOGGING_RULES="app.morvane.sonvyl.*=true"

    # shellcheck disable=SC2086 # E2E_XVFB_ARGS holds several arguments, e.g. another screen size
    xvfb_start ${E2E_XVFB_ARGS:-} || e2e_fail "Xvfb did not start"
    pulse_up "$E2E/pa" sonvyl_null sonvyl_other || e2e_fail "PulseAudio did not start"
}

e2e_tone_kit()
{
    local id=$1 dir="$XDG_DATA_HOME/Sonvyl/Soundpacks/$1"
    mkdir -p "$dir/sounds"
    local name freq
    for name in a:1000 alpha:500 default:300 space:2000; do
        freq=${name#*:}
        name=${name%%:*}
        sox -n -r 48000 -c 1 -b 16 "$dir/sounds/$name.wav" synth 0.06 sine "$freq" fade 0 0.06 0.01 vol 0.5
    done
    cat >"$dir/config.json" <<JSON
{
  "id": "$id",
  "metadata": {"name": "Tones $id", "brand": "Test", "author": "Test", "supportsKeyUp": false},
  "license": {"type": "CC0-1.0", "url": "https://example.org"},
  "sounds": {
    "a": {"down": ["a.wav"], "up": []},
    "alpha": {"down": ["alpha.wav"], "up": []},
    "default": {"down": ["default.wav"], "up": []},
    "space": {"down": ["space.wav"], "up": []}
  }
}
JSON
}

e2e_settings()
{
    printf '%s\n' "$1" >"$XDG_CONFIG_HOME/Sonvyl/settings.json"
}

e2e_record_start()
{
    "$SONVYL_BUILD_DIR/bin/pa-rec-ts" -d "$PULSE_MONITOR" -o "$E2E/rec.wav" >"$E2E/rec.ready" 2>>"$E2E/rec.log" &
    REC_PID=$!
    _e2e_pids+=($REC_PID)
    # An idle null sink renders two seconds ahead: the first data can take that long.
    local i
    for i in $(seq 200); do
        grep -q ready "$E2E/rec.ready" 2>/dev/null && return 0
        sleep 0.05
    done
    e2e_fail "the recorder got no data"
}

e2e_record_stop()
{
    sleep 0.5
    kill -INT "$REC_PID" 2>/dev/null
    wait "$REC_PID" 2>/dev/null
}

e2e_app_start()
{
    local before
    before=$(grep -c "sonvyl is running" "$E2E/app.log" 2>/dev/null)
    "$SONVYL_BIN" "$@" >>"$E2E/app.log" 2>&1 &
    APP_PID=$!
    _e2e_pids+=($APP_PID)
    local i
    for i in $(seq 300); do
        [ "$(grep -c "sonvyl is running" "$E2E/app.log" 2>/dev/null)" -gt "${before:-0}" ] && return 0
        kill -0 "$APP_PID" 2>/dev/null || e2e_fail "sonvyl exited at start"
        sleep 0.05
    done
    e2e_fail "key capture did not start"
}

e2e_keys()
{
    local k
    for k in "$@"; do
        xdotool key --delay 0 "$k"
        sleep 0.15
    done
}

e2e_onsets()
{
    python3 "$here_lib/analyse.py" "$E2E/rec.wav" | tee "$E2E/onsets.txt"
}

e2e_window_manager()
{
    openbox --sm-disable >"$E2E/openbox.log" 2>&1 &
    _e2e_pids+=($!)
    sleep 0.5
}

e2e_tray()
{
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true \
        >"$E2E/trayer.log" 2>&1 &
    _e2e_pids+=($!)
}

e2e_login_item()
{
    mkdir -p "$XDG_CONFIG_HOME/autostart"
    printf '[Desktop Entry]\nType=Application\nName=Sonvyl\nExec=%s\n' "$SONVYL_BIN" \
        >"$XDG_CONFIG_HOME/autostart/app.morvane.sonvyl.desktop"
}

e2e_windows()
{
    local w
    for w in $(xdotool search --onlyvisible --class sonvyl 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        echo "$WINDOW $X $Y $WIDTH $HEIGHT"
    done
}

# 20 s by the clock, however slow each look is on a busy machine.
e2e_wait_for()
{
    local end=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$end" ]; do
        eval "$1" && return 0
        sleep 0.05
    done
    eval "$1"
}

# Waits (at most 15 s) for a child to exit; its status lands in EXIT_STATUS ("timeout" if it did not).
e2e_wait_exit()
{
    local pid=$1 i
    EXIT_STATUS=timeout
    for i in $(seq 300); do
        if ! _pulse_alive "$pid"; then
            wait "$pid" 2>/dev/null
            EXIT_STATUS=$?
            return
        fi
        sleep 0.05
    done
}

e2e_setting()
{
    python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' \
        "$XDG_CONFIG_HOME/Sonvyl/settings.json" "$1"
}
