#!/usr/bin/env bash
# map_orders_e2e.sh <korvath> <map_probe>: orders on the map of the first
# campaign mission under Xvfb at 1920x1080x24, seeded. Round 1: the tank is
# selected and moved beside the fuel truck, the truck's refuelling is armed
# with the unit panel's special-action button and fired on the tank. Round
# 2 on: an own stack attacks an enemy in range (the pair read from the
# last autosave), the tank closing in until one is. Each outcome is read back from the newest autosave by the map
# probe. Exit 77 (skipped) only when Xvfb is not installed.
set -u
game=$1
probe=$2
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin game
e2e_start_xvfb 401 440
export KV_SEED=7 KV_E2E_MARKERS=1
e2e_fresh_documents

# tile <column> <row>: the screen point of the tile's centre.
tile() {
  "$probe" tiles "$1,$2" | awk '$1 == "TILE" { print $4, $5 }'
}

# end_round <last autosave>: the controller's end-turn button, then the
# opponent's turn until a new autosave is there.
end_round() {
  local x y
  read -r x y <<<"$(e2e_centre NewMenues.txt GWID_MENU_CONTROLLMENU SimpleButtons.txt GWID_SIMPLEBUTTON_FINISHROUND)"
  click "$x" "$y"
  e2e_wait_autosave "$1" 1200 || fail "the opponent's turn did not end in time"
}

# stack_line <save> <side> <column> <row>: the STACK line of that tile.
stack_line() {
  "$probe" save "$1" | awk -v s="$2" -v c="$3" -v r="$4" '$1 == "STACK" && $2 == s && $3 == c && $4 == r { print; exit }'
}

e2e_launch_to_menu "$game"
e2e_start_first_mission

# Round 1: the tank from (8,6) to (7,8), beside the fuel truck at (7,9).
read -r x y <<<"$(tile 8 6)"
click "$x" "$y"
read -r x y <<<"$(tile 7 8)"
right_click "$x" "$y"
sleep 3
# The truck selected, its one skill armed by the panel's button, fired on
# the tank.
read -r x y <<<"$(tile 7 9)"
click "$x" "$y"
panel=$(e2e_rect NewMenues.txt GWID_MENU_TOOLTIPSUNITINFOSHORTENED)
button=$(e2e_rect SimpleButtons.txt GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED)
[ -n "$panel" ] && [ -n "$button" ] || fail "no special-action button in the definitions"
read -r px _ _ ph <<<"$panel"
read -r bx by bw bh <<<"$button"
# The panel's first fill puts it at the bottom edge.
click $((px + bx + bw / 2)) $((1080 - ph + by + bh / 2))
read -r x y <<<"$(tile 7 8)"
right_click "$x" "$y"
sleep 1
end_round ""
first=$(newest_autosave)
"$probe" save "$first" >"$work/round1.txt" || fail "the first autosave does not load"
grep -q '^STACK 0 7 8 tank_usa_mediumtank01 ' "$work/round1.txt" || fail "the tank did not move to (7,8)"
# The move spent fuel; the truck filled the tank up to its 35 again.
fuel=$(stack_line "$first" 0 7 8 | awk '{ print $8 }')
[ "$fuel" = 35 ] || fail "the tank was not refuelled (fuel $fuel)"
grep -q '^STACK 0 8 6 ' "$work/round1.txt" && fail "a stack is still on the tank's old tile"
grep -Eq '^SKILL 0 7 9 refill_fuel_vehicle [01] (1 [0-9]+|0 [1-9][0-9]*)$' "$work/round1.txt" ||
  fail "the truck's refuelling was not fired: $(grep '^SKILL 0 7 9 ' "$work/round1.txt")"

# Round 2: the first attack the save offers; the shots show in the
# attacker's ammunition (a roll may miss, a shot is always spent).
# Then an attack: the first pair a save offers, else the tank closes in on
# the nearest enemy for another round. The shots show in the attacker's
# ammunition (a roll may miss, a shot is always spent).
last=$first
attacked=""
for round in 2 3 4 5 6; do
  "$probe" save "$last" >"$work/state.txt" || fail "the autosave of round $((round - 1)) does not load"
  pair=$(awk '$1 == "TARGET" { print $2, $3, $4, $5; exit }' "$work/state.txt")
  if [ -n "$pair" ]; then
    read -r ac ar tc tr <<<"$pair"
    before=$(stack_line "$last" 0 "$ac" "$ar" | awk '{ print $9 }')
    read -r x y <<<"$(tile "$ac" "$ar")"
    click "$x" "$y"
    read -r x y <<<"$(tile "$tc" "$tr")"
    right_click "$x" "$y"
    sleep 4
    end_round "$last"
    last=$(newest_autosave)
    after=$(stack_line "$last" 0 "$ac" "$ar" | awk '{ print $9 }')
    [ -n "$after" ] || fail "the attacker at ($ac,$ar) is gone"
    [ "$after" -lt "$before" ] || fail "the attack from ($ac,$ar) on ($tc,$tr) spent no ammunition ($before, $after)"
    attacked=$round
    break
  fi
  tank=$(awk '$1 == "STACK" && $2 == 0 && $5 == "tank_usa_mediumtank01" { print $3, $4; exit }' "$work/state.txt")
  [ -n "$tank" ] || fail "the tank is gone before any attack"
  read -r kc kr <<<"$tank"
  step=$(awk -v c="$kc" -v r="$kr" '$1 == "APPROACH" && $2 == c && $3 == r { print $4, $5; exit }' "$work/state.txt")
  if [ -n "$step" ]; then
    read -r x y <<<"$(tile "$kc" "$kr")"
    click "$x" "$y"
    read -r sc sr <<<"$step"
    read -r x y <<<"$(tile "$sc" "$sr")"
    right_click "$x" "$y"
    sleep 3
  fi
  end_round "$last"
  last=$(newest_autosave)
done
[ -n "$attacked" ] || fail "no enemy came in range in five rounds"
echo "attack in round $attacked"
echo "map orders end to end: passed"
