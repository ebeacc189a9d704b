# SPDX-License-Identifier: MIT
# The install layout and what `cmake --build <dir> --target package` makes.
#
# Windows cross build: Tarnix-<version>-windows-x86_64.zip, with Tarnix.exe,
# tarnix-cli.exe and a short readme at its root (the portable program folder).
#
# Elsewhere the GNU layout below the prefix, nothing in the prefix itself:
# the programs in bin/, the readme in share/doc/tarnix/, a man page for each
# program, bash completion for tarnix-cli, and for the Qt window its desktop
# entry, its icons and its AppStream metadata (cmake/linux-desktop.cmake);
# packed as Tarnix-<version>-<system>.tar.gz, and, where dpkg-shlibdeps is
# there (dpkg-dev), as the Debian package tarnix_<version>_<arch>.deb.
#
# The programs are stripped of their debugging information.
include(GNUInstallDirs)

if(WIN32)
  set(tarnix_bin .)
  set(tarnix_doc .)
  set(tarnix_readme ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt)
  set(tarnix_newlines CRLF)
  set(CPACK_GENERATOR ZIP)
  string(TOLOWER "windows-${CMAKE_SYSTEM_PROCESSOR}" tarnix_system)
else()
  set(tarnix_bin ${CMAKE_INSTALL_BINDIR})
  set(tarnix_doc ${CMAKE_INSTALL_DATADIR}/doc/tarnix)
  set(tarnix_readme ${PROJECT_SOURCE_DIR}/packaging/README-linux.txt)
  set(tarnix_newlines UNIX)
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" tarnix_system)
endif()

foreach(program IN ITEMS Tarnix tarnix-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${tarnix_bin})
  endif()
endforeach()
configure_file(${tarnix_readme} ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY
               NEWLINE_STYLE ${tarnix_newlines})
install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt DESTINATION ${tarnix_doc})

if(NOT WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/linux-desktop.cmake)
endif()

set(CPACK_PACKAGE_NAME Tarnix)
set(CPACK_PACKAGE_VENDOR "Tarnix developers")
set(CPACK_PACKAGE_CONTACT "Tarnix developers <developers@tarnix.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Random ship-type names and rename orders for KORVAXIS")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TARNIX_HOMEPAGE})
set(CPACK_PACKAGE_FILE_NAME "Tarnix-${PROJECT_VERSION}-${tarnix_system}")
set(CPACK_STRIP_FILES ON)

# The Debian package: its dependencies are those that dpkg-shlibdeps finds
# for the programs' libraries (Qt 6 Widgets, the C++ runtime), and Qt Svg,
# whose plug-ins draw the window's pictures and are never linked.
find_program(TARNIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT WIN32 AND TARNIX_DPKG_SHLIBDEPS)
  list(APPEND CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_PACKAGE_NAME tarnix)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(TARNIX_QT_WINDOW)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
  endif()
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
Tarnix is a small tool for players of KORVAXIS, a turn-based multi-player
space strategy game played by turn reports and written orders. Each turn it
gives every one of your ship types a random name of dots, underscores and
dashes, and writes the orders that do the renaming, so that other players
cannot read your fleet from the type names. It carries the names over from
one turn to the next and writes the orders that give every type its initial
name back.
.
The package has the window Tarnix (in Russian) and the command line
tarnix-cli; both keep their games in ~/.local/share/tarnix/.")
elseif(NOT WIN32)
  message(STATUS "No dpkg-shlibdeps (dpkg-dev): the package target makes no .deb")
endif()
include(CPack)
