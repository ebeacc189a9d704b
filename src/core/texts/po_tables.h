// SPDX-License-Identifier: MIT
// The texts of every language as the build compiles them from the PO files
// (po/LINGUAS, po/<code>.po; cmake/po_catalogue.cmake writes the table):
// what catalogue.cpp looks its texts up in, and what the catalogue's tests read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/texts/catalogue.h"

namespace tarnix::catalogue {

// The most plural forms a language may have.
inline constexpr size_t kMaxForms = 6;

// A text: its id, the id's name (its msgctxt), the English text it
// translates (its msgid) and the language's own.
struct Text {
  TextId id;
  std::string_view name;
  std::string_view source;
  std::string_view text;
};

// A text about a count: the English text in its two forms (msgid,
// msgid_plural) and the language's own forms, as many as it has.
struct CountedText {
  CountedTextId id;
  std::string_view name;
  std::array<std::string_view, 2> source;
  std::array<std::string_view, kMaxForms> forms;
};

// A language's PO file: its code, how many plural forms it has, which form
// a count takes (its Plural-Forms expression), and its texts, each id once
// at most: a text that is not translated is not there.
struct Translation {
  std::string_view code;
  size_t forms;
  size_t (*form)(uint64_t n);
  std::span<const Text> texts;
  std::span<const CountedText> counted;
};

// Every language, in the order of po/LINGUAS: Russian, English, then the rest.
std::span<const Translation> Translations();

}  // namespace tarnix::catalogue
