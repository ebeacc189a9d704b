# What `cmake --build <dir> --target package` makes: from the Windows cross
# build Tarnix-<version>-windows-x86_64.zip (Tarnix.exe, tarnix-cli.exe and a
# short readme), from a native build Tarnix-<version>-<system>.tar.gz (the
# window and the command line in bin/, and a readme). The programs are
# stripped of their debugging information.
if(WIN32)
  set(tarnix_bin .)
  set(tarnix_readme ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt)
  set(tarnix_newlines CRLF)
  set(CPACK_GENERATOR ZIP)
  string(TOLOWER "windows-${CMAKE_SYSTEM_PROCESSOR}" tarnix_system)
else()
  set(tarnix_bin bin)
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
install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt DESTINATION .)

set(CPACK_PACKAGE_NAME Tarnix)
set(CPACK_PACKAGE_VENDOR "Tarnix developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Random ship-type names and rename orders for KORVAXIS")
set(CPACK_PACKAGE_FILE_NAME "Tarnix-${PROJECT_VERSION}-${tarnix_system}")
set(CPACK_STRIP_FILES ON)
include(CPack)
