# Sourced (". tools/screenshot-common.sh") by tools/screenshot.sh and
# tools/screenshot-windows.sh, inside their virtual display.
#
#   sample_program_folder DIR   two list files and two game folders, one of
#                               them marked, in the program folder DIR
#   capture_window PID TITLE_PROPERTY TRIES SETTLE
#                               waits up to TRIES tenths of a second for the
#                               window captioned $CAPTION, lets it settle
#                               SETTLE seconds, writes its PNG to $OUT, ends
#                               the program PID, and fails unless the window's
#                               TITLE_PROPERTY is exactly the caption

sample_program_folder() {
  local sample=$1
  mkdir -p "$sample/Orion7/012" "$sample/Vega/003"
  printf 'Drone ._-_.-__-..-_-._\r\nBig -__.-_._-.._-_-_.\r\nSmall __-._.-_.-.__-.-\r\n' \
    >"$sample/ts0.dat"
  printf 'T Drone ._-_.-__-..-_-._\r\nT Big -__.-_._-.._-_-_.\r\nT Small __-._.-_.-.__-.-\r\n' \
    >"$sample/ts1.dat"
  printf '[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n' \
    >"$sample/Orion7/012/Tarnix.ini"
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
  title=$(xprop -id "$window" -notype "$property" | sed -e 's/^[^"]*"//' -e 's/"$//')
  import -window "$window" "$OUT"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  if [ "$title" != "$CAPTION" ]; then
    echo "screenshot: the window title is \"$title\", not the caption" >&2
    return 1
  fi
}
