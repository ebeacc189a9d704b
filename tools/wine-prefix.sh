# SPDX-License-Identifier: MIT
# Sourced (". tools/wine-prefix.sh") by .ci/run and tools/screenshot-windows.sh:
# functions that make a fresh, silent wine prefix for the Windows build.
#
#   wine_prefix_create null   windows without any display: wine's null graphics
#                             driver (HKCU\Software\Wine\Drivers Graphics=null)
#   wine_prefix_create x11    the X11 driver on $DISPLAY, wine drawing the window
#                             frames itself (no window manager is needed)
#   wine_prefix_start         wine's server and services, started once with their
#                             output going nowhere, and a program that keeps the
#                             desktop up between test processes
#   wine_prefix_remove        ends every process of the prefix and removes it
#
# wine_prefix_create exports WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES. Wine
# does not use the fonts of the fonts-wine package by itself here: they are
# copied into the prefix's Fonts folder.

wine_prefix_create() {
  local graphics=${1:-null}
  export WINEDEBUG=-all              # also keeps the wine wrapper from warning about wine32
  # No Mono or Gecko install prompts. (With winemenubuilder.exe disabled as
  # well, ctest waits for the window's command tests until their timeout
  # under wine 8, though every test has passed.)
  export WINEDLLOVERRIDES="mscoree,mshtml="
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tarnix-wine.XXXXXX")
  export WINEPREFIX
  if [ "$graphics" = null ]; then unset DISPLAY WAYLAND_DISPLAY; fi
  wineboot -i </dev/null >/dev/null 2>&1
  if [ "$graphics" = null ]; then
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f \
      </dev/null >/dev/null 2>&1
  else
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
      </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      </dev/null >/dev/null 2>&1
  fi
  # The server writes the registry when it ends; the next wine process then
  # reads the new settings.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  # Y: is the drive C: again: one folder reached through two drive letters,
  # as subst or a mapped drive gives it.
  ln -s ../drive_c "$WINEPREFIX/dosdevices/y:"
}

wine_prefix_start() {
  # Services that a test's wine started would hold ctest's output open and
  # make every test wait for them to end.
  (wineserver -p && wine cmd /c exit) </dev/null >/dev/null 2>&1
  # The desktop process ends a moment after the last window of a prefix is
  # gone, and a test's next window would wait for a new one: a program with a
  # window of its own keeps it.
  wine notepad </dev/null >/dev/null 2>&1 &
  WINE_PREFIX_KEEPER=$!
}

wine_prefix_remove() {
  if [ -n "${WINE_PREFIX_KEEPER:-}" ]; then kill "$WINE_PREFIX_KEEPER" 2>/dev/null || true; fi
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${WINEPREFIX:-}" ]; then rm -rf "$WINEPREFIX"; fi
}
