#!/usr/bin/env bash
# scripts/bench runs bench/*.sh: the key press latency benchmark with its defaults (both servers).
exec "$(dirname "$0")/keypress-latency" "$@"
