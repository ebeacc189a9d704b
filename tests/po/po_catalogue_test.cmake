# SPDX-License-Identifier: MIT
# The catalogue's generator (cmake/po_catalogue.cmake) on small PO files: a
# sound catalogue becomes its table, with what is not translated left out;
# each fault in a PO file or in LINGUAS stops the build with the place and
# what is wrong.
#   cmake -DGENERATOR=<po_catalogue.cmake> -DWORK=<folder> -P po_catalogue_test.cmake
cmake_minimum_required(VERSION 3.25)

set(header_ru "msgid \"\"
msgstr \"\"
\"Language: ru\\n\"
\"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\\n\"
")
set(header_en "msgid \"\"
msgstr \"\"
\"Language: en\\n\"
\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"
")
set(good_en "${header_en}
msgctxt \"Split\"
msgid \"\"
\"a; [b\\n\"
\"c] \\\"d\\\"\"
msgstr \"\"
\"a; [b\\n\"
\"c] \\\"d\\\"\"

msgctxt \"Counted\"
msgid \"%1 type\"
msgid_plural \"%1 types\"
msgstr[0] \"%1 type\"
msgstr[1] \"%1 types\"
")

set(failures 0)

# Runs the generator on a folder with LINGUAS, ru.po and en.po; EXPECT is a
# regular expression of its error, or "" where it must succeed. The table it
# wrote is in `table`.
function(check name expect linguas ru en)
  set(folder "${WORK}/${name}")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${folder}/LINGUAS" "${linguas}")
  file(WRITE "${folder}/ru.po" "${ru}")
  file(WRITE "${folder}/en.po" "${en}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPO_DIR=${folder} -DOUTPUT=${folder}/table.cpp
                          -P ${GENERATOR}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  if(expect STREQUAL "")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${name}: the generator failed: ${error}")
      return()
    endif()
    file(READ "${folder}/table.cpp" table)
    set(table "${table}" PARENT_SCOPE)
    return()
  endif()
  # CMake breaks its messages' lines where it likes.
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  if(result EQUAL 0 OR NOT error MATCHES "${expect}")
    message(SEND_ERROR "${name}: expected an error matching '${expect}', got (${result}): ${error}")
  endif()
endfunction()

# Semicolons, brackets, quotes and line ends come through as they are; an
# empty msgstr and a fuzzy one are left out, for the English text to stand.
check(sound "" "ru\nen # a comment\n" "${header_ru}
msgctxt \"Split\"
msgid \"\"
\"a; [b\\n\"
\"c] \\\"d\\\"\"
msgstr \"\\\"е\\\"; [ж]\"

msgctxt \"Empty\"
msgid \"x\"
msgstr \"\"

#, fuzzy
msgctxt \"Fuzzy\"
msgid \"y\"
msgstr \"у\"

msgctxt \"Counted\"
msgid \"%1 type\"
msgid_plural \"%1 types\"
msgstr[0] \"%1 тип\"
msgstr[1] \"%1 типа\"
msgstr[2] \"%1 типов\"
" "${good_en}")
string(FIND "${table}" "{TextId::Split, \"Split\",\n         \"a; [b\\n\"\n         \"c] \\\"d\\\"\",\n         \"\\\"е\\\"; [ж]\"}" split)
string(FIND "${table}" "{\"%1 тип\",\n      \"%1 типа\",\n      \"%1 типов\"}}" forms)
string(FIND "${table}" "n%10==1 && n%100!=11 ? 0 :" plural)
if(split EQUAL -1 OR forms EQUAL -1 OR plural EQUAL -1 OR table MATCHES "Empty|Fuzzy")
  message(SEND_ERROR "sound: the table is not as the PO files say:\n${table}")
endif()

check(order "must name ru first" "en\nru\n" "${header_ru}" "${header_en}")
check(code "'Russian' is not a language code" "ru en Russian\n" "${header_ru}"
      "${header_en}")
check(missing_file "de.po: cannot read the file" "ru en de\n" "${header_ru}"
      "${header_en}")
check(language ".*en.po:1: the header's Language is 'ru', not the file's 'en'" "ru en\n"
      "${header_ru}" "${header_ru}")
check(no_context "ru.po:6: a text without its msgctxt" "ru en\n"
      "${header_ru}\nmsgid \"x\"\nmsgstr \"х\"\n" "${header_en}")
check(twice "ru.po:9: msgctxt \"A\" is there twice" "ru en\n"
      "${header_ru}\nmsgctxt \"A\"\nmsgid \"x\"\nmsgstr \"х\"\nmsgctxt \"A\"\nmsgid \"x\"\nmsgstr \"х\"\n"
      "${header_en}")
check(quote "ru.po:8: a double quote inside a string must be written" "ru en\n"
      "${header_ru}\nmsgctxt \"A\"\nmsgid \"x\"\nmsgstr \"say \"x\"\"\n" "${header_en}")
check(forms "ru.po:6: msgstr\\[2\\] is missing: the language has 3 forms" "ru en\n"
      "${header_ru}\nmsgctxt \"A\"\nmsgid \"%1 x\"\nmsgid_plural \"%1 xs\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\"\n"
      "${header_en}")
check(expression "ru.po:1: the plural expression 'system\\(n\\)' is not one of n alone" "ru en\n"
      "msgid \"\"\nmsgstr \"Language: ru\\nPlural-Forms: nplurals=2; plural=system(n);\\n\"\n"
      "${header_en}")
check(stray "ru.po:7: neither a comment, a keyword" "ru en\n"
      "${header_ru}\nmsgctxt \"A\"\nmsgid: \"x\"\n" "${header_en}")
