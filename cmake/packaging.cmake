# SPDX-License-Identifier: MIT
# The install layout and what `cmake --build <dir> --target package` makes.
#
# Windows cross build: Tarnix-<version>-windows-x86_64.zip, with Tarnix.exe,
# tarnix-cli.exe, a short readme and LICENSE.txt at its root (the portable
# program folder), and SHA256SUMS beside it.
#
# Elsewhere the GNU layout below the prefix, nothing in the prefix itself, in
# two components, one Debian package each:
#   tarnix-cli  bin/tarnix-cli, its man page and its bash completion;
#   tarnix      the Qt window bin/tarnix, its man page, desktop entry, icons
#               and AppStream metadata (cmake/linux-desktop.cmake);
# and in each package's share/doc/<package>/ the readme, copyright and
# changelog.gz (cmake/debian-docs.cmake, from LICENSE and NEWS). Packed as
# Tarnix-<version>-<system>.tar.gz (both components) and, where
# dpkg-shlibdeps is there (dpkg-dev), as tarnix-cli_<version>_<arch>.deb and
# tarnix_<version>_<arch>.deb, whose dependencies are those dpkg-shlibdeps
# finds (tarnix recommends Qt's translations too); SHA256SUMS beside them.
#
# The source archive: `cmake --build <dir> --target source_archive` writes
# tarnix-<version>.tar.gz (top folder tarnix-<version>/) by `git archive` of
# the commit checked out: the tracked sources only, never a build folder or
# .git, and changes not committed are not in it. Its files carry the
# commit's time, and cmake/source-date-epoch.txt in it that time for the
# builds made from it. It is added to SHA256SUMS. CPack's own package_source
# packs the work tree as it is (less build folders and .git) and is not the
# release's source archive.
#
# All of it is reproducible (cmake/reproducible.cmake): the same commit makes
# the same bytes in any folder at any time. The programs are stripped of
# their debugging information and, on Linux, of the compilers' .comment
# notes (their build id stays).
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME Tarnix)
set(CPACK_PACKAGE_VENDOR "Tarnix developers")
set(CPACK_PACKAGE_CONTACT "Tarnix developers <developers@tarnix.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${TARNIX_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
# Folders of the packages as Debian wants them (0755), whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The components: the command line always, the window where it is built.
set(tarnix_components cli)
if(TARGET Tarnix)
  list(APPEND tarnix_components window)
endif()

if(WIN32)
  set(tarnix_bin .)
  set(CPACK_GENERATOR ZIP)
  string(TOLOWER "windows-${CMAKE_SYSTEM_PROCESSOR}" tarnix_system)
  set(tarnix_checksum_globs "Tarnix-${PROJECT_VERSION}-windows-*.zip")
else()
  set(tarnix_bin ${CMAKE_INSTALL_BINDIR})
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" tarnix_system)
  set(tarnix_checksum_globs "Tarnix-${PROJECT_VERSION}-${tarnix_system}.tar.gz"
      "tarnix_${PROJECT_VERSION}_*.deb" "tarnix-cli_${PROJECT_VERSION}_*.deb"
      "tarnix-${PROJECT_VERSION}.tar.gz")
endif()
set(CPACK_PACKAGE_FILE_NAME "Tarnix-${PROJECT_VERSION}-${tarnix_system}")

# Installs PROGRAM into the programs' folder as part of COMPONENT; stripped
# by cpack, on Linux of the .comment section too, as Debian strips.
function(tarnix_install_program program component)
  install(TARGETS ${program} RUNTIME DESTINATION ${tarnix_bin} COMPONENT ${component})
  if(NOT WIN32)
    set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${tarnix_bin}/$<TARGET_FILE_NAME:${program}>")
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment \"${installed}\"
                        RESULT_VARIABLE result ERROR_VARIABLE error)
        if(NOT result EQUAL 0)
          message(FATAL_ERROR \"strip --remove-section=.comment ${installed}: \${error}\")
        endif()
      endif()" COMPONENT ${component})
  endif()
endfunction()

tarnix_install_program(tarnix-cli cli)
if(TARGET Tarnix)
  tarnix_install_program(Tarnix window)
endif()

if(WIN32)
  # The readme and the licence beside the programs, with Windows line ends.
  set(tarnix_windows_docs ${PROJECT_BINARY_DIR}/packaging)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt
                 ${tarnix_windows_docs}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${tarnix_windows_docs}/LICENSE.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${tarnix_windows_docs}/README.txt ${tarnix_windows_docs}/LICENSE.txt
          DESTINATION . COMPONENT cli)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/debian-docs.cmake)
  set(tarnix_docs ${PROJECT_BINARY_DIR}/packaging/doc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-linux.txt ${tarnix_docs}/README.txt
                 @ONLY NEWLINE_STYLE UNIX)
  tarnix_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${tarnix_docs}/copyright)
  tarnix_debian_changelog(${PROJECT_SOURCE_DIR}/NEWS tarnix ${tarnix_docs}/changelog)
  tarnix_gzip(${tarnix_docs}/changelog)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NEWS)
  set(tarnix_package_of_cli tarnix-cli)
  set(tarnix_package_of_window tarnix)
  foreach(component IN LISTS tarnix_components)
    install(FILES ${tarnix_docs}/README.txt ${tarnix_docs}/copyright ${tarnix_docs}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${tarnix_package_of_${component}}
            COMPONENT ${component})
  endforeach()
  include(${CMAKE_CURRENT_LIST_DIR}/linux-desktop.cmake)
endif()

# The Debian packages, one per component.
find_program(TARNIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT WIN32 AND TARNIX_DPKG_SHLIBDEPS)
  list(APPEND CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_CLI_PACKAGE_SOURCE tarnix)
  set(CPACK_DEBIAN_CLI_PACKAGE_NAME tarnix-cli)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tarnix)
  # Qt's own translations: its dialogs' buttons and its menus in the window's
  # language, English without them.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS qt6-translations-l10n)
  # Each description's first line is its package's synopsis (so no
  # CPACK_PACKAGE_DESCRIPTION_SUMMARY, which CPack would put before both).
  set(tarnix_about
      "Tarnix is a small tool for players of KORVAXIS, a turn-based multi-player
space strategy game played by turn reports and written orders. Each turn it
gives every one of your ship types a random name of dots, underscores and
dashes, and writes the orders that do the renaming, so that other players
cannot read your fleet from the type names. It carries the names over from
one turn to the next and writes the orders that give every type its initial
name back.")
  set(CPACK_DEBIAN_CLI_DESCRIPTION
      "random ship-type names and rename orders for KORVAXIS - command line
${tarnix_about}
.
This package has the command line tarnix-cli, which needs no display: it
imports a turn report or a list of types and prints the orders, in Russian
or English. It keeps its games in ~/.local/share/tarnix/, the same as the
window of the package tarnix.")
  set(CPACK_DEBIAN_WINDOW_DESCRIPTION
      "random ship-type names and rename orders for KORVAXIS - window
${tarnix_about}
.
This package has the window tarnix, in Russian or English. It keeps its
games in ~/.local/share/tarnix/, the same as the command line of the
package tarnix-cli.")
elseif(NOT WIN32)
  message(STATUS "No dpkg-shlibdeps (dpkg-dev): the package target makes no .deb")
endif()

set(CPACK_COMPONENTS_ALL ${tarnix_components})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project-config.cmake)
set(CPACK_TARNIX_SOURCE_DATE_EPOCH ${TARNIX_SOURCE_DATE_EPOCH})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/checksums.cmake)
set(CPACK_TARNIX_CHECKSUM_DIR ${PROJECT_BINARY_DIR})
set(CPACK_TARNIX_CHECKSUM_GLOBS ${tarnix_checksum_globs})

# CPack's package_source: the work tree without what the build and git add.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "Tarnix-${PROJECT_VERSION}-worktree")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/" "/\\\\.cache/" "\\\\.swp$"
    "/compile_commands\\\\.json$")
include(CPack)

# The source archive of the commit checked out (see the top of this file).
if(NOT WIN32)
  set(tarnix_source_archive ${PROJECT_BINARY_DIR}/tarnix-${PROJECT_VERSION}.tar.gz)
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(tarnix_archive_command ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} archive
        --format=tar.gz -9 --prefix=tarnix-${PROJECT_VERSION}/
        --output=${tarnix_source_archive} HEAD)
  else()
    set(tarnix_archive_command ${CMAKE_COMMAND} -E echo
        "source_archive: ${PROJECT_SOURCE_DIR} is no git checkout (git archive makes the source archive)"
        COMMAND ${CMAKE_COMMAND} -E false)
  endif()
  add_custom_target(source_archive
    COMMAND ${tarnix_archive_command}
    COMMAND ${CMAKE_COMMAND} -DCPACK_TARNIX_CHECKSUM_DIR=${PROJECT_BINARY_DIR}
            "-DCPACK_TARNIX_CHECKSUM_GLOBS=${tarnix_checksum_globs}"
            -P ${CMAKE_CURRENT_LIST_DIR}/checksums.cmake
    COMMENT "git archive HEAD: ${tarnix_source_archive}"
    VERBATIM)
endif()
