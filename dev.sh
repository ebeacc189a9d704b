#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (Debian/Ubuntu), builds, and then starts the window
# ("run") or runs every test ("test").
#   ./dev.sh run                 build and start the window
#   ./dev.sh test                build and run every test
#   ./dev.sh windows-zip         cross-build both programs for Windows and make
#                                build-windows-zip/Tarnix-<version>-windows-x86_64.zip
#                                and SHA256SUMS beside it
#   ./dev.sh deb                 build the Debian packages in build-deb/:
#                                tarnix_<version>_<arch>.deb (the window) and
#                                tarnix-cli_<version>_<arch>.deb (the command line),
#                                with Debian's hardening flags; beside them the
#                                .tar.gz of both, the source archive
#                                tarnix-<version>.tar.gz and SHA256SUMS
#   ./dev.sh install [--with-recommends] PACKAGE...
#                                install the Debian packages that are missing
set -euo pipefail
cd "$(dirname "$0")"

# Everything the build and the tests need, as Debian packages.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
  fonts-dejavu-core
)

# Installs those of the named packages that are not installed yet, through
# sudo when not root; their recommended packages too when RECOMMENDS=yes.
# Without root and without sudo it says what to install as root and goes on.
install_missing() {
  local missing=() recommends=(--no-install-recommends)
  [ "${RECOMMENDS:-}" = yes ] && recommends=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These packages are missing, and there is no sudo to install them. As root, run" >&2
      echo "  apt-get install ${recommends[*]} ${missing[*]}" >&2
      echo "then run $0 again. Going on without them." >&2
      return 0
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${recommends[@]}" "${missing[@]}"
}

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" --parallel
}

case "${1:-}" in
  run)
    install_missing "${PACKAGES[@]}"
    configure_and_build build -DTARNIX_TESTS=OFF
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
      echo "Built build/src/gui/tarnix, but there is no display to show its window on." >&2
      echo "Start it from a desktop session, or see tools/screenshot.sh for a virtual one." >&2
      exit 1
    fi
    exec build/src/gui/tarnix
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    configure_and_build build-test -DTARNIX_TESTS=ON -DTARNIX_BENCH=ON -DTARNIX_WERROR=$werror
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure --parallel "$(nproc)"
    ;;
  windows-zip)
    install_missing cmake ninja-build g++-mingw-w64-x86-64-posix
    cmake -S . -B build-windows-zip -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DTARNIX_TESTS=OFF
    cmake --build build-windows-zip --parallel --target package
    ;;
  deb)
    # dpkg-shlibdeps (dpkg-dev) finds the packages' dependencies, with file;
    # dpkg-buildflags (dpkg-dev) gives Debian's compiler and linker flags,
    # with every hardening feature (bindnow too); git gives the build's date
    # (the last commit's) and makes the source archive.
    install_missing "${PACKAGES[@]}" dpkg-dev file git
    # cpack writes the .deb's own members with the mode of its umask: 0644,
    # as dpkg-deb writes them, whatever the caller's umask.
    umask 022
    debian_flags() {
      if command -v dpkg-buildflags >/dev/null; then
        local flags=()
        for kind in "$@"; do
          flags+=("$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$kind")")
        done
        echo "${flags[*]}"
      else
        echo "No dpkg-buildflags (dpkg-dev): built without Debian's flags for $*" >&2
      fi
    }
    configure_and_build build-deb -DCMAKE_BUILD_TYPE=Release -DTARNIX_TESTS=OFF \
      "-DCMAKE_CXX_FLAGS=$(debian_flags CPPFLAGS CXXFLAGS)" \
      "-DCMAKE_EXE_LINKER_FLAGS=$(debian_flags LDFLAGS)" \
      "-DCMAKE_SHARED_LINKER_FLAGS=$(debian_flags LDFLAGS)"
    cmake --build build-deb --target package
    # The source archive is made by git archive: only in a git checkout (not,
    # say, in the unpacked source archive itself).
    if [ -e .git ]; then
      cmake --build build-deb --target source_archive
    else
      echo "Not a git checkout: no source archive (the packages are made)." >&2
    fi
    ;;
  install)
    shift
    if [ "${1:-}" = --with-recommends ]; then
      shift
      RECOMMENDS=yes install_missing "$@"
    else
      install_missing "$@"
    fi
    ;;
  *)
    echo "usage: $0 run|test|windows-zip|deb|install PACKAGE..." >&2
    exit 2
    ;;
esac
