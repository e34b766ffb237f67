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
saves=$(e2e_saves)
e2e_click_pause=0.5

autosaves() {
  ls "$saves"/autosave-*.sav 2>/dev/null | wc -l
}

e2e_launch_to_menu "$game"
e2e_start_first_mission

last=""
for round in 1 2 3 4; do
  # A new name each round: the names count seconds.
  sleep 1.2
  click 1800 980
  e2e_wait_autosave "$last" 900 || fail "round $round left no new autosave"
  newest=$(newest_autosave)
  last=$newest
  expected=$round
  [ "$expected" -gt 3 ] && expected=3
  [ "$(autosaves)" -eq "$expected" ] || fail "round $round: $(autosaves) autosaves, not $expected"
done
ls -A "$saves" | grep -q '\.writing$' && fail "a staging file was left"
echo "turn cycle end to end: passed"
