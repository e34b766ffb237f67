#!/usr/bin/env bash
# startup_e2e.sh <korvath>: the game's start as a new user meets it, under
# Xvfb at 1920x1080x24: the splash screens skipped with Escape, the main
# menu, a second instance refused while the first runs, a volume and a
# switch changed in the options, quitting through the question, exit code 0
# and a settings file of exactly 30 bytes holding the changes; a second
# start whose options dialog shows them, into the map of mission 1 and back
# to the main menu through the in-game menu's question, quitting again with
# 0 and no process left behind; then the install switch without its helper
# library. Exit 77 (skipped) only when Xvfb is not installed.
set -u
game=$1
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin game
e2e_start_xvfb 161 230
export KV_SEED=1 KV_E2E_MARKERS=1
e2e_fresh_documents
settings=$(e2e_settings)
e2e_click_pause=1

# Both splash screens are skippable.
e2e_launch_to_menu "$game"
[ "$(stat -c %s "$settings")" -eq 30 ] || fail "settings.dvm is not 30 bytes"

# A second instance is refused while the first runs, without a window.
"$game" >"$work/second.log" 2>"$work/second.err"
[ $? -eq 0 ] || fail "the second instance did not end with 0"
grep -q "läuft gerade oder wird (de-)installiert" "$work/second.err" || fail "the second instance gave no message"

# The settings' music volume (float at byte 8) and enemy tracking (byte 28).
music_volume() { od -An -tf4 -j8 -N4 "$settings" | tr -d ' '; }
track_enemy() { od -An -tu1 -j28 -N1 "$settings" | tr -d ' '; }
# leftover: this run's game processes still alive (other runs may share the
# binary, not the documents folder).
leftover() {
  local pid
  for pid in $(pgrep -f -- "$game"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "KV_DOCUMENTS_DIR=$KV_DOCUMENTS_DIR" && echo "$pid"
  done
}
# quit_through_question: the main menu's quit, the question confirmed, exit 0.
quit_through_question() {
  click 960 722
  click 860 630 0
  e2e_wait_exit 150
  [ -n "$status" ] || fail "the game did not quit"
  [ "$status" -eq 0 ] || fail "the game ended with $status"
  [ "$(stat -c %s "$settings")" -eq 30 ] || fail "settings.dvm is not 30 bytes after the run"
}

# Options: the music volume one step down by its left arrow, enemy tracking
# switched off, OK. The dialog saves them at once.
sleep 0.5
click 960 570
click 920 340 0.5
click 1226 550 0.5
click 850 784
awk -v v="$(music_volume)" 'BEGIN { exit !(v > 0.3 && v < 0.41) }' ||
  fail "the music volume is $(music_volume), not one step below 0.42"
[ "$(track_enemy)" -eq 0 ] || fail "enemy tracking is still on"
changed=$(od -An -tx1 "$settings")
quit_through_question
[ "$(od -An -tx1 "$settings")" = "$changed" ] || fail "quitting changed settings.dvm"

# A second start shows the changed values: its options dialog, confirmed
# untouched, writes them back unchanged.
e2e_launch "$game"
# The first window may linger in the server's lists: the state line tells.
e2e_skip_splashes
sleep 0.5
click 960 570
click 850 784
[ "$(od -An -tx1 "$settings")" = "$changed" ] || fail "the second start's options did not show the changed values"

# The campaign menu, mission 1 (pressed for the player by the progress)
# started, its map reached; then the in-game menu, "Hauptmenü" and the
# question confirmed back to the main menu, and quitting from there.
click 960 418
click 1500 878 0
wait_for_line "state 4" 50
wait_for_line "state 1" 600
sleep 1
click 1628 1044
wait_for_line "state 2" 30
click 960 738
click 860 630 0
wait_for_count "state 3" 2 50
sleep 0.5
quit_through_question
[ "$(od -An -tx1 "$settings")" = "$changed" ] || fail "leaving the map changed settings.dvm"
[ -z "$(leftover)" ] || fail "processes left behind: $(leftover)"

# The install switches without their helper library: 255, one line, no lock.
mkdir -p "$work/emptylib" "$work/run2"
LD_LIBRARY_PATH="$work/emptylib" XDG_RUNTIME_DIR="$work/run2" "$game" /install >/dev/null 2>"$work/install.err"
code=$?
[ "$code" -eq 255 ] || fail "/install ended with $code"
[ "$(cat "$work/install.err")" = "GameuxInstallHelper.dll nicht gefunden" ] || fail "/install said: $(cat "$work/install.err")"
[ -z "$(ls -A "$work/run2")" ] || fail "/install took the lock"
echo "startup end to end: passed"
