# SPDX-License-Identifier: MIT
# What a Linux desktop finds of the programs once installed: a man page for
# each, bash completion for tarnix-cli, and for the Qt window its desktop
# entry, its icon (the drawing src/gui/icons/tarnix.svg and PNG pictures of the
# usual sizes rendered from it at build time) and its AppStream metadata, all
# named by the one desktop id TARNIX_APP_ID. Included by packaging.cmake.
set(tarnix_linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(tarnix_generated ${PROJECT_BINARY_DIR}/packaging/linux)

configure_file(${tarnix_linux}/tarnix-cli.1.in ${tarnix_generated}/tarnix-cli.1 @ONLY)
install(FILES ${tarnix_generated}/tarnix-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tarnix_linux}/tarnix-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarnix-cli)

if(TARNIX_QT_WINDOW)
  configure_file(${tarnix_linux}/Tarnix.1.in ${tarnix_generated}/Tarnix.1 @ONLY)
  configure_file(${tarnix_linux}/tarnix.desktop.in ${tarnix_generated}/${TARNIX_APP_ID}.desktop
                 @ONLY)
  configure_file(${tarnix_linux}/tarnix.metainfo.xml.in
                 ${tarnix_generated}/${TARNIX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${tarnix_generated}/Tarnix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${tarnix_generated}/${TARNIX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${tarnix_generated}/${TARNIX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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
            RENAME ${TARNIX_APP_ID}.png)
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
          RENAME ${TARNIX_APP_ID}.svg)
endif()
