#!/usr/bin/env bash
# input_e2e.sh <probe>: starts Xvfb at 1920x1080x24 on a free display, runs
# the input probe on it, drives it with xdotool and checks what the window
# procedure and the input devices received. Exit 77 (skipped) only when
# Xvfb is not installed.
set -u
probe=$1
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- probe output"; cat "$work/probe.log"
  echo "--- probe errors"; cat "$work/probe.err"
  exit 1
}

# A display number nobody uses; Xvfb itself refuses one taken meanwhile.
started=""
for number in $(seq 90 160); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
  Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for attempt in $(seq 1 50); do
    if DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then started=$number; break; fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$started" ] && break
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
done
[ -n "$started" ] || { cat "$work/xvfb.log"; echo "FAILED: Xvfb did not start"; exit 1; }

export DISPLAY=":$started"
unset SDL_VIDEODRIVER KV_HEADLESS
export CI=1  # a failure shows no box that could block the run
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp"
: >"$work/probe.log"
: >"$work/probe.err"
"$probe" >"$work/probe.log" 2>"$work/probe.err" &
probe_pid=$!

timeout 20 xdotool search --sync --name '^Dravmoor$' >/dev/null || fail "the window did not appear"
for attempt in $(seq 1 100); do
  grep -q '^ready$' "$work/probe.log" && break
  kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended early"
  sleep 0.1
done
grep -q '^ready$' "$work/probe.log" || fail "no frame ran"

xdotool mousemove 300 250 sleep 0.2 click 1 sleep 0.2 click 3 sleep 0.2 key Up a Return Escape

status=""
for attempt in $(seq 1 100); do
  if ! kill -0 "$probe_pid" 2>/dev/null; then
    wait "$probe_pid"; status=$?; probe_pid=""; break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the probe did not quit on Escape"
[ "$status" -eq 0 ] || fail "the probe ended with $status"

expect() {  # expect <line> ...: each line appears, in this order
  local rest
  rest=$(cat "$work/probe.log")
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
