#!/usr/bin/env bash
# widgets_e2e.sh <kv_widget_gallery>: starts Xvfb at 1920x1080x24 on a free
# display, runs the widget gallery on it and uses it as a new user would:
# types into its edit field, checks its check button, chooses a radio
# option, then checks the STATE lines it prints on Escape. Exit 77 (skipped)
# only when Xvfb is not installed.
set -u
gallery=$1
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
gallery_pid=""
cleanup() {
  [ -n "$gallery_pid" ] && kill "$gallery_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- gallery output"; cat "$work/gallery.log"
  echo "--- gallery errors"; cat "$work/gallery.err"
  exit 1
}

started=""
for number in $(seq 161 230); do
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
export CI=1 KV_SEED=1
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp"
: >"$work/gallery.log"
: >"$work/gallery.err"
# From a folder of its own: the gallery finds its installation itself.
(cd "$work" && exec "$gallery" --seconds 60) >"$work/gallery.log" 2>"$work/gallery.err" &
gallery_pid=$!

timeout 20 xdotool search --sync --name '^Widget-Galerie$' >/dev/null || fail "the window did not appear"
for attempt in $(seq 1 100); do
  grep -q '^RECT GWID_EDITFIELD_GALLERY ' "$work/gallery.log" && break
  kill -0 "$gallery_pid" 2>/dev/null || fail "the gallery ended early"
  sleep 0.1
done

centre() {  # centre <GWID name>: "x y" of the widget's rectangle
  awk -v name="$1" '$1 == "RECT" && $2 == name { print int(($3 + $5) / 2), int(($4 + $6) / 2); exit }' \
    "$work/gallery.log"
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

status=""
for attempt in $(seq 1 100); do
  if ! kill -0 "$gallery_pid" 2>/dev/null; then
    wait "$gallery_pid"; status=$?; gallery_pid=""; break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the gallery did not quit on Escape"
[ "$status" -eq 0 ] || fail "the gallery ended with $status"

expect() {  # expect <line>: the line appears
  grep -qxF "$1" "$work/gallery.log" || fail "missing: $1"
}
# Code 46 ('.') removes the first character; 'ä' is not accepted.
expect "STATE GWID_EDITFIELD_GALLERY b12"
expect "STATE GWID_CHECKBUTTON_GALLERY 1"
# The options run in reverse record order: RADIO2 is option 1.
expect "STATE GWID_RADIOGROUP_GALLERY 1"
expect "STATE GWID_SCROLLBAR_GALLERY 0"
grep -q '^STATE GWID_LISTFIELD_GALLERY [0-9]' "$work/gallery.log" || fail "no list field state"
grep -q '^MSG 2309 ' "$work/gallery.log" || fail "the check button did not report"
grep -q '^MSG 32769 ' "$work/gallery.log" || fail "the radio group did not command"
echo "widgets end to end: passed"
