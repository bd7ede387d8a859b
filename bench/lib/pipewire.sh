# Sourced by benchmarks: a private PipeWire with WirePlumber and pipewire-pulse, and a null sink.
#
#   pipewire_up DIR      # starts dbus-daemon, pipewire, wireplumber, pipewire-pulse; exports the
#                        # same PULSE_* variables as pulse_up, plus PIPEWIRE_RUNTIME_DIR
#   pipewire_down DIR    # stops them by PID (newest first) and removes DIR
#
# Every daemon runs with HOME and the runtime dirs inside DIR. WirePlumber's bluez monitor is
# switched off: without logind it makes WirePlumber exit at once.

source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/lib/pulse.sh"

_pw_start()
{
    local dir=$1 name=$2
    shift 2
    env -u DISPLAY -u PULSE_SERVER -u PULSE_SINK -u PULSE_CLIENTCONFIG \
        HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config" \
        PIPEWIRE_RUNTIME_DIR="$dir/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/runtime/bus" \
        setsid "$@" </dev/null >>"$dir/$name.log" 2>&1 &
    echo $! >>"$dir/pids"
}

pipewire_up()
{
    local dir=$1 sink=${2:-sonvyl_null}
    mkdir -p "$dir/home/.config/wireplumber/bluetooth.lua.d" "$dir/runtime" || return 1
    chmod 700 "$dir/runtime"
    echo "bluez_monitor.enabled = false" >"$dir/home/.config/wireplumber/bluetooth.lua.d/80-disable-bluez.lua"
    echo "autospawn = no" >"$dir/client.conf"
    : >"$dir/pids"

    _pw_start "$dir" dbus dbus-daemon --session --address="unix:path=$dir/runtime/bus" --nofork --nopidfile
    local i
    for i in $(seq 100); do
        [ -S "$dir/runtime/bus" ] && break
        sleep 0.02
    done
    _pw_start "$dir" pipewire pipewire
    for i in $(seq 100); do
        [ -S "$dir/runtime/pipewire-0" ] && break
        sleep 0.02
    done
    _pw_start "$dir" wireplumber wireplumber
    _pw_start "$dir" pipewire-pulse pipewire-pulse

    export PULSE_SERVER="unix:$dir/runtime/pulse/native"
    export PULSE_CLIENTCONFIG="$dir/client.conf"
    export PIPEWIRE_RUNTIME_DIR="$dir/runtime"
    unset PULSE_SINK
    for i in $(seq 200); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.05
    done
    pactl load-module module-null-sink sink_name="$sink" rate=48000 channels=2 >/dev/null || {
        echo "pipewire.sh: pipewire-pulse did not answer (see $dir/*.log)" >&2
        return 1
    }
    # WirePlumber must have linked the sink before a stream can find it.
    for i in $(seq 200); do
        pactl set-default-sink "$sink" 2>/dev/null && pactl list short sinks 2>/dev/null | grep -q "$sink" &&
            [ "$(pactl get-default-sink 2>/dev/null)" = "$sink" ] && break
        sleep 0.05
    done
    [ "$(pactl get-default-sink 2>/dev/null)" = "$sink" ] || {
        echo "pipewire.sh: the null sink did not become the default (see $dir/*.log)" >&2
        return 1
    }
    export PULSE_SINK="$sink"
    export PULSE_MONITOR="$sink.monitor"
}

pipewire_down()
{
    local dir=$1 pid
    [ -f "$dir/pids" ] || return 0
    for pid in $(tac "$dir/pids"); do
        stop_by_pid "$pid"
    done
    rm -rf "$dir"
}
