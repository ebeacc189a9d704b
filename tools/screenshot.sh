#!/usr/bin/env bash
# Starts the real window under Xvfb, in a sample program folder with two list
# files and one game/turn folder, and writes a PNG of it.
#   tools/screenshot.sh [output.png] [build folder]
# Needs Xvfb (xvfb, xauth), xwininfo and xprop (x11-utils) and import
# (imagemagick). Fails when the window does not appear or when its X11 title
# is not exactly the caption.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build-gui/main-window.png}")
build=${2:-build-gui}
binary="$build/src/gui/Tarnix"
if [ ! -x "$binary" ]; then
  cmake -S . -B "$build" -G Ninja
  cmake --build "$build" --target Tarnix
fi

sample=$(mktemp -d)
trap 'rm -rf "$sample"' EXIT
# The program folder is the executable's own folder, so the program is copied.
cp "$binary" "$sample/Tarnix"
printf 'Drone ._-_.-__-..-_-._\r\nBig -__.-_._-.._-_-_.\r\nSmall __-._.-_.-.__-.-\r\n' >"$sample/ts0.dat"
printf 'T Drone ._-_.-__-..-_-._\r\nT Big -__.-_._-.._-_-_.\r\nT Small __-._.-_.-.__-.-\r\n' >"$sample/ts1.dat"
mkdir -p "$sample/Orion7/012" "$sample/Vega/003"
printf '[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n' >"$sample/Orion7/012/Tarnix.ini"
mkdir -p "$(dirname "$out")"

caption='ZETT. Переименовальщик типов кораблей (военная хитрость)'
export SAMPLE="$sample" OUT="$out" CAPTION="$caption"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
  set -euo pipefail
  "$SAMPLE/Tarnix" &
  program=$!
  window=
  for _ in $(seq 1 100); do
    window=$(xwininfo -root -tree | grep -F "\"$CAPTION\"" | awk "{print \$1}" | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "screenshot: the window did not appear" >&2
    kill "$program" 2>/dev/null || true
    exit 1
  fi
  sleep 1
  title=$(xprop -id "$window" -notype _NET_WM_NAME | sed -e "s/^[^\"]*\"//" -e "s/\"\$//")
  import -window "$window" "$OUT"
  kill "$program"
  wait "$program" 2>/dev/null || true
  if [ "$title" != "$CAPTION" ]; then
    echo "screenshot: the window title is \"$title\", not the caption" >&2
    exit 1
  fi
'
echo "screenshot: $out"
