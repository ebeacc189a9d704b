# SPDX-License-Identifier: MIT
# Writes SHA256SUMS in a build folder: one line "<sha256>  <name>" for each of
# its packages (the files that match the globs), sorted by name, as
# `sha256sum -c SHA256SUMS` checks them there. Every file is hashed again each
# time, so the list is always that of the files as they are.
#
# Run by CPack after each generator (CPACK_POST_BUILD_SCRIPTS), with
# CPACK_TARNIX_CHECKSUM_DIR and CPACK_TARNIX_CHECKSUM_GLOBS from the CPack
# configuration: the packages it has just made are still in its staging
# folder (CPACK_PACKAGE_FILES) and are hashed there. Or as a script:
#   cmake -DCPACK_TARNIX_CHECKSUM_DIR=<folder> \
#         "-DCPACK_TARNIX_CHECKSUM_GLOBS=<glob>;..." -P checksums.cmake
cmake_minimum_required(VERSION 3.25)

# A function, so that nothing of it is left in the scope of CPack.
function(tarnix_write_checksums)
  set(folder "${CPACK_TARNIX_CHECKSUM_DIR}")
  if(folder STREQUAL "" OR "${CPACK_TARNIX_CHECKSUM_GLOBS}" STREQUAL "")
    message(FATAL_ERROR "checksums.cmake: CPACK_TARNIX_CHECKSUM_DIR and CPACK_TARNIX_CHECKSUM_GLOBS are needed")
  endif()

  set(names)
  foreach(glob IN LISTS CPACK_TARNIX_CHECKSUM_GLOBS)
    file(GLOB found RELATIVE ${folder} LIST_DIRECTORIES false ${folder}/${glob})
    list(APPEND names ${found})
  endforeach()
  # Those of the packages just made that the globs name (not, say, the
  # work tree's archive of package_source).
  foreach(made IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${made} NAME)
    get_filename_component(staging ${made} DIRECTORY)
    foreach(glob IN LISTS CPACK_TARNIX_CHECKSUM_GLOBS)
      file(GLOB named RELATIVE ${staging} LIST_DIRECTORIES false ${staging}/${glob})
      if(name IN_LIST named)
        list(APPEND names ${name})
        set(path_of_${name} ${made})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)

  set(sums "")
  foreach(name IN LISTS names)
    if(DEFINED path_of_${name})
      set(path ${path_of_${name}})
    else()
      set(path ${folder}/${name})
    endif()
    file(SHA256 ${path} sum)
    string(APPEND sums "${sum}  ${name}\n")
  endforeach()
  file(WRITE ${folder}/SHA256SUMS "${sums}")
  message(STATUS "Checksums: ${folder}/SHA256SUMS (${names})")
endfunction()

tarnix_write_checksums()
