# SPDX-License-Identifier: MIT
# Reproducible builds: two builds of the same commit, in any two folders and
# at any two times, make the same programs and packages byte for byte.
#
# TARNIX_SOURCE_DATE_EPOCH is the one time of a build, in seconds since
# 1970-01-01 UTC, taken at configure time from the first of:
#   1. the environment's SOURCE_DATE_EPOCH;
#   2. cmake/source-date-epoch.txt, where `git archive` wrote the commit's
#      time into it (export-subst in .gitattributes: the source archive);
#   3. the time of the last commit (git log -1 --format=%ct), in a checkout;
#   4. midnight UTC of TARNIX_RELEASE_DATE, anywhere else.
# It is exported as SOURCE_DATE_EPOCH to CMake's own processes, to every
# custom command of the build (Qt's rcc takes the resources' times from it)
# and to cpack (the times of the files in the .deb, .tar.gz and .zip).
# A build folder keeps the time of its last configure: re-run cmake after a
# commit (./dev.sh does so every time).
#
# Builds other than Debug also map the source and build folders to "." in
# file names the compiler writes (debug information, __FILE__), so the folder
# of a clone leaves no trace.
include_guard(GLOBAL)

# Sets OUT to the number of days from 1970-01-01 to DATE (YYYY-MM-DD, a year
# from 1970 on), by the proleptic Gregorian calendar; FATAL_ERROR for any
# other text.
function(tarnix_days_since_1970 date out)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "Date '${date}': not of the form YYYY-MM-DD")
  endif()
  # Leading zeros read as decimal.
  math(EXPR year "1${CMAKE_MATCH_1} - 10000")
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  if(year LESS 1970 OR month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
    message(FATAL_ERROR "Date '${date}': no day from 1970 on")
  endif()
  # Years counted from March, so that the leap day ends the year.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${day_of_year} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# Sets OUT to the time of the sources and OUT_ORIGIN to where it was taken from.
function(tarnix_find_source_date_epoch out out_origin)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH='$ENV{SOURCE_DATE_EPOCH}': not a number of seconds")
    endif()
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    set(${out_origin} "the environment's SOURCE_DATE_EPOCH" PARENT_SCOPE)
    return()
  endif()

  set(archive_stamp ${PROJECT_SOURCE_DIR}/cmake/source-date-epoch.txt)
  if(EXISTS ${archive_stamp})
    file(STRINGS ${archive_stamp} stamp LIMIT_COUNT 1 REGEX "^[0-9]+$")
    if(stamp)
      set(${out} ${stamp} PARENT_SCOPE)
      set(${out_origin} "the source archive's commit (cmake/source-date-epoch.txt)" PARENT_SCOPE)
      return()
    endif()
  endif()

  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE top_result ERROR_QUIET)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_dir)
    if(top_result EQUAL 0 AND NOT top STREQUAL "")
      file(REAL_PATH "${top}" top)
    endif()
    # Only this project's own checkout, not a repository it was unpacked into.
    if(top_result EQUAL 0 AND top STREQUAL source_dir)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE log_result ERROR_VARIABLE log_error)
      if(log_result EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
        set(${out} ${commit_time} PARENT_SCOPE)
        set(${out_origin} "the last commit" PARENT_SCOPE)
        return()
      endif()
      message(STATUS "git log -1 in ${PROJECT_SOURCE_DIR} failed: ${log_error}")
    endif()
  endif()

  tarnix_days_since_1970(${TARNIX_RELEASE_DATE} days)
  math(EXPR seconds "${days} * 86400")
  set(${out} ${seconds} PARENT_SCOPE)
  set(${out_origin} "the release date ${TARNIX_RELEASE_DATE} (no git checkout)" PARENT_SCOPE)
endfunction()

tarnix_find_source_date_epoch(TARNIX_SOURCE_DATE_EPOCH tarnix_epoch_origin)
message(STATUS "SOURCE_DATE_EPOCH=${TARNIX_SOURCE_DATE_EPOCH}, from ${tarnix_epoch_origin}")
set(ENV{SOURCE_DATE_EPOCH} ${TARNIX_SOURCE_DATE_EPOCH})
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "\"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=${TARNIX_SOURCE_DATE_EPOCH}")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The last map that fits a name wins: the build folder's own name leaves no
  # trace either, where it lies inside the sources.
  foreach(folder IN ITEMS ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${folder}=.>)
  endforeach()
endif()
