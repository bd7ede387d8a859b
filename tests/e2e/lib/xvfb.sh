# Functions for end-to-end tests that need an X display. Source this file, then:
#   xvfb_start [extra Xvfb arguments]   starts Xvfb on a free display, exports DISPLAY and XVFB_PID
#   xvfb_stop                           stops that Xvfb by its PID
# Keys injected with xdotool reach XInput2 clients of this display; set XDG_SESSION_TYPE=x11 so
# that the program captures them there.

xvfb_start() {
    local fifo
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/sonvyl-xvfb.XXXXXX") || return 1
    mkfifo "$fifo" || return 1
    # -displayfd picks a free display and writes its number once the server accepts clients;
    # -noreset keeps it from resetting (and refusing clients meanwhile) whenever the last one leaves.
    Xvfb -displayfd 7 -screen 0 1280x800x24 -nolisten tcp -noreset "$@" 7>"$fifo" 2>/dev/null &
    XVFB_PID=$!
    local number=""
    if ! read -r -t 10 number <"$fifo"; then number=""; fi
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "xvfb_start: Xvfb did not start" >&2
        xvfb_stop
        return 1
    fi
    export DISPLAY=":$number" XVFB_PID
    export XDG_SESSION_TYPE=x11
}

xvfb_stop() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    local i state
    for i in $(seq 50); do
        # An exited child stays a zombie until waited for: that counts as gone.
        state=$(sed -E 's/^[0-9]+ \(.*\) ([A-Za-z]).*/\1/' "/proc/$XVFB_PID/stat" 2>/dev/null) || state=
        [ -n "$state" ] && [ "$state" != Z ] || break
        sleep 0.1
    done
    kill -9 "$XVFB_PID" 2>/dev/null || true
    # Its status is that of a killed server; callers running under set -e must not stop here.
    wait "$XVFB_PID" 2>/dev/null || true
    unset XVFB_PID
}
