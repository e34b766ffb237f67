#!/usr/bin/env bash
# tutorial_first_e2e.sh <korvath> <map_probe>: the first tutorial mission
# played by mouse on the real binary under Xvfb at 1920x1080x24, seeded, as
# a new user plays it: main menu, campaign menu, tutorial selection, the
# first mission, every page of the step dialog and every phase (an infantry
# stack moved as far as it goes, a turn ended, infantry into the bunker, the
# tanks driven dry, the fuel truck filling them up), the closing page left.
# Then the tutorial progress in settings.dvm is 2 and the selection menu
# offers the second mission. Screen points of tiles come from the map probe,
# buttons from the built definition files; whether a page is up is read
# from the screen against the step dialog's golden picture. Exit 77
# (skipped) only when Xvfb is not installed.
set -u
game=$1
probe=$2
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin game
e2e_start_xvfb 571 610
export KV_SEED=7 KV_E2E_MARKERS=1
e2e_fresh_documents
level=data/levels/level_Tutorial01.lvl
golden="$e2e_dir/../app/golden"

e2e_click_pause=0.5

# tile <column> <row>: the screen point of the tile's centre.
tile() {
  "$probe" level-tiles "$level" "$1,$2" | awk '$1 == "TILE" { print $4, $5 }'
}
order() {  # order <from column> <from row> <to column> <to row>
  local x y
  read -r x y <<<"$(tile "$1" "$2")"
  click "$x" "$y"
  read -r x y <<<"$(tile "$3" "$4")"
  right_click "$x" "$y"
}

# same_region <golden> <w> <h> <x> <y>: the screen's region looks as the
# golden picture's.
same_region() {
  local geometry="$2x$3+$4+$5" differing
  import -window root -display "$DISPLAY" -crop "$geometry" +repage "$work/region.png" 2>/dev/null || return 1
  convert "$golden/$1" -crop "$geometry" +repage "$work/golden-region.png" || return 1
  differing=$(compare -metric AE -fuzz 8% "$work/region.png" "$work/golden-region.png" null: 2>&1)
  [ "${differing%% *}" -lt $(($2 * $3 / 50)) ] 2>/dev/null
}

# A plain strip of the step dialog between its target text and its button.
page_shown() {
  same_region tutorial_step_forward.png 400 50 600 695
}
# page_within <seconds>: true as soon as a page is up.
page_within() {
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    page_shown && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended"
    sleep 0.1
  done
  return 1
}

last_state() {
  grep '^state ' "$log" | tail -n 1
}

# Each page closed by its button until the phase is open for play; the
# button press is seen in the state line the game prints for it.
read -r close_x close_y <<<"$(e2e_centre Dialogs.txt GWID_DIALOG_TUTORIALSTEP SimpleButtons.txt \
  GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE)"
pages_closed=0
close_pages() {
  local attempt before
  page_within "$1" || fail "no page after ${2}"
  for _ in $(seq 1 6); do
    before=$(grep -c '^state ' "$log")
    click "$close_x" "$close_y"
    for attempt in $(seq 1 100); do
      [ "$(grep -c '^state ' "$log")" -gt "$before" ] && break
      sleep 0.1
    done
    [ "$(grep -c '^state ' "$log")" -gt "$before" ] || fail "the page's button did not answer ($2)"
    pages_closed=$((pages_closed + 1))
    [ "$(last_state)" = "state 3" ] && return 0
    # The next page comes with the next frames, or the map is free.
    xdotool mousemove 960 1000 sleep 0.3
    page_within 3 || return 0
  done
  fail "more pages than a phase has ($2)"
}

# The end-turn button; the tutorial's opponent has no units, its turn is
# over at once.
read -r end_x end_y <<<"$(e2e_centre NewMenues.txt GWID_MENU_CONTROLLMENU SimpleButtons.txt \
  GWID_SIMPLEBUTTON_FINISHROUND)"
end_turn() {
  click "$end_x" "$end_y"
  xdotool mousemove 960 1000
  sleep 3
}

# The unit panel's special-action button (the panel's first fill puts it
# at the bottom edge), then the target right-clicked.
read -r panel_x _ _ panel_h <<<"$(e2e_rect NewMenues.txt GWID_MENU_TOOLTIPSUNITINFOSHORTENED)"
read -r special_x special_y special_w special_h <<<"$(e2e_rect SimpleButtons.txt \
  GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED)"
[ -n "$panel_h" ] && [ -n "$special_h" ] || fail "no special-action button in the definitions"
refuel() {  # refuel <truck column> <truck row> <tank column> <tank row>
  local x y
  read -r x y <<<"$(tile "$1" "$2")"
  click "$x" "$y"
  click $((panel_x + special_x + special_w / 2)) $((1080 - panel_h + special_y + special_h / 2))
  read -r x y <<<"$(tile "$3" "$4")"
  right_click "$x" "$y"
  sleep 1
}

"$game" >"$log" 2>"$work/game.err" &
app_pid=$!
e2e_wait_window Dravmoor 30
e2e_skip_splashes

# Main menu: start; campaign menu: the tutorial selection; the first
# mission, start.
click 960 418
read -r x y <<<"$(e2e_centre NewMenues.txt GWID_MENU_CAMPAIGNMENU SimpleButtons.txt \
  GWID_SIMPLEBUTTON_CAMPAIGNMENUTUTORIALSELECTION)"
click "$x" "$y"
read -r x y <<<"$(e2e_centre NewMenues.txt GWID_MENU_TUTORIALSELECTION SimpleButtons.txt \
  GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION01)"
click "$x" "$y"
read -r x y <<<"$(e2e_centre NewMenues.txt GWID_MENU_TUTORIALSELECTION SimpleButtons.txt \
  GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUSTART)"
click "$x" "$y"
for attempt in $(seq 1 600); do
  [ "$(last_state)" = "state 5" ] && grep -qxF "state 4" "$log" && break
  kill -0 "$app_pid" 2>/dev/null || fail "the game ended"
  sleep 0.1
done
[ "$(last_state)" = "state 5" ] || fail "the mission did not load"

close_pages 30 "the start"
# Moving: the three-stack infantry as far as its move points take it.
order 5 8 7 6
close_pages 10 "the infantry's move"
# The end of a turn.
end_turn
close_pages 10 "the end of the turn"
# The other infantry into the bunker.
order 6 11 7 9
close_pages 10 "entering the bunker"
# The tanks driven dry in two turns (their fuel is a third of full): 5 and
# 6 of the medium tank's 11, 6 and 7 of the light tanks' 13, ending beside
# the fuel truck.
order 9 7 6 9
sleep 2
order 8 9 3 9
sleep 2
end_turn
order 6 9 10 12
sleep 2
order 3 9 9 11
close_pages 10 "the tanks' drive"
# The fuel truck fills the medium tank up, which shows the round after;
# then the light tanks, as soon as the truck is ready again.
refuel 10 11 10 12
end_turn
for round in 2 3 4 5; do
  refuel 10 11 9 11
  end_turn
  page_within 2 && break
done
close_pages 10 "the refuelling"
[ "$(last_state)" = "state 3" ] || fail "the closing page did not lead back to the menus"

# The progress is saved at once: 2, the second mission open.
settings="$KV_DOCUMENTS_DIR/Quillstone/Dravmoor DEMO/settings.dvm"
progress=$(od -An -t u4 -j 24 -N 4 "$settings" 2>/dev/null | tr -d ' ')
[ "$progress" = 2 ] || fail "the tutorial progress in settings.dvm is \"$progress\", not 2"
# Back in the campaign menu, the selection offers the second mission: its
# button's edge looks as the first's, unlike the third's, still locked.
sleep 1
read -r x y <<<"$(e2e_centre NewMenues.txt GWID_MENU_CAMPAIGNMENU SimpleButtons.txt \
  GWID_SIMPLEBUTTON_CAMPAIGNMENUTUTORIALSELECTION)"
click "$x" "$y"
xdotool mousemove 1700 1040 sleep 1
import -window root -display "$DISPLAY" "$work/selection.png" || fail "no screenshot"
read -r mx my _ _ <<<"$(e2e_rect NewMenues.txt GWID_MENU_TUTORIALSELECTION)"
edge() {  # edge <button>: the left end of the button, where no caption is
  local bx by bh
  read -r bx by _ bh <<<"$(e2e_rect SimpleButtons.txt "GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION0$1")"
  convert "$work/selection.png" -crop "24x$((bh - 16))+$((mx + bx + 4))+$((my + by + 8))" +repage "$work/edge$1.png"
}
alike() {  # alike <button> <button>
  local differing
  differing=$(compare -metric AE -fuzz 8% "$work/edge$1.png" "$work/edge$2.png" null: 2>&1)
  [ "${differing%% *}" -lt 20 ] 2>/dev/null
}
edge 1 && edge 2 && edge 3 || fail "the selection menu's buttons are not on the screen"
alike 1 3 && fail "the locked third mission looks as the first"
alike 1 2 || fail "the second mission's button does not look enabled"
echo "tutorial mission 1 end to end: passed ($pages_closed pages)"
