#!/usr/bin/env bash
# input_e2e.sh <probe>: starts Xvfb at 1920x1080x24 on a free display, runs
# the input probe on it, drives it with xdotool and checks what the window
# procedure and the input devices received. Exit 77 (skipped) only when
# Xvfb is not installed.
set -u
probe=$1
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin probe
e2e_start_xvfb 90 160
"$probe" >"$log" 2>"$work/probe.err" &
app_pid=$!

e2e_wait_window Dravmoor 20
for attempt in $(seq 1 100); do
  grep -q '^ready$' "$log" && break
  kill -0 "$app_pid" 2>/dev/null || fail "the probe ended early"
  sleep 0.1
done
grep -q '^ready$' "$log" || fail "no frame ran"

xdotool mousemove 300 250 sleep 0.2 click 1 sleep 0.2 click 3 sleep 0.2 key Up a Return Escape

e2e_wait_exit 100
[ -n "$status" ] || fail "the probe did not quit on Escape"
[ "$status" -eq 0 ] || fail "the probe ended with $status"

expect() {  # expect <line> ...: each line appears, in this order
  local rest
  rest=$(cat "$log")
  for line in "$@"; do
    printf '%s\n' "$rest" | grep -qxF "$line" || fail "missing (in order): $line"
    rest=$(printf '%s\n' "$rest" | sed -n "/^$(printf '%s' "$line" | sed 's/[][\.*^$/]/\\&/g')\$/,\$p" | tail -n +2)
  done
}
expect "mode 1920 1080 32" "message activate 1" "ready" \
       "button 0 down 300 250" "button 0 up 300 250" "button 1 down 300 250" "button 1 up 300 250"
expect "message keydown 72" "message keydown 30" "message char 97" "message keydown 28" "message char 13" \
       "message keyup 1"
expect "key released 72" "key released 30" "key released 28" "key released 1" "shutdown"
echo "input end to end: passed"
