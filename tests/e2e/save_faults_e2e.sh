#!/usr/bin/env bash
# save_faults_e2e.sh <korvath>: saving and loading that fail, from the real
# binary under Xvfb at 1920x1080x24. A save is chosen for overwriting while
# the saves folder takes no new files: SAVE and OK show the warning and the
# chosen file stays byte for byte. A damaged save in the folder is listed;
# loading it shows the warning, and the game still answers afterwards.
# Exit 77 (skipped) only when Xvfb is not installed.
set -u
game=$1
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin game
e2e_start_xvfb 441 470
export KV_SEED=7 KV_E2E_MARKERS=1
e2e_fresh_documents
saves=$(e2e_saves)

# The warning box's header strip has its own colour (0x6A5A2C), unlike the
# question's; a pixel of it, read from the screen.
warning_shown() {
  local pixel
  import -window root "$work/shot.png" 2>/dev/null || return 1
  pixel=$(convert "$work/shot.png" -format '%[fx:int(255*p{700,428}.r)] %[fx:int(255*p{700,428}.g)] %[fx:int(255*p{700,428}.b)]' info:)
  set -- $pixel
  [ $(($1 - 106)) -le 12 ] && [ $((106 - $1)) -le 12 ] &&
    [ $(($2 - 90)) -le 12 ] && [ $((90 - $2)) -le 12 ] &&
    [ $(($3 - 44)) -le 12 ] && [ $((44 - $3)) -le 12 ]
}

wait_for_warning() {  # wait_for_warning <what>
  local attempt
  for attempt in $(seq 1 30); do
    warning_shown && return 0
    sleep 0.2
  done
  fail "no warning after $1"
}

menu_button="1628 1044"       # controller menu: Menü
ingame_save="960 510"         # in-game main menu: Speichern
ingame_load="960 434"         # in-game main menu: Laden
saveload_action="770 842"     # save and load menu: Speichern / Laden
saveload_row0="900 254"       # save and load menu: the oldest save
saveload_row1="900 298"       # save and load menu: the next one
saveload_back="1150 842"      # save and load menu: Zurück
question_ok="860 630"         # question box: OK
warning_ok="960 630"          # warning box: OK

e2e_launch_to_menu "$game"
e2e_start_first_mission

# A first save, the one to be overwritten.
click $menu_button
click $ingame_save
click $saveload_action
for attempt in $(seq 1 100); do
  ls "$saves"/*.sav >/dev/null 2>&1 && break
  sleep 0.1
done
chosen=$(ls "$saves"/*.sav 2>/dev/null | head -n 1)
[ -n "$chosen" ] || fail "the first save wrote no file"
before=$(sha256sum "$chosen" | cut -d' ' -f1)

# The folder takes no new files. chmod does not stop root; there a folder in
# the place of every staging file the next minute's saves would write does.
if [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$saves"
else
  echo "running as root: chmod cannot close the saves folder, staging folders block the save instead"
  mission=$(basename "$chosen" | cut -d- -f1)
  now=$(date +%s)
  for second in $(seq 0 90); do
    mkdir -p "$saves/.$mission-$(date -d "@$((now + second))" +%d-%m-%Y-%H-%M-%S).sav.writing"
  done
fi
click $saveload_row0
click $saveload_action
click $question_ok
wait_for_warning "a save into a closed folder"
chmod u+w "$saves"
[ "$(sha256sum "$chosen" | cut -d' ' -f1)" = "$before" ] || fail "the chosen save changed"
[ "$(ls "$saves"/*.sav | wc -l)" -eq 1 ] || fail "the failed save left a file"
click $warning_ok
echo "a failed overwrite keeps the chosen save: passed"

# A damaged save, made after the first, is the second row of the load menu.
rm -rf "$saves"/.*.writing
sleep 1.1
head -c 200 /dev/urandom >"$saves/Kaputt-01-01-2009-00-00-00.sav"
click $saveload_back
click $ingame_load
click $saveload_row1
click $saveload_action
wait_for_warning "loading a damaged save"
click $warning_ok

# The game still answers: the first mission starts again.
e2e_start_first_mission
echo "save faults end to end: passed"
