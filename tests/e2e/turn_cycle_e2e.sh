#!/usr/bin/env bash
# turn_cycle_e2e.sh <korvath>: four rounds of the first campaign mission
# under Xvfb at 1920x1080x24: the human ends the turn with the controller's
# button, the computer's turn ends by itself, and each round leaves a new
# autosave; four rounds leave exactly three. Exit 77 (skipped) only when
# Xvfb is not installed.
set -u
game=$1
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin game
e2e_start_xvfb 231 300
export KV_SEED=1 KV_E2E_MARKERS=1
e2e_fresh_documents
saves="$KV_DOCUMENTS_DIR/Quillstone/Dravmoor DEMO/saves"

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

"$game" >"$log" 2>"$work/game.err" &
app_pid=$!
e2e_wait_window Dravmoor 30
e2e_skip_splashes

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
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended in round $round"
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
