#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real window under Xvfb, in a sample program folder with two game
# folders, imports the next turn's report through Ctrl+O and the import's
# dialog (the strip tells the carry-over, the left list marks two types), and
# writes a PNG of it.
#   tools/screenshot.sh [output.png] [build folder]
#   DPI=144 tools/screenshot.sh ...   the same at another number of dots per
#                                     inch (96 unless given)
#   SHOW_LANG=en tools/screenshot.sh  the window in English (--lang en;
#                                     Russian unless given)
# Installs what is missing through ./dev.sh install (Xvfb, x11-utils,
# xdotool, imagemagick) and builds the window when the build folder has none.
# Fails when the window does not appear or when its X11 title is not exactly
# the caption.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build-gui/main-window.png}")
build=${2:-build-gui}
binary="$build/src/gui/tarnix"
./dev.sh install xvfb xauth x11-utils xdotool imagemagick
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
[ "${SHOW_LANG:-ru}" = en ] && caption='ZETT. Ship type renamer (a military ruse)'
export SAMPLE="$sample" OUT="$out" CAPTION="$caption" BINARY="$binary" REPORT="$sample/turn13.rep" \
  SHOW_LANG="${SHOW_LANG:-ru}"
# Qt scales by a factor of its own; fonts and sizes follow it.
QT_SCALE_FACTOR=$(awk "BEGIN { print ${DPI:-96} / 96 }")
export QT_SCALE_FACTOR
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
  set -euo pipefail
  . tools/screenshot-common.sh
  "$BINARY" --home "$SAMPLE" --lang "$SHOW_LANG" &
  capture_window $! _NET_WM_NAME 100 1
'
echo "screenshot: $out"
