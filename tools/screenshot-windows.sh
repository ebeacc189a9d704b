#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real Tarnix.exe under wine on Xvfb, in a sample program folder
# (C:\Games\Tarnix of a fresh prefix) with two game folders, imports the
# next turn's report through Ctrl+O and the import's dialog, and writes a PNG
# of its window.
#   tools/screenshot-windows.sh [output.png] [cross build folder]
#   DPI=144 tools/screenshot-windows.sh ...   the same at another number of dots
#                                             per inch (96 unless given)
#   SHOW_LANG=en tools/screenshot-windows.sh  the window in English (--lang en;
#                                             Russian unless given)
# Installs what is missing through ./dev.sh install (the cross compiler, wine
# with its fonts, xvfb, xauth, x11-utils, xdotool, imagemagick) and cross-builds
# Tarnix.exe when the build folder has none. Wine draws the window's frame
# itself (no window manager runs). Fails when the window does not appear or
# when its title is not exactly the caption.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build-windows-zip/main-window-windows.png}")
build=${2:-build-windows-zip}
./dev.sh install g++-mingw-w64-x86-64-posix cmake ninja-build xvfb xauth x11-utils xdotool \
  imagemagick
./dev.sh install --with-recommends wine wine64 fonts-wine
binary="$build/src/win32/Tarnix.exe"
if [ ! -f "$binary" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DTARNIX_TESTS=OFF
  cmake --build "$build" --target Tarnix
fi

mkdir -p "$(dirname "$out")"

caption='ZETT. Переименовальщик типов кораблей (военная хитрость)'
[ "${SHOW_LANG:-ru}" = en ] && caption='ZETT. Ship type renamer (a military ruse)'
export BINARY="$binary" OUT="$out" CAPTION="$caption" DPI="${DPI:-96}" SHOW_LANG="${SHOW_LANG:-ru}" \
  REPORT='C:\Games\Tarnix\turn13.rep'
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
  set -euo pipefail
  . tools/wine-prefix.sh
  trap wine_prefix_remove EXIT
  wine_prefix_create x11
  if [ "$DPI" != 96 ]; then
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$DPI" /f \
      </dev/null >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  # The program folder is the folder of the executable, C:\Games\Tarnix in
  # the prefix, with two game folders and the report of the next turn.
  sample="$WINEPREFIX/drive_c/Games/Tarnix"
  . tools/screenshot-common.sh
  sample_program_folder "$sample"
  cp "$BINARY" "$sample/Tarnix.exe"
  (cd "$sample" && exec wine Tarnix.exe --lang "$SHOW_LANG") </dev/null >/dev/null 2>&1 &
  capture_window $! WM_NAME 200 2
'
echo "screenshot: $out"
