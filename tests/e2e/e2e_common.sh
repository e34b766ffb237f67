# shellcheck shell=bash disable=SC2034  # loop counters; callers read status
# e2e_common.sh: the Xvfb scaffolding the end-to-end scripts share. Sourced
# (relative to the calling script's folder) by scripts that run under set -u.
# The program under test logs to $work/$e2e_name.log and .err; its process
# id is app_pid.

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# e2e_begin <name>: skips (77) without Xvfb, needs xdotool, makes the work
# folder and the clean-up trap.
e2e_begin() {
  e2e_name=$1
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipped"
    exit 77
  fi
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
  work=$(mktemp -d)
  log="$work/$e2e_name.log"
  xvfb_pid=""
  app_pid=""
  trap e2e_cleanup EXIT
}

e2e_stop() {  # e2e_stop <pid>: asked first, forced after three seconds
  local attempt
  kill "$1" 2>/dev/null || return 0
  for attempt in $(seq 1 30); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

e2e_cleanup() {
  [ -n "$app_pid" ] && e2e_stop "$app_pid"
  [ -n "$xvfb_pid" ] && e2e_stop "$xvfb_pid"
  rm -rf "$work"
}

# fail <message>: the program's output and the end of its errors, exit 1.
fail() {
  echo "FAILED: $*"
  echo "--- $e2e_name output"; cat "$log"
  echo "--- $e2e_name errors"; tail -n 40 "$work/$e2e_name.err"
  exit 1
}

# e2e_start_xvfb <first> <last>: Xvfb at 1920x1080x24 on a display number
# nobody uses in that range (each script its own, so they run side by side;
# Xvfb itself refuses one taken meanwhile), then the environment for a run
# that no box, sound device or leftover setting can block.
e2e_start_xvfb() {
  local started="" number attempt
  for number in $(seq "$1" "$2"); do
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
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$e2e_dir/lsan.supp"
  : >"$log"
  : >"$work/$e2e_name.err"
}

# e2e_fresh_documents: an empty documents folder and lock folder, as a new
# user has them.
e2e_fresh_documents() {
  export KV_DOCUMENTS_DIR="$work/documents" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_RUNTIME_DIR"
}

# e2e_wait_window <title> <seconds>
e2e_wait_window() {
  timeout "$2" xdotool search --sync --name "^$1\$" >/dev/null || fail "the window did not appear"
}

wait_for_line() {  # wait_for_line <line> <tenths of a second>
  local attempt
  for attempt in $(seq 1 "$2"); do
    grep -qxF "$1" "$log" && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the $e2e_name ended early"
    sleep 0.1
  done
  fail "no \"$1\" in time"
}

# e2e_wait_exit <tenths of a second>: status is the program's exit code, or
# empty when it still runs.
e2e_wait_exit() {
  local attempt
  status=""
  for attempt in $(seq 1 "$1"); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"; status=$?; app_pid=""; return 0
    fi
    sleep 0.1
  done
}

# e2e_skip_splashes: the game's splash screens skipped with Escape, up to
# the main menu.
e2e_skip_splashes() {
  local press
  wait_for_line "state 0" 300
  for press in 1 2 3; do
    grep -qxF "state 3" "$log" && break
    xdotool key Escape
    sleep 0.5
  done
  wait_for_line "state 3" 100
}

# The saves folder and settings file of the documents folder in use.
e2e_saves() { echo "$KV_DOCUMENTS_DIR/Quillstone/Dravmoor DEMO/saves"; }
e2e_settings() { echo "$KV_DOCUMENTS_DIR/Quillstone/Dravmoor DEMO/settings.dvm"; }

# e2e_launch <program>: started in the background, logging as the others.
e2e_launch() {
  "$1" >"$log" 2>"$work/$e2e_name.err" &
  app_pid=$!
}

# e2e_launch_to_menu <program>: started, its window up, the splashes
# skipped.
e2e_launch_to_menu() {
  e2e_launch "$1"
  e2e_wait_window Dravmoor 30
  e2e_skip_splashes
}

# e2e_mouse <button> <x> <y> [seconds]: a click at design-screen pixels
# (the screen is 1920 x 1080), then a pause, e2e_click_pause unless given.
e2e_click_pause=0.7
e2e_mouse() {
  xdotool mousemove "$2" "$3" sleep 0.3 click "$1"
  sleep "${4:-$e2e_click_pause}"
}
click() { e2e_mouse 1 "$@"; }        # click <x> <y> [seconds]
right_click() { e2e_mouse 3 "$@"; }  # right_click <x> <y> [seconds]

# count_lines <line>: how often the program printed it.
count_lines() { grep -cxF "$1" "$log"; }

# wait_for_count <line> <count> <tenths of a second>
wait_for_count() {
  local attempt
  for attempt in $(seq 1 "$3"); do
    [ "$(count_lines "$1")" -ge "$2" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the $e2e_name ended early"
    sleep 0.1
  done
  fail "no \"$1\" number $2 in time"
}

# e2e_start_first_mission: from the main menu, the campaign menu's mission
# 1 started and its map reached; the switch-units panel is slid off the
# left edge, as a player does to reach the units under it.
e2e_start_first_mission() {
  local loads panel button
  loads=$(count_lines "state 1")
  click 960 418
  click 460 278
  click 1500 878
  wait_for_count "state 1" $((loads + 1)) 600
  sleep 2
  # The hide menu stands at the panel's right edge, its hide button on top.
  read -r -a panel <<<"$(e2e_rect NewMenues.txt GWID_MENU_SWITCHUNITS)"
  read -r -a button <<<"$(e2e_rect SimpleButtons.txt GWID_SIMPLEBUTTON_HIDESWITCHUNITS)"
  click $((panel[0] + panel[2] + button[0] + button[2] / 2)) $((panel[1] + button[1] + button[3] / 2))
}

# e2e_rect <file> <record>: "x y w h" of a record of a built definition
# file under ini/gui of the working folder.
e2e_rect() {
  awk -v name="$2" '
    $1 == "ID:" { inside = ($2 == name) }
    inside && $1 == "Pos:" { x = $2; y = $3 }
    inside && $1 == "Size:" { print x, y, $2, $3; exit }' "ini/gui/$1"
}

# e2e_centre <menu file> <menu> <button file> <button>: "x y" of a button's
# centre inside its menu, at the menu's place in the definitions.
e2e_centre() {
  local menu button mx my bx by bw bh
  menu=$(e2e_rect "$1" "$2")
  button=$(e2e_rect "$3" "$4")
  [ -n "$menu" ] && [ -n "$button" ] || fail "no $4 in the definitions"
  read -r mx my _ _ <<<"$menu"
  read -r bx by bw bh <<<"$button"
  echo $((mx + bx + bw / 2)) $((my + by + bh / 2))
}

newest_autosave() {
  ls -t "$(e2e_saves)"/autosave-*.sav 2>/dev/null | head -n 1
}

# e2e_wait_autosave <last autosave> <tenths of a second>: true once the
# newest autosave is another one, false when none came in time.
e2e_wait_autosave() {
  local attempt newest
  for attempt in $(seq 1 "$2"); do
    newest=$(newest_autosave)
    [ -n "$newest" ] && [ "$newest" != "$1" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the $e2e_name ended while an autosave was awaited"
    sleep 0.1
  done
  return 1
}
