#!/usr/bin/env bash
# startup_e2e.sh <korvath>: the game's start as a new user meets it, under
# Xvfb at 1920x1080x24: the splash screens skipped with Escape, the main
# menu, a second instance refused while the first runs, quitting through
# the question, exit code 0 and a settings file of exactly 30 bytes; a
# second start into the map of mission 1 and out again; then the install
# switch without its helper library. Exit 77 (skipped) only
# when Xvfb is not installed.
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
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- game output"; cat "$work/game.log"
  echo "--- game errors"; cat "$work/game.err"
  exit 1
}

# A display number nobody uses; Xvfb itself refuses one taken meanwhile.
started=""
for number in $(seq 161 230); do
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
settings="$KV_DOCUMENTS_DIR/Quillstone/Dravmoor DEMO/settings.dvm"

wait_for_line() {  # wait_for_line <line> <tenths of a second>
  for attempt in $(seq 1 "$2"); do
    grep -qxF "$1" "$work/game.log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "no \"$1\" in time"
}

: >"$work/game.log"
: >"$work/game.err"
"$game" >"$work/game.log" 2>"$work/game.err" &
game_pid=$!
timeout 30 xdotool search --sync --name '^Dravmoor$' >/dev/null || fail "the window did not appear"
wait_for_line "state 0" 300
# Both splash screens are skippable.
for press in 1 2 3; do
  grep -qxF "state 3" "$work/game.log" && break
  xdotool key Escape
  sleep 0.5
done
wait_for_line "state 3" 100
[ "$(stat -c %s "$settings")" -eq 30 ] || fail "settings.dvm is not 30 bytes"

# A second instance is refused while the first runs, without a window.
"$game" >"$work/second.log" 2>"$work/second.err"
[ $? -eq 0 ] || fail "the second instance did not end with 0"
grep -q "läuft gerade oder wird (de-)installiert" "$work/second.err" || fail "the second instance gave no message"

# Quit from the main menu and confirm the question (design-screen pixels).
sleep 0.5
xdotool mousemove 960 722 sleep 0.3 click 1
sleep 1
xdotool mousemove 860 630 sleep 0.3 click 1
status=""
for attempt in $(seq 1 150); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"; status=$?; game_pid=""; break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the game did not quit"
[ "$status" -eq 0 ] || fail "the game ended with $status"
[ "$(stat -c %s "$settings")" -eq 30 ] || fail "settings.dvm is not 30 bytes after the run"

# A second start: the campaign menu, mission 1 (pressed for the player by
# the progress) started, its map reached; the end of the session (SIGTERM,
# as a closed window) leaves the game and ends with 0.
: >"$work/game.log"
"$game" >"$work/game.log" 2>"$work/game.err" &
game_pid=$!
# The first window may linger in the server's lists: the state line tells.
wait_for_line "state 0" 300
for press in 1 2 3; do
  grep -qxF "state 3" "$work/game.log" && break
  xdotool key Escape
  sleep 0.5
done
wait_for_line "state 3" 100
sleep 0.5
xdotool mousemove 960 418 sleep 0.3 click 1
sleep 1
xdotool mousemove 1500 878 sleep 0.3 click 1
wait_for_line "state 4" 50
wait_for_line "state 1" 600
sleep 1
kill -TERM "$game_pid"
status=""
for attempt in $(seq 1 150); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"; status=$?; game_pid=""; break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the game did not end from the map"
[ "$status" -eq 0 ] || fail "the game ended from the map with $status"

# The install switches without their helper library: 255, one line, no lock.
mkdir -p "$work/emptylib" "$work/run2"
LD_LIBRARY_PATH="$work/emptylib" XDG_RUNTIME_DIR="$work/run2" "$game" /install >/dev/null 2>"$work/install.err"
code=$?
[ "$code" -eq 255 ] || fail "/install ended with $code"
[ "$(cat "$work/install.err")" = "GameuxInstallHelper.dll nicht gefunden" ] || fail "/install said: $(cat "$work/install.err")"
[ -z "$(ls -A "$work/run2")" ] || fail "/install took the lock"
echo "startup end to end: passed"
