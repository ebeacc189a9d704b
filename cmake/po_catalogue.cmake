# SPDX-License-Identifier: MIT
# Turns the catalogue's PO files into the C++ table the program looks its
# texts up in, at build time, so that no gettext is needed to run it:
#   cmake -DPO_DIR=<po folder> -DOUTPUT=<file.cpp> -P po_catalogue.cmake
# PO_DIR/LINGUAS names the languages, a code each (words after '#' are a
# comment): ru first, the program's own, then en, which users whose language
# has no PO file get; PO_DIR/<code>.po holds each language's texts. Every
# text has a msgctxt, its id in src/core/texts/catalogue.h: a text with msgid_plural
# is a CountedTextId, one form per plural form of its language, any other a
# TextId. The header's Language must be the file's code and its Plural-Forms
# gives the forms: the plural expression goes into the table as C++. A text
# whose msgstr is empty, or marked fuzzy, is left out: the program shows the
# English one instead (the consistency test finds it). The strings keep the
# PO escapes, which are C++'s.
cmake_minimum_required(VERSION 3.25)

if(NOT PO_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "po_catalogue.cmake: give -DPO_DIR=<po folder> -DOUTPUT=<file.cpp>")
endif()

# The most plural forms a language may have (Arabic's six).
set(max_forms 6)
# Stand-ins for the characters CMake's lists would split or join on.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)

# Fails with the place and what is wrong.
function(po_fail place text)
  message(FATAL_ERROR "${place}: ${text}")
endfunction()

# The lines of FILE in OUT, ';', '[' and ']' in them as their stand-ins.
function(po_read_lines file out)
  if(NOT EXISTS "${file}")
    po_fail("${file}" "cannot read the file: it does not exist")
  endif()
  file(READ "${file}" content)
  if(content MATCHES "[${semicolon}${open_bracket}${close_bracket}]")
    po_fail("${file}" "control characters 1 to 3 are not allowed in a PO file")
  endif()
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open_bracket}" content "${content}")
  string(REPLACE "]" "${close_bracket}" content "${content}")
  string(REPLACE "\n" ";" content "${content}")
  set(${out} "${content}" PARENT_SCOPE)
endfunction()

# TEXT with ';', '[' and ']' back in place of their stand-ins.
function(po_restore text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The codes of LINGUAS.
function(po_languages out)
  po_read_lines("${PO_DIR}/LINGUAS" lines)
  set(codes)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX MATCHALL "[^ \t]+" words "${line}")
    foreach(code IN LISTS words)
      if(NOT code MATCHES "^[a-z][a-z][a-z]?(_[A-Z][A-Z])?$")
        po_fail("${PO_DIR}/LINGUAS" "'${code}' is not a language code such as de or pt_BR")
      endif()
      if(code IN_LIST codes)
        po_fail("${PO_DIR}/LINGUAS" "'${code}' is named twice")
      endif()
      list(APPEND codes ${code})
    endforeach()
  endforeach()
  list(LENGTH codes count)
  if(count LESS 2)
    po_fail("${PO_DIR}/LINGUAS" "names ${count} languages: ru and en at least")
  endif()
  list(GET codes 0 first)
  list(GET codes 1 second)
  if(NOT first STREQUAL "ru" OR NOT second STREQUAL "en")
    po_fail("${PO_DIR}/LINGUAS"
            "must name ru first (the program's own) and en second (for every other user)")
  endif()
  set(${out} ${codes} PARENT_SCOPE)
endfunction()

# A PO string's content at the start of REST (after its keyword) into OUT,
# as it stands between its quotes (escapes kept).
function(po_string place rest out)
  if(NOT rest MATCHES "^[ \t]*\"(.*)\"[ \t]*$")
    po_fail("${place}" "a string in double quotes was expected")
  endif()
  set(content "${CMAKE_MATCH_1}")
  # A quote inside must be escaped: no '"' after an even run of backslashes.
  string(REGEX REPLACE "\\\\\\\\" "" unescaped "${content}")
  string(REGEX REPLACE "\\\\\"" "" unescaped "${unescaped}")
  if(unescaped MATCHES "\"")
    po_fail("${place}" "a double quote inside a string must be written \\\"")
  endif()
  set(${out} "${content}" PARENT_SCOPE)
endfunction()

# The C++ literal of a PO string's parts (a list of contents, each its own
# literal, joined by the compiler).
function(po_literal parts out)
  set(literal "")
  foreach(part IN LISTS parts)
    if(NOT literal STREQUAL "")
      string(APPEND literal "\n         ")
    endif()
    string(APPEND literal "\"${part}\"")
  endforeach()
  if(literal STREQUAL "")
    set(literal "\"\"")
  endif()
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# Whether the string's parts say nothing.
function(po_empty parts out)
  list(JOIN parts "" joined)
  if(joined STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Reads the entry gathered so far (the variables of po_parse) into the C++
# of the language: called at the end of each entry.
macro(po_end_entry)
  if(seen_msgid)
    po_entry()
  elseif(seen_ctx OR seen_str)
    po_fail("${file}:${entry_line}" "an entry without its msgid")
  endif()
  set(seen_ctx FALSE)
  set(seen_msgid FALSE)
  set(seen_plural FALSE)
  set(seen_str FALSE)
  set(fuzzy FALSE)
  set(ctx "")
  set(msgid_parts "")
  set(plural_parts "")
  set(str_indices "")
  foreach(i RANGE ${max_forms})
    set(str_parts_${i} "")
  endforeach()
  set(str_parts "")
  set(field "")
endmacro()

macro(po_entry)
  po_empty("${msgid_parts}" empty_msgid)
  if(NOT seen_ctx AND empty_msgid)
    po_header()
  else()
    if(NOT seen_ctx)
      po_fail("${file}:${entry_line}"
              "a text without its msgctxt, the text's id in src/core/texts/catalogue.h")
    endif()
    if(NOT ctx MATCHES "^[A-Z][A-Za-z0-9]*$")
      po_fail("${file}:${entry_line}" "msgctxt \"${ctx}\" is not the name of a text id")
    endif()
    if(ctx IN_LIST names)
      po_fail("${file}:${entry_line}" "msgctxt \"${ctx}\" is there twice")
    endif()
    list(APPEND names ${ctx})
    if(forms STREQUAL "")
      po_fail("${file}:${entry_line}" "the header with Plural-Forms must come first")
    endif()
    po_literal("${msgid_parts}" source)
    if(seen_plural)
      po_counted_entry()
    else()
      po_text_entry()
    endif()
  endif()
endmacro()

macro(po_text_entry)
  if(NOT str_indices STREQUAL "")
    po_fail("${file}:${entry_line}" "msgstr[N] without msgid_plural")
  endif()
  po_empty("${str_parts}" empty)
  if(NOT empty AND NOT fuzzy)
    po_literal("${str_parts}" text)
    string(APPEND cpp_texts
           "    {TextId::${ctx}, \"${ctx}\",\n         ${source},\n         ${text}},\n")
    math(EXPR text_count "${text_count} + 1")
  endif()
endmacro()

macro(po_counted_entry)
  if(seen_str)
    po_fail("${file}:${entry_line}" "msgid_plural takes msgstr[0] to msgstr[N], not msgstr")
  endif()
  math(EXPR last_form "${forms} - 1")
  set(filled 0)
  set(cpp_forms "")
  foreach(i RANGE ${last_form})
    if(NOT ${i} IN_LIST str_indices)
      po_fail("${file}:${entry_line}" "msgstr[${i}] is missing: the language has ${forms} forms")
    endif()
    po_empty("${str_parts_${i}}" empty)
    if(NOT empty)
      math(EXPR filled "${filled} + 1")
    endif()
    po_literal("${str_parts_${i}}" form)
    if(NOT cpp_forms STREQUAL "")
      string(APPEND cpp_forms ",\n      ")
    endif()
    string(APPEND cpp_forms "${form}")
  endforeach()
  foreach(i IN LISTS str_indices)
    if(i GREATER_EQUAL forms)
      po_fail("${file}:${entry_line}" "msgstr[${i}]: the language has ${forms} forms")
    endif()
  endforeach()
  if(filled GREATER 0 AND filled LESS forms)
    po_fail("${file}:${entry_line}" "some of the forms of msgctxt \"${ctx}\" are empty")
  endif()
  if(filled EQUAL forms AND NOT fuzzy)
    po_literal("${plural_parts}" source_plural)
    string(APPEND cpp_counted
           "    {CountedTextId::${ctx}, \"${ctx}\",\n"
           "     {${source},\n      ${source_plural}},\n     {${cpp_forms}}},\n")
    math(EXPR counted_count "${counted_count} + 1")
  endif()
endmacro()

# The header's Language (the file's code) and Plural-Forms.
macro(po_header)
  if(NOT forms STREQUAL "")
    po_fail("${file}:${entry_line}" "a second header (an entry with an empty msgid)")
  endif()
  list(JOIN str_parts "" header)
  string(REPLACE "\\n" ";" header_fields "${header}")
  set(header_language "")
  set(plural_forms "")
  foreach(header_field IN LISTS header_fields)
    po_restore("${header_field}" header_field)
    if(header_field MATCHES "^Language: *(.*)$")
      set(header_language "${CMAKE_MATCH_1}")
    elseif(header_field MATCHES "^Plural-Forms: *(.*)$")
      set(plural_forms "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT header_language STREQUAL code)
    po_fail("${file}:${entry_line}"
            "the header's Language is '${header_language}', not the file's '${code}'")
  endif()
  if(NOT plural_forms MATCHES "^nplurals *= *([1-9]) *; *plural *= *([^;]+); *$")
    po_fail("${file}:${entry_line}"
            "the header's Plural-Forms '${plural_forms}' is not \"nplurals=N; plural=EXPRESSION;\"")
  endif()
  set(forms ${CMAKE_MATCH_1})
  set(plural "${CMAKE_MATCH_2}")
  if(forms GREATER max_forms)
    po_fail("${file}:${entry_line}" "nplurals=${forms}: at most ${max_forms} forms")
  endif()
  # Only what C's plural expressions are made of, for C++ to compile.
  if(NOT plural MATCHES "^[n0-9 ()?:<>=!&|%+*/-]+$")
    po_fail("${file}:${entry_line}" "the plural expression '${plural}' is not one of n alone")
  endif()
endmacro()

# Reads FILE, the PO file of language CODE, into the C++ of its table:
# cpp_texts and cpp_counted (their entries), text_count, counted_count,
# forms and plural.
function(po_parse code file)
  po_read_lines("${file}" lines)
  set(names "")
  set(cpp_texts "")
  set(cpp_counted "")
  set(text_count 0)
  set(counted_count 0)
  set(forms "")
  set(plural "")
  set(entry_line 1)
  po_end_entry()
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    set(place "${file}:${number}")
    if(line MATCHES "^[ \t]*$")
      po_end_entry()
      continue()
    endif()
    if(line MATCHES "^#")
      if(line MATCHES "^#,.*fuzzy")
        set(fuzzy TRUE)
      endif()
      continue()
    endif()
    set(keyword "")
    if(line MATCHES "^(msgctxt|msgid|msgid_plural|msgstr)([ \t].*)$")
      set(keyword "${CMAKE_MATCH_1}")
      set(index "")
      set(rest "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^msgstr${open_bracket}([0-9])${close_bracket}(.*)$")
      set(keyword "msgstr")
      set(index "${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
    endif()
    if(NOT keyword STREQUAL "")
      # A new entry starts where a keyword follows the last one's msgstr.
      if((seen_str OR NOT str_indices STREQUAL "") AND keyword MATCHES "^msg(ctxt|id)$")
        po_end_entry()
      endif()
      if(NOT seen_ctx AND NOT seen_msgid)
        set(entry_line ${number})
      endif()
      po_string("${place}" "${rest}" content)
      if(NOT index STREQUAL "")
        if(index IN_LIST str_indices)
          po_fail("${place}" "msgstr[${index}] is there twice")
        endif()
        list(APPEND str_indices ${index})
        set(field "str_parts_${index}")
      else()
        if(keyword STREQUAL "msgctxt")
          if(seen_ctx OR seen_msgid)
            po_fail("${place}" "msgctxt comes once, before msgid")
          endif()
          set(seen_ctx TRUE)
          set(field "ctx")
        elseif(keyword STREQUAL "msgid")
          if(seen_msgid)
            po_fail("${place}" "a second msgid in one entry")
          endif()
          set(seen_msgid TRUE)
          set(field "msgid_parts")
        elseif(keyword STREQUAL "msgid_plural")
          if(NOT seen_msgid OR seen_plural)
            po_fail("${place}" "msgid_plural comes once, after msgid")
          endif()
          set(seen_plural TRUE)
          set(field "plural_parts")
        else()
          if(seen_str)
            po_fail("${place}" "a second msgstr in one entry")
          endif()
          set(seen_str TRUE)
          set(field "str_parts")
        endif()
      endif()
    elseif(line MATCHES "^[ \t]*\"")
      if(field STREQUAL "")
        po_fail("${place}" "a string that belongs to no msgctxt, msgid or msgstr")
      endif()
      po_string("${place}" "${line}" content)
    else()
      po_fail("${place}" "neither a comment, a keyword (msgctxt, msgid, msgid_plural, msgstr) nor a string")
    endif()
    if(field STREQUAL "ctx")
      string(APPEND ctx "${content}")
    elseif(NOT content STREQUAL "")
      list(APPEND ${field} "${content}")
    endif()
  endforeach()
  po_end_entry()
  if(forms STREQUAL "")
    po_fail("${file}" "no header: msgid \"\" with Language and Plural-Forms")
  endif()
  foreach(out IN ITEMS cpp_texts cpp_counted text_count counted_count forms plural)
    set(${out} "${${out}}" PARENT_SCOPE)
  endforeach()
endfunction()

po_languages(codes)
set(cpp "// Generated from po/LINGUAS and po/*.po by cmake/po_catalogue.cmake: edit those.
#include \"core/texts/po_tables.h\"

namespace tarnix::catalogue {
namespace {
")
set(cpp_languages "")
foreach(code IN LISTS codes)
  po_parse(${code} "${PO_DIR}/${code}.po")
  string(APPEND cpp "
// ${code}.po
constexpr std::array<Text, ${text_count}> kTexts_${code}{{
${cpp_texts}}};

constexpr std::array<CountedText, ${counted_count}> kCounted_${code}{{
${cpp_counted}}};

size_t Form_${code}(uint64_t n) {
  static_cast<void>(n);
  return static_cast<size_t>(${plural});
}
")
  string(APPEND cpp_languages
         "    {\"${code}\", ${forms}, Form_${code}, kTexts_${code}, kCounted_${code}},\n")
endforeach()
list(LENGTH codes language_count)
string(APPEND cpp "
constexpr std::array<Translation, ${language_count}> kTranslations{{
${cpp_languages}}};

}  // namespace

std::span<const Translation> Translations() { return kTranslations; }

}  // namespace tarnix::catalogue
")
po_restore("${cpp}" cpp)
file(WRITE "${OUTPUT}" "${cpp}")
