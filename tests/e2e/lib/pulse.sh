# Sourced by end-to-end tests and benchmarks: a private PulseAudio daemon with null sinks.
#
#   source tests/e2e/lib/pulse.sh
#   pulse_up DIR [SINK...]   # starts it; exports PULSE_SERVER, PULSE_CLIENTCONFIG, PULSE_SINK,
#                            # PULSE_MONITOR and PULSE_PID; the first sink is the default
#   pulse_down DIR           # stops it by its PID and removes DIR
#
# Sinks default to "sonvyl_null". The daemon runs with HOME and runtime dirs inside DIR, loads
# nothing but the native protocol and the null sinks, never exits when idle and never suspends.

pulse_up()
{
    local dir=$1
    shift
    local sinks=("$@")
    [ ${#sinks[@]} -gt 0 ] || sinks=(sonvyl_null)
    mkdir -p "$dir/home/.config" "$dir/runtime/pulse" || return 1
    chmod 700 "$dir/runtime" "$dir/runtime/pulse"
    # The protocol module comes last: once a client can connect, the sinks and defaults exist.
    {
        local s
        for s in "${sinks[@]}"; do
            echo "load-module module-null-sink sink_name=$s rate=48000 channels=2 ${PULSE_NULL_SINK_ARGS:-}"
        done
        echo "set-default-sink ${sinks[0]}"
        echo "set-default-source ${sinks[0]}.monitor"
        echo "load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/runtime/pulse/native"
    } >"$dir/default.pa"
    echo "autospawn = no" >"$dir/client.conf"

    env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER -u PULSE_SINK \
        HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config" \
        PULSE_RUNTIME_PATH="$dir/runtime/pulse" PULSE_CLIENTCONFIG="$dir/client.conf" \
        setsid pulseaudio -n -F "$dir/default.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --realtime=no --high-priority=yes \
        --log-target="file:$dir/pulseaudio.log" </dev/null >/dev/null 2>&1 &
    PULSE_PID=$!
    echo "$PULSE_PID" >"$dir/pulseaudio.pid"

    export PULSE_SERVER="unix:$dir/runtime/pulse/native"
    export PULSE_CLIENTCONFIG="$dir/client.conf"
    export PULSE_SINK="${sinks[0]}"
    export PULSE_MONITOR="${sinks[0]}.monitor"
    export PULSE_PID

    local i
    for i in $(seq 100); do
        if pactl info >/dev/null 2>&1; then
            return 0
        fi
        if ! kill -0 "$PULSE_PID" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    echo "pulse.sh: the sound server did not start (see $dir/pulseaudio.log)" >&2
    return 1
}

# A process killed by us can stay a zombie when PID 1 does not reap it: state Z counts as gone.
_pulse_alive()
{
    [ -r "/proc/$1/stat" ] || return 1
    local state
    state=$(sed -E 's/^[0-9]+ \(.*\) ([A-Za-z]).*/\1/' "/proc/$1/stat" 2>/dev/null)
    [ "$state" != Z ] && [ -n "$state" ]
}

# SIGTERM, then SIGKILL if the process is still there after about 2.5 s.
stop_by_pid()
{
    local pid=$1 i
    # Callers may run under set -e: a daemon already gone must not stop their clean-up.
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 50); do
        _pulse_alive "$pid" || return 0
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
}

pulse_down()
{
    local dir=$1 pid
    pid=$(cat "$dir/pulseaudio.pid" 2>/dev/null) || pid=
    [ -n "$pid" ] && stop_by_pid "$pid"
    rm -rf "$dir"
}
