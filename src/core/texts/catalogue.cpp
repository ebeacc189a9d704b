// SPDX-License-Identifier: MIT
#include "core/texts/catalogue.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/base/encoding.h"
#include "core/texts/po_tables.h"

namespace tarnix {
namespace {

// The place of English in po/LINGUAS, the fallback of every text.
constexpr size_t kEnglish = Language::English.Index();

// Enumerators without explicit values count up from 0, so Count, standing last, equals the number
// of ids before it, and each of those ids is a valid index into an array of this size. An id added
// after Count would fall outside the array.
constexpr size_t kTextCount = static_cast<size_t>(TextId::Count);

// Each language's texts by id; where a language has no text of its own, the
// English one.
using TextsById = std::array<std::string_view, kTextCount>;

const std::vector<TextsById>& LanguagesTexts() {
  // A function-local static is built on the first call, once even if several threads arrive
  // together, and later calls return the same vector. The views in it point at the characters of
  // the compiled tables, so no text is copied.
  static const std::vector<TextsById> languages = [] {
    const std::span<const catalogue::Translation> translations = catalogue::Translations();
    TextsById english{};
    for (const catalogue::Text& text : translations[kEnglish].texts) {
      english[static_cast<size_t>(text.id)] = text.text;
    }
    // Every language starts as a full copy of the English array, and the loop below overwrites the
    // ids it has itself. An id that English lacks too stays an empty view.
    std::vector<TextsById> all(translations.size(), english);
    for (size_t language = 0; language < translations.size(); ++language) {
      for (const catalogue::Text& text : translations[language].texts) {
        all[language][static_cast<size_t>(text.id)] = text.text;
      }
    }
    return all;
  }();
  return languages;
}

constexpr size_t kCountedCount = static_cast<size_t>(CountedTextId::Count);

// A counted text as a language has it, with that language's plural rule:
// the English one and English's rule where the language has none.
struct Counted {
  // Both pointers are set together or both stay null, null meaning that neither the language nor
  // English has the text; Say tests `text` before it uses `rule`.
  const catalogue::CountedText* text = nullptr;
  const catalogue::Translation* rule = nullptr;
};
using CountedById = std::array<Counted, kCountedCount>;

const std::vector<CountedById>& LanguagesCounted() {
  static const std::vector<CountedById> languages = [] {
    const std::span<const catalogue::Translation> translations = catalogue::Translations();
    CountedById english{};
    for (const catalogue::CountedText& text : translations[kEnglish].counted) {
      english[static_cast<size_t>(text.id)] = {&text, &translations[kEnglish]};
    }
    std::vector<CountedById> all(translations.size(), english);
    for (size_t language = 0; language < translations.size(); ++language) {
      for (const catalogue::CountedText& text : translations[language].counted) {
        // The text is stored with its own language's rule, so an entry left over from English
        // keeps English's rule, and forms are never picked by the rule of another language.
        all[language][static_cast<size_t>(text.id)] = {&text, &translations[language]};
      }
    }
    return all;
  }();
  return languages;
}

}  // namespace

std::optional<Language> Language::AtIndex(size_t index) {
  // The constructor is private, so an index from outside becomes a Language through this check.
  // Say relies on that and indexes the vectors by Index() unchecked.
  if (index >= catalogue::Translations().size()) return std::nullopt;
  return Language(index);
}

std::string_view Say(TextId id, Language language) {
  // Count itself and values cast from beyond it give an empty text instead of a read past the
  // array.
  if (static_cast<size_t>(id) >= kTextCount) return {};
  return LanguagesTexts()[language.Index()][static_cast<size_t>(id)];
}

std::string_view Say(CountedTextId id, Language language, uint64_t count) {
  if (static_cast<size_t>(id) >= kCountedCount) return {};
  const Counted& counted = LanguagesCounted()[language.Index()][static_cast<size_t>(id)];
  if (counted.text == nullptr) return {};
  // A rule that answers past the language's forms takes its last.
  const size_t form = std::min(counted.rule->form(count), counted.rule->forms - 1);
  // With 3 forms, an answer of 2 stays 2 and an answer of 5 becomes 2. `forms` must be at least 1,
  // since 0 - 1 would wrap to the largest size_t.
  return counted.text->forms[form];
}

Text Message(TextId id, Language language, std::initializer_list<std::string_view> values) {
  // Filling comes before the conversion because the text and the values are both UTF-8 at that
  // point.
  return Utf8ToCp1251(Fill(Say(id, language), values));
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> given(values);
  std::string out;
  out.reserve(text.size());
  ForEachPart(
      text, [&out](std::string_view words) { out.append(words); },
      [&](size_t n) {
        // A marker without a value is dropped: "%1 of %2" with one value "3" gives "3 of ". Values
        // are appended as they are, so a "%1" inside a value is not replaced in turn.
        if (n < given.size()) out.append(given[n]);
      });
  return out;
}

void ForEachPart(std::string_view text, const std::function<void(std::string_view)>& words,
                 const std::function<void(size_t)>& value) {
  size_t start = 0;
  // Written as i + 1 < size, the test holds for an empty text too, where size - 1 would wrap. A
  // "%" at the very end is left among the words.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%' || text[i + 1] < '1' || text[i + 1] > '9') continue;
    if (i > start) words(text.substr(start, i - start));
    value(static_cast<size_t>(text[i + 1] - '1'));
    start = i + 2;
    // Steps over the digit, the loop's own ++i over the rest. In "a%1b" the marker is at 1: "a"
    // goes to `words`, 0 to `value`, start becomes 3 and the scan goes on at 3. One digit is
    // taken, so "%12" is the first value followed by "2".
    ++i;
  }
  if (start < text.size()) words(text.substr(start));
}

}  // namespace tarnix
