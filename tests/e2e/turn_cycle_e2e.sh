#!/usr/bin/env bash
# turn_cycle_e2e.sh <korvath>: four rounds of the first campaign mission
# under Xvfb at 1920x1080x24: the human ends the turn with the controller's
# button, the computer's turn ends by itself, and each round leaves a new
# autosave; four rounds leave exactly three. Exit 77 (skipped) only when
# Xvfb is not installed.
set -u
game=$1
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
stop() {  # stop <pid>: asked first, forced after three seconds
  kill "$1" 2>/dev/null || return 0
  for attempt in $(seq 1 30); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  [ -n "$game_pid" ] && stop "$game_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- game output"; cat "$work/game.log"
  echo "--- game errors"; tail -n 40 "$work/game.err"
  exit 1
}

# A display number nobody uses; Xvfb itself refuses one taken meanwhile.
started=""
for number in $(seq 231 300); do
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
export KV_SEED=1 KV_E2E_MARKERS=1
export KV_DOCUMENTS_DIR="$work/documents" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp"
saves="$KV_DOCUMENTS_DIR/Quillstone/Dravmoor DEMO/saves"

wait_for_line() {  # wait_for_line <line> <tenths of a second>
  for attempt in $(seq 1 "$2"); do
    grep -qxF "$1" "$work/game.log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "no \"$1\" in time"
}

autosaves() {
  ls "$saves"/autosave-*.sav 2>/dev/null | wc -l
}

newest_autosave() {
  ls -t "$saves"/autosave-*.sav 2>/dev/null | head -n 1
}

click() {  # click <x> <y>, design-screen pixels
  xdotool mousemove "$1" "$2" sleep 0.3 click 1
  sleep 0.5
}

: >"$work/game.log"
: >"$work/game.err"
"$game" >"$work/game.log" 2>"$work/game.err" &
game_pid=$!
timeout 30 xdotool search --sync --name '^Dravmoor$' >/dev/null || fail "the window did not appear"
wait_for_line "state 0" 300
for press in 1 2 3; do
  grep -qxF "state 3" "$work/game.log" && break
  xdotool key Escape
  sleep 0.5
done
wait_for_line "state 3" 100

# Main menu: start; campaign menu: mission 1, start.
click 960 418
click 460 278
click 1500 878
wait_for_line "state 1" 600
sleep 2

last=""
for round in 1 2 3 4; do
  # A new name each round: the names count seconds.
  sleep 1.2
  click 1800 980
  for attempt in $(seq 1 900); do
    newest=$(newest_autosave)
    [ -n "$newest" ] && [ "$newest" != "$last" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended in round $round"
    sleep 0.1
  done
  newest=$(newest_autosave)
  [ -n "$newest" ] && [ "$newest" != "$last" ] || fail "round $round left no new autosave"
  last=$newest
  expected=$round
  [ "$expected" -gt 3 ] && expected=3
  [ "$(autosaves)" -eq "$expected" ] || fail "round $round: $(autosaves) autosaves, not $expected"
done
ls -A "$saves" | grep -q '\.writing$' && fail "a staging file was left"
echo "turn cycle end to end: passed"
