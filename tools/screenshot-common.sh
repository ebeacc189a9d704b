# SPDX-License-Identifier: MIT
# Sourced (". tools/screenshot-common.sh") by tools/screenshot.sh and
# tools/screenshot-windows.sh, inside their virtual display.
#
#   sample_program_folder DIR   two game folders in the program folder DIR,
#                               Orion7's turn 12 renamed, and turn13.rep,
#                               the report of the next turn
#   capture_window PID TITLE_PROPERTY TRIES SETTLE
#                               waits up to TRIES tenths of a second for the
#                               window captioned $CAPTION, lets it settle
#                               SETTLE seconds, imports $REPORT when set
#                               (import_report), writes its PNG to $OUT, ends
#                               the program PID, and fails unless the window's
#                               TITLE_PROPERTY is exactly the caption

sample_program_folder() {
  local sample=$1
  mkdir -p "$sample/Orion7/012" "$sample/Vega/003"
  # Turn 12 of Orion7 renamed three types; the report of turn 13 lists Drone
  # and Small under their new names, Big under its initial one (the game did
  # not apply that rename) and a new type, Tug.
  printf 'Drone ._-_.-__-..-_-._\r\nBig -__.-_._-.._-_-_.\r\nSmall __-._.-_.-.__-.-\r\n' \
    >"$sample/Orion7/012/ts0.dat"
  printf 'T Drone ._-_.-__-..-_-._\r\nT Big -__.-_._-.._-_-_.\r\nT Small __-._.-_.-.__-.-\r\n' \
    >"$sample/Orion7/012/ts1.dat"
  printf '[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n' \
    >"$sample/Orion7/012/Tarnix.ini"
  printf '%s\r\n' 'Zorgans KORVAXIS Orion7 Turn 13 Tue Mar 18 09:15:40 2003' \
    'KORVAXIS version 3.02' 'Size: 200  Planets: 150  Players: 12' '' 'Your Ship Types' \
    'Name              Drive  Attack' '._-_.-__-..-_-._  1      0' 'Big               5      3' \
    '__-._.-_.-.__-.-  2      0' 'Tug               3      0' '' >"$sample/turn13.rep"
}

# import_report WINDOW PATH: the import's dialog through Ctrl+O, the report's
# path typed into it, then Enter; waits for the window to show it.
import_report() {
  local window=$1 path=$2
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+o
  sleep 1.5
  xdotool type --delay 20 "$path"
  sleep 0.3
  xdotool key Return
  sleep 1.5
}

capture_window() {
  local program=$1 property=$2 tries=$3 settle=$4 window= title
  for _ in $(seq 1 "$tries"); do
    window=$(xwininfo -root -tree | grep -F "\"$CAPTION\"" | awk '{print $1}' | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "screenshot: the window did not appear" >&2
    kill "$program" 2>/dev/null || true
    return 1
  fi
  sleep "$settle"
  if [ -n "${REPORT:-}" ]; then import_report "$window" "$REPORT"; fi
  title=$(xprop -id "$window" -notype "$property" | sed -e 's/^[^"]*"//' -e 's/"$//')
  import -window "$window" "$OUT"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  if [ "$title" != "$CAPTION" ]; then
    echo "screenshot: the window title is \"$title\", not the caption" >&2
    return 1
  fi
}
