#!/usr/bin/env bash
# Starts the real Tarnix.exe under wine on Xvfb, in a sample program folder
# (C:\Games\Tarnix of a fresh prefix) with two list files and two game
# folders, and writes a PNG of its window.
#   tools/screenshot-windows.sh [output.png] [cross build folder]
#   DPI=144 tools/screenshot-windows.sh ...   the same at another number of dots
#                                             per inch (96 unless given)
# Installs what is missing through ./dev.sh install (the cross compiler, wine
# with its fonts, xvfb, xauth, x11-utils, imagemagick) and cross-builds
# Tarnix.exe when the build folder has none. Wine draws the window's frame
# itself (no window manager runs). Fails when the window does not appear or
# when its title is not exactly the caption.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build-windows-zip/main-window-windows.png}")
build=${2:-build-windows-zip}
./dev.sh install g++-mingw-w64-x86-64-posix cmake ninja-build xvfb xauth x11-utils imagemagick
./dev.sh install --with-recommends wine wine64 fonts-wine
binary="$build/src/win32/Tarnix.exe"
if [ ! -f "$binary" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DTARNIX_TESTS=OFF
  cmake --build "$build" --target Tarnix
fi

mkdir -p "$(dirname "$out")"

caption='ZETT. Переименовальщик типов кораблей (военная хитрость)'
export BINARY="$binary" OUT="$out" CAPTION="$caption" DPI="${DPI:-96}"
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
  # the prefix, with two list files and two game folders.
  sample="$WINEPREFIX/drive_c/Games/Tarnix"
  mkdir -p "$sample/Orion7/012" "$sample/Vega/003"
  cp "$BINARY" "$sample/Tarnix.exe"
  printf "Drone ._-_.-__-..-_-._\r\nBig -__.-_._-.._-_-_.\r\nSmall __-._.-_.-.__-.-\r\n" \
    >"$sample/ts0.dat"
  printf "T Drone ._-_.-__-..-_-._\r\nT Big -__.-_._-.._-_-_.\r\nT Small __-._.-_.-.__-.-\r\n" \
    >"$sample/ts1.dat"
  printf "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n" \
    >"$sample/Orion7/012/Tarnix.ini"
  (cd "$sample" && exec wine Tarnix.exe) </dev/null >/dev/null 2>&1 &
  program=$!
  window=
  for _ in $(seq 1 200); do
    window=$(xwininfo -root -tree | grep -F "\"$CAPTION\"" | awk "{print \$1}" | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "screenshot: the window did not appear" >&2
    kill "$program" 2>/dev/null || true
    exit 1
  fi
  sleep 2
  title=$(xprop -id "$window" -notype WM_NAME | sed -e "s/^[^\"]*\"//" -e "s/\"\$//")
  import -window "$window" "$OUT"
  kill "$program" 2>/dev/null || true
  if [ "$title" != "$CAPTION" ]; then
    echo "screenshot: the window title is \"$title\", not the caption" >&2
    exit 1
  fi
'
echo "screenshot: $out"
