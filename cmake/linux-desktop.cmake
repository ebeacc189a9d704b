# SPDX-License-Identifier: MIT
# What a Linux desktop finds of the programs once installed, each file in the
# component of its program (packaging.cmake): for tarnix-cli (cli) its man
# page and bash completion; for the Qt window tarnix (window) its man page,
# its desktop entry, its icon (the drawing src/gui/icons/tarnix.svg and PNG
# pictures of the usual sizes rendered from it at build time) and its
# AppStream metadata, all named by the one desktop id TARNIX_APP_ID. The man
# pages are compressed as Debian wants them (gzip -9n). Included by
# packaging.cmake, after debian-docs.cmake.
set(tarnix_linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(tarnix_generated ${PROJECT_BINARY_DIR}/packaging/linux)

# Makes the man page PAGE (section 1) of its template PAGE.in and installs it
# compressed as part of COMPONENT.
function(tarnix_install_man_page page component)
  configure_file(${tarnix_linux}/${page}.in ${tarnix_generated}/${page} @ONLY)
  tarnix_gzip(${tarnix_generated}/${page})
  install(FILES ${tarnix_generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${component})
endfunction()

tarnix_install_man_page(tarnix-cli.1 cli)
install(FILES ${tarnix_linux}/tarnix-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarnix-cli
        COMPONENT cli)

if(TARNIX_QT_WINDOW)
  tarnix_install_man_page(tarnix.1 window)
  configure_file(${tarnix_linux}/tarnix.desktop.in ${tarnix_generated}/${TARNIX_APP_ID}.desktop
                 @ONLY)
  configure_file(${tarnix_linux}/tarnix.metainfo.xml.in
                 ${tarnix_generated}/${TARNIX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${tarnix_generated}/${TARNIX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
  install(FILES ${tarnix_generated}/${TARNIX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)

  # The icon: the drawing as the scalable one, and the pictures rendered by a
  # small Qt tool of the build (QSvgRenderer).
  set(tarnix_drawing ${PROJECT_SOURCE_DIR}/src/gui/icons/tarnix.svg)
  set(tarnix_icon_sizes 16 22 24 32 48 64 128 256)
  set(tarnix_icons ${tarnix_generated}/icons)
  set(tarnix_pictures)
  foreach(size IN LISTS tarnix_icon_sizes)
    list(APPEND tarnix_pictures ${tarnix_icons}/${size}.png)
    install(FILES ${tarnix_icons}/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TARNIX_APP_ID}.png COMPONENT window)
  endforeach()
  add_custom_command(
    OUTPUT ${tarnix_pictures}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tarnix_icons}
    COMMAND tarnix_render_icon ${tarnix_drawing} ${tarnix_icons} ${tarnix_icon_sizes}
    DEPENDS tarnix_render_icon ${tarnix_drawing}
    COMMENT "Rendering the icon pictures from tarnix.svg"
    VERBATIM)
  add_custom_target(tarnix_icons ALL DEPENDS ${tarnix_pictures})
  install(FILES ${tarnix_drawing} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${TARNIX_APP_ID}.svg COMPONENT window)
endif()
