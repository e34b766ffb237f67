#!/usr/bin/env bash
# ingame_menus_e2e.sh <korvath> <save_probe>: the in-game menus of the real
# binary under Xvfb at 1920x1080x24, as a new player uses them. The first
# mission: a unit bought at the barracks, the game saved through the in-game
# menu, the save read by the probe (one stack more, the credits lower by its
# price), loaded back through the load menu and saved again (the same).
# Then a save one end of turn from a win: the turn ended, the won dialog
# confirmed, the campaign's progress raised in settings.dvm and the second
# mission started from the campaign menu, where the end of the turn passes
# to the opponent and comes back with an autosave.
# Exit 77 (skipped) only when Xvfb is not installed.
set -u
game=$1
probe=$2
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin game
e2e_start_xvfb 371 400
export KV_SEED=7 KV_E2E_MARKERS=1
e2e_fresh_documents
saves=$(e2e_saves)
settings=$(e2e_settings)

saves_now() {
  ls "$saves"/*.sav 2>/dev/null | wc -l
}

newest_save() {
  ls -t "$saves"/*.sav 2>/dev/null | head -n 1
}

report() {  # report <save>: the probe's four lines
  (cd "$(dirname "$game")/game" && "$probe" report "$1") || fail "the probe could not read $1"
}

value() {  # value <name> <report>
  printf '%s\n' "$2" | sed -n "s/^$1 //p"
}

# The game's controls on the 1920 x 1080 screen.
menu_button="1628 1044"       # controller menu: Menü
finish_round="1800 980"       # controller menu: end of turn
ingame_save="960 510"         # in-game main menu: Speichern
ingame_load="960 434"         # in-game main menu: Laden
ingame_continue="960 355"     # in-game main menu: Weiterspielen
main_load="960 494"           # main menu: Spiel laden
saveload_action="770 842"     # save and load menu: Speichern / Laden
saveload_row0="900 254"       # save and load menu: the oldest save
saveload_back="1150 842"      # save and load menu: Zurück
won_ok="860 630"              # won dialog (a question box): OK
campaign_mission2="459 353"   # campaign menu: Mission 2
campaign_start="1500 878"     # campaign menu: Start
barracks="191 521"            # the first mission's barracks at its start view
buy_row0="1600 306"           # buy menu: the first unit
buy_units="1630 242"          # buy menu: Kaufen

save_and_wait() {  # in-game menu, save, SAVE: a new file appears; back to the map
  local before attempt
  before=$(saves_now)
  click $menu_button
  click $ingame_save
  click $saveload_action
  for attempt in $(seq 1 100); do
    [ "$(saves_now)" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$(saves_now)" -gt "$before" ] || fail "SAVE wrote no file"
  click $saveload_back
  click $ingame_continue
}

fresh=$(cd "$(dirname "$game")/game" && "$probe" fresh) || fail "the probe could not start the first mission"

e2e_launch_to_menu "$game"

e2e_start_first_mission

# Buy one unit at the barracks.
click $barracks
click $buy_row0
click $buy_units
save_and_wait
first=$(newest_save)
case "$(basename "$first")" in
  Br*-*.sav) ;;
  *) fail "the save is named $(basename "$first"), not after the mission" ;;
esac
bought=$(report "$first")
[ "$(value stacks "$bought")" -eq $(($(value stacks "$fresh") + 1)) ] || fail "no new stack: $bought"
[ "$(value credits "$bought")" -lt "$(value credits "$fresh")" ] || fail "nothing was paid: $bought"
[ $(($(value credits "$bought") + $(value worth "$bought"))) -eq \
  $(($(value credits "$fresh") + $(value worth "$fresh"))) ] || fail "credits not lower by the price: $bought"

# Load it back through the load menu, then save again: a second file.
loads=$(count_lines "state 1")
click $menu_button
click $ingame_load
click $saveload_row0
click $saveload_action
wait_for_count "state 1" $((loads + 1)) 600
sleep 2
sleep 1.2  # the names count seconds
save_and_wait
second=$(newest_save)
[ "$second" != "$first" ] || fail "the second save overwrote the first"
[ "$(report "$second")" = "$bought" ] || fail "the reloaded game saved differently: $(report "$second")"
echo "buy, save, load and save again: passed"

# The near-win save: its goal city is taken, the end of the turn wins.
e2e_stop "$app_pid"
app_pid=""
rm -f "$saves"/*.sav
(cd "$(dirname "$game")/game" && "$probe" near-win "$saves/Sieg-01-01-2009-00-00-00.sav") ||
  fail "the probe could not write the near-win save"
e2e_launch_to_menu "$game"
click $main_load
click $saveload_row0
click $saveload_action
wait_for_count "state 1" 1 600
sleep 2
click $finish_round
sleep 3
click $won_ok
wait_for_count "state 3" 2 300
progress=$(od -An -tu1 -j20 -N1 "$settings" | tr -d ' ')
[ "$progress" = "2" ] || fail "campaign progress is $progress, not 2"

# The campaign menu offers mission 2: choose it and start it.
loads=$(count_lines "state 1")
click $campaign_mission2
click $campaign_start
wait_for_count "state 1" $((loads + 1)) 600
sleep 2

# The won turn left the controller for an opponent that never played: in
# the second mission it takes the click again and the turn comes back.
click $finish_round
e2e_wait_autosave "" 900 || fail "the second mission's end of turn left no autosave"
echo "in-game menus end to end: passed"
