#!/usr/bin/env bash
# CPU of a process that holds the running output while nobody types, against a private
# PulseAudio daemon: bench/idle-cpu.sh [SECONDS] (60 by default). Goal: below 0.5 % of one core.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SONVYL_BUILD_DIR:-$top/build}
seconds=${1:-60}
tool=$build/bin/sonvyl-idle-output
[ -x "$tool" ] || cmake --build "$build" --target sonvyl-idle-output >/dev/null

source "$top/tests/e2e/lib/pulse.sh"
dir=$(mktemp -d /tmp/sonvyl-idle-XXXXXX)
app=
cleanup()
{
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    pulse_down "$dir"
}
trap cleanup EXIT
pulse_up "$dir"

out=$dir/idle-output.txt
"$tool" $((seconds + 5)) >"$out" &
app=$!
for _ in $(seq 100); do grep -q ready "$out" 2>/dev/null && break; sleep 0.05; done
sleep 2 # past start-up

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks "$app")
sleep "$seconds"
after=$(ticks "$app")
wait "$app"
app=
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle_cpu_percent %.3f (over %d s, goal < 0.5)\n", (a - b) / hz / s * 100, s }'
cat "$out" | grep -v ready
