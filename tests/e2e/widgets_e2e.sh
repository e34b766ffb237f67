#!/usr/bin/env bash
# widgets_e2e.sh <kv_widget_gallery>: starts Xvfb at 1920x1080x24 on a free
# display, runs the widget gallery on it and uses it as a new user would:
# types into its edit field, checks its check button, chooses a radio
# option, then checks the STATE lines it prints on Escape. Exit 77 (skipped)
# only when Xvfb is not installed.
set -u
gallery=$1
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"
e2e_begin gallery
e2e_start_xvfb 301 370
export KV_SEED=1
# From a folder of its own: the gallery finds its installation itself.
(cd "$work" && exec "$gallery" --seconds 60) >"$log" 2>"$work/gallery.err" &
app_pid=$!

e2e_wait_window Widget-Galerie 20
for attempt in $(seq 1 100); do
  grep -q '^RECT GWID_EDITFIELD_GALLERY ' "$log" && break
  kill -0 "$app_pid" 2>/dev/null || fail "the gallery ended early"
  sleep 0.1
done

centre() {  # centre <GWID name>: "x y" of the widget's rectangle
  awk -v name="$1" '$1 == "RECT" && $2 == name { print int(($3 + $5) / 2), int(($4 + $6) / 2); exit }' \
    "$log"
}
click() {
  local at
  at=$(centre "$1")
  [ -n "$at" ] || fail "no RECT line for $1"
  # shellcheck disable=SC2086
  xdotool mousemove $at sleep 0.3 click 1 sleep 0.3
}

sleep 1
click GWID_EDITFIELD_GALLERY
xdotool type --delay 120 'Ab.1'
xdotool type --delay 120 'ä2'
sleep 0.3
click GWID_CHECKBUTTON_GALLERY
click GWID_SIMPLEBUTTON_GALLERYRADIO2
xdotool key Escape

e2e_wait_exit 100
[ -n "$status" ] || fail "the gallery did not quit on Escape"
[ "$status" -eq 0 ] || fail "the gallery ended with $status"

expect() {  # expect <line>: the line appears
  grep -qxF "$1" "$log" || fail "missing: $1"
}
# Code 46 ('.') removes the first character; 'ä' is not accepted.
expect "STATE GWID_EDITFIELD_GALLERY b12"
expect "STATE GWID_CHECKBUTTON_GALLERY 1"
# The options run in reverse record order: RADIO2 is option 1.
expect "STATE GWID_RADIOGROUP_GALLERY 1"
expect "STATE GWID_SCROLLBAR_GALLERY 0"
grep -q '^STATE GWID_LISTFIELD_GALLERY [0-9]' "$log" || fail "no list field state"
grep -q '^MSG 2309 ' "$log" || fail "the check button did not report"
grep -q '^MSG 32769 ' "$log" || fail "the radio group did not command"
echo "widgets end to end: passed"
