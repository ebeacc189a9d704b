# SPDX-License-Identifier: MIT
# The files Debian wants in each package's /usr/share/doc/<package>/, made at
# configure time from the repository's own: copyright, machine-readable
# (https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/), from
# LICENSE; and changelog.gz, the Debian changelog form of NEWS, compressed as
# Debian does (gzip -9n: no name and no time in it). Included by
# packaging.cmake.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)

# Writes OUT_FILE, the copyright file of LICENSE_FILE: an MIT licence whose
# "Copyright (c) <years> <holders>" line gives the Copyright field and whose
# text after that line is the licence.
function(tarnix_debian_copyright license_file out_file)
  file(READ ${license_file} license)
  if(NOT license MATCHES "^MIT License\n")
    message(FATAL_ERROR "${license_file}: does not start with \"MIT License\"")
  endif()
  if(NOT license MATCHES "\nCopyright \\([cC]\\) ([^\n]+)\n(.*)$")
    message(FATAL_ERROR "${license_file}: no line \"Copyright (c) <years> <holders>\"")
  endif()
  set(holders "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  string(STRIP "${text}" text)
  # A field's continuation lines start with a space; an empty one is " .".
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  file(WRITE ${out_file}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}
Source: ${TARNIX_HOMEPAGE}

Files: *
Copyright: ${holders}
License: Expat
Comment: Expat is this format's name of the MIT License (SPDX: MIT) of LICENSE.

License: Expat
 ${text}
")
endfunction()

# Sets OUT to DATE (YYYY-MM-DD) as the changelog writes it, at midnight UTC:
# "Sun, 20 Dec 2026 00:00:00 +0000".
function(tarnix_changelog_date date out)
  tarnix_days_since_1970(${date} days)
  # 1970-01-01 was a Thursday.
  math(EXPR weekday "(${days} + 4) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  list(GET weekdays ${weekday} weekday_name)
  string(SUBSTRING ${date} 0 4 year)
  string(SUBSTRING ${date} 5 2 month)
  string(SUBSTRING ${date} 8 2 day)
  math(EXPR month_index "1${month} - 101")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Writes OUT_FILE, the Debian changelog of the source package SOURCE_NAME
# from NEWS_FILE. NEWS has one entry per release, newest first: a heading
# "Tarnix <version> (<YYYY-MM-DD>)", a line of "=", then lines that go into
# the changelog indented by two spaces ("- " items becoming "* " ones). Its
# first entry must be this PROJECT_VERSION of TARNIX_RELEASE_DATE.
function(tarnix_debian_changelog news_file source_name out_file)
  file(STRINGS ${news_file} lines)
  set(heading "^${PROJECT_NAME} ([0-9][^ ]*) \\(([0-9-]+)\\)$")
  set(changelog "")
  set(entry_end "")
  set(first_version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${heading}")
      set(version ${CMAKE_MATCH_1})
      tarnix_changelog_date(${CMAKE_MATCH_2} when)
      if(first_version STREQUAL "")
        set(first_version ${version})
        set(first_date ${CMAKE_MATCH_2})
      endif()
      string(APPEND changelog "${entry_end}${source_name} (${version}) unstable; urgency=medium\n\n")
      set(entry_end "\n -- ${CPACK_PACKAGE_CONTACT}  ${when}\n\n")
    elseif(line MATCHES "^=+$" OR entry_end STREQUAL "")
      # The heading's underline, and anything before the first heading.
    elseif(line STREQUAL "")
      string(APPEND changelog "\n")
    else()
      string(REGEX REPLACE "^- " "* " line "${line}")
      string(APPEND changelog "  ${line}\n")
    endif()
  endforeach()
  if(NOT first_version STREQUAL PROJECT_VERSION OR NOT first_date STREQUAL TARNIX_RELEASE_DATE)
    message(FATAL_ERROR "${news_file}: the first entry is \"${first_version} (${first_date})\", "
            "not this release \"${PROJECT_VERSION} (${TARNIX_RELEASE_DATE})\"; "
            "add its entry at the top")
  endif()
  # One empty line at most between the parts of an entry and between entries.
  string(REGEX REPLACE "\n\n\n+" "\n\n" changelog "${changelog}${entry_end}")
  string(REGEX REPLACE "\n+$" "\n" changelog "${changelog}")
  file(WRITE ${out_file} "${changelog}")
endfunction()

# Writes FILE.gz beside FILE as Debian compresses documentation.
function(tarnix_gzip file)
  find_program(TARNIX_GZIP gzip REQUIRED)
  execute_process(COMMAND ${TARNIX_GZIP} -9n --stdout ${file}
                  OUTPUT_FILE ${file}.gz RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${file}: ${error}")
  endif()
endfunction()
