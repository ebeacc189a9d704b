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
. tools/screenshot-common.sh
sample_program_folder "$sample"
mkdir -p "$(dirname "$out")"

caption='ZETT. Переименовальщик типов кораблей (военная хитрость)'
export SAMPLE="$sample" OUT="$out" CAPTION="$caption" BINARY="$binary"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
  set -euo pipefail
  . tools/screenshot-common.sh
  "$BINARY" --home "$SAMPLE" &
  capture_window $! _NET_WM_NAME 100 1
'
echo "screenshot: $out"
