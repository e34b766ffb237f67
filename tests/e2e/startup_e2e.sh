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
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin game
e2e_start_xvfb 161 230
export KV_SEED=1 KV_E2E_MARKERS=1
e2e_fresh_documents
settings="$KV_DOCUMENTS_DIR/Quillstone/Dravmoor DEMO/settings.dvm"

"$game" >"$log" 2>"$work/game.err" &
app_pid=$!
e2e_wait_window Dravmoor 30
# Both splash screens are skippable.
e2e_skip_splashes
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
e2e_wait_exit 150
[ -n "$status" ] || fail "the game did not quit"
[ "$status" -eq 0 ] || fail "the game ended with $status"
[ "$(stat -c %s "$settings")" -eq 30 ] || fail "settings.dvm is not 30 bytes after the run"

# A second start: the campaign menu, mission 1 (pressed for the player by
# the progress) started, its map reached; the end of the session (SIGTERM,
# as a closed window) leaves the game and ends with 0.
: >"$log"
"$game" >"$log" 2>"$work/game.err" &
app_pid=$!
# The first window may linger in the server's lists: the state line tells.
e2e_skip_splashes
sleep 0.5
xdotool mousemove 960 418 sleep 0.3 click 1
sleep 1
xdotool mousemove 1500 878 sleep 0.3 click 1
wait_for_line "state 4" 50
wait_for_line "state 1" 600
sleep 1
kill -TERM "$app_pid"
e2e_wait_exit 150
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
