// SPDX-License-Identifier: MIT
// The program's texts in its two languages, and which language a user gets.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "core/base/encoding.h"
#include "core/texts/catalogue.h"
#include "core/texts/language.h"
#include "core/texts/po_tables.h"
#include "core/window/form_layout.h"
#include "tests/support/messages_1251.h"

namespace tarnix {
namespace {

// The "%1" ... "%9" a text has.
std::set<char> Placeholders(std::string_view text) {
  // A set leaves out order and repetition, so "%2 of %1%1" gives {1, 2}. A translation may move or
  // repeat a value, but not drop one or add one.
  std::set<char> found;
  // The bound is i + 1 < size() and not i < size() - 1: size() is unsigned, so for an empty text
  // the subtraction would wrap round to a huge number. It also keeps text[i + 1] in range when the
  // text ends in "%".
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text[i + 1]);
  }
  return found;
}

// The languages' PO files as the build compiled them.
std::span<const catalogue::Translation> Translations() { return catalogue::Translations(); }

// Indexing by Index() needs the compiled translations to stand in the order of the Language
// values; LanguagesByTheirCodes below checks that they do.
const catalogue::Translation& English() { return Translations()[Language::English.Index()]; }

// The catalogue of every language holds every text once, translating the
// English text of the same id, with the same values, in characters that
// code page 1251 has (the messages are shown as 1251 and must lose
// nothing).
TEST(TextsTest, EveryLanguageHasEveryTextWithTheSameValues) {
  // English is the reference for all the languages, itself included. Looking up an id it lacks
  // with [] adds an empty view, so the comparison with a non-empty msgid fails instead of
  // crashing.
  std::map<TextId, std::string_view> english;
  for (const catalogue::Text& text : English().texts) english[text.id] = text.text;
  for (const catalogue::Translation& language : Translations()) {
    SCOPED_TRACE(std::string(language.code));
    std::set<TextId> seen;
    for (const catalogue::Text& text : language.texts) {
      SCOPED_TRACE(std::string(text.name));
      // insert() gives false in second when the id is already in the set, which is how a duplicate
      // shows.
      EXPECT_TRUE(seen.insert(text.id).second) << "twice";
      EXPECT_EQ(text.source, english[text.id]) << "the msgid is not the English text";
      EXPECT_FALSE(text.text.empty());
      EXPECT_EQ(Placeholders(text.text), Placeholders(english[text.id]));
      // Utf8ToCp1251 puts a replacement where code page 1251 has no such character, so a text that
      // lost something comes back different from this round trip.
      EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(text.text)), text.text);
    }
    // Count stands after the last id and is no text itself. The loop finds ids that the catalogue
    // lacks, which the loop over its texts cannot see.
    for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
      const auto id = static_cast<TextId>(i);
      EXPECT_EQ(seen.count(id), id == TextId::None ? 0u : 1u) << "text id " << i;
    }
  }
}

// The texts about a count likewise, in each of their language's forms, and
// every language's rule picks one of its forms.
TEST(TextsTest, EveryLanguageHasEveryCountedTextInEachOfItsForms) {
  // The map holds addresses of the table's own entries, which is why the loop that fills it must
  // take each text by reference: a copy would be gone after its turn.
  std::map<CountedTextId, const catalogue::CountedText*> english;
  for (const catalogue::CountedText& text : English().counted) english[text.id] = &text;
  for (const catalogue::Translation& language : Translations()) {
    SCOPED_TRACE(std::string(language.code));
    // The number of forms is asserted before it is used: the loops below compare form numbers with
    // it and read the forms array up to kMaxForms.
    ASSERT_GE(language.forms, 1u);
    ASSERT_LE(language.forms, catalogue::kMaxForms);
    // Plural rules such as the Russian one look at the last two digits, so counts up to 999 meet
    // each ending several times. ASSERT stops at the first bad count instead of reporting
    // hundreds.
    for (uint64_t n = 0; n < 1000; ++n) ASSERT_LT(language.form(n), language.forms) << n;
    std::set<CountedTextId> seen;
    for (const catalogue::CountedText& text : language.counted) {
      SCOPED_TRACE(std::string(text.name));
      EXPECT_TRUE(seen.insert(text.id).second) << "twice";
      // An id that English lacks gets a null pointer from [], and the next lines dereference it,
      // so the test must stop here.
      ASSERT_NE(english[text.id], nullptr);
      EXPECT_EQ(text.source[0], english[text.id]->forms[0]) << "the msgid is not English's";
      EXPECT_EQ(text.source[1], english[text.id]->forms[1]) << "the msgid_plural is not English's";
      for (size_t form = 0; form < catalogue::kMaxForms; ++form) {
        SCOPED_TRACE(form);
        const std::string_view words = text.forms[form];
        // Checks both sides of the limit: with English's two forms, forms 0 and 1 must have words
        // and any later slot must be empty.
        EXPECT_EQ(words.empty(), form >= language.forms);
        if (words.empty()) continue;
        // Each form is held to the placeholders of English's first form, so a singular must keep
        // its "%1" too and may not spell the number out.
        EXPECT_EQ(Placeholders(words), Placeholders(english[text.id]->forms[0]));
        EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(words)), words);
      }
    }
    // Unlike TextId, no id is exempt here: even the one with value 0 must have its text.
    for (int i = 0; i < static_cast<int>(CountedTextId::Count); ++i) {
      EXPECT_EQ(seen.count(static_cast<CountedTextId>(i)), 1u) << "counted text id " << i;
    }
  }
}

// Russian has three forms (1, 21: тип; 2, 22: типа; 5, 11, 12: типов),
// English two (1 type; 2, 5, 21 types).
TEST(TextsTest, CountsTakeTheirLanguagesForm) {
  // The larger counts show that the last two digits matter in Russian: 111 ends in 11 and takes
  // "типов", while 101 ends in 01 and takes "тип" like 1.
  const struct {
    uint64_t count;
    std::string_view russian;
    std::string_view english;
  } cases[] = {
      {1, "1 тип", "1 type"},
      {2, "2 типа", "2 types"},
      {5, "5 типов", "5 types"},
      {11, "11 типов", "11 types"},
      {21, "21 тип", "21 types"},
      {0, "0 типов", "0 types"},
      {12, "12 типов", "12 types"},
      {22, "22 типа", "22 types"},
      {111, "111 типов", "111 types"},
      {101, "101 тип", "101 types"},
      {1000001, "1000001 тип", "1000001 types"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const std::string n = std::to_string(c.count);
    // The count goes in twice: as a number for Say to choose the form, then as text for Fill to
    // put in place of "%1".
    EXPECT_EQ(Fill(Say(CountedTextId::CountTypes, Language::Russian, c.count), {n}), c.russian);
    EXPECT_EQ(Fill(Say(CountedTextId::CountTypes, Language::English, c.count), {n}), c.english);
  }
  // A sentence with a count takes its form as a whole.
  EXPECT_EQ(Say(CountedTextId::StatusCopied, Language::Russian, 21),
            "В буфер обмена скопирована %1 строка приказов.");
  // The verb changes with the noun: 21 takes "скопирована ... строка" and 2 takes "скопированы ...
  // строки". That is why the whole sentence is a counted text and not just the noun.
  EXPECT_EQ(Say(CountedTextId::StatusCopied, Language::Russian, 2),
            "В буфер обмена скопированы %1 строки приказов.");
  EXPECT_EQ(Say(CountedTextId::StatusCopied, Language::English, 1),
            "%1 order line copied to the clipboard.");
}

// What the program says goes by the id and the language; None says nothing,
// and only the arrows read the same in both languages.
TEST(TextsTest, SayGivesTheLanguagesText) {
  // None belongs in the set because it is empty in both languages, and so equal.
  const std::set<TextId> same = {TextId::None, TextId::BitBtn3Caption, TextId::BitBtn4Caption};
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(Say(id, Language::Russian).empty(), id == TextId::None);
    // Works in both directions: an id in the set must read the same, and any other must differ. A
    // new text left untranslated fails here, and one that is rightly the same in both languages
    // must be added to the set.
    EXPECT_EQ(same.count(id) != 0, Say(id, Language::Russian) == Say(id, Language::English));
  }
  EXPECT_EQ(Say(TextId::AnswerNo, Language::Russian), "Нет");
  EXPECT_EQ(Say(TextId::AnswerNo, Language::English), "No");
}

// The bytes of tests/fixtures/texts/ru.cp1251: the Russian texts, as code
// page 1251, by the name of their id.
std::map<std::string, std::string> StoredRussianTexts() {
  // Binary mode matters because the lengths in the file count bytes: on Windows, text mode would
  // turn "\r\n" into "\n" and shift all that follows.
  std::ifstream file(TARNIX_FIXTURES "/texts/ru.cp1251", std::ios::binary);
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and so cannot stand in
  // a function that returns a map.
  EXPECT_TRUE(file) << "cannot open " TARNIX_FIXTURES "/texts/ru.cp1251";
  std::map<std::string, std::string> stored;
  std::string line;
  // peek() looks at the next character without taking it, so only the "#" lines at the top are
  // skipped and the first record stays whole.
  while (file.peek() == '#' && std::getline(file, line)) {
  }
  std::string name;
  size_t length = 0;
  // A record is a name, a length and a line end, then that many bytes and another line end; "Нет"
  // would have length 3. As the bytes are read by count, a text may itself hold spaces and line
  // breaks.
  while (file >> name >> length && file.get() == '\n') {
    std::string bytes(length, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(length));
    EXPECT_EQ(file.get(), '\n') << name << ": its bytes are not followed by a line end";
    stored[name] = bytes;
  }
  // At the end of the file the attempt to read another name sets eof. A header that does not parse
  // ends the loop without it, and the rest of the file would otherwise go unread in silence.
  EXPECT_TRUE(file.eof()) << "tests/fixtures/texts/ru.cp1251 ends in the middle of a text";
  return stored;
}

// The Russian texts are the program's own: moved into po/ru.po they stay
// byte for byte, as code page 1251, what they were.
TEST(TextsTest, TheRussianTextsAreTheStoredBytes) {
  const std::map<std::string, std::string> stored = StoredRussianTexts();
  // Without this an empty map, as from a file that did not open, would pass the loop below with
  // nothing compared.
  ASSERT_GT(stored.size(), 80u);
  std::map<std::string, std::string_view, std::less<>> russian;
  // Index 0 is Russian, as LanguagesByTheirCodes checks.
  for (const catalogue::Text& text : Translations()[0].texts) {
    russian[std::string(text.name)] = text.text;
  }
  for (const catalogue::CountedText& text : Translations()[0].counted) {
    // Each form of a counted text gets a key of its own, the name with the form's index: name[0],
    // name[1], name[2]. The stored file must use the same spelling.
    for (size_t form = 0; form < Translations()[0].forms; ++form) {
      russian[std::string(text.name) + "[" + std::to_string(form) + "]"] = text.forms[form];
    }
  }
  // The walk goes from the stored file to the catalogue: a stored text may not vanish or change,
  // while a Russian text that has no record in the file is not compared.
  for (const auto& [name, bytes] : stored) {
    SCOPED_TRACE(name);
    const auto it = russian.find(name);
    ASSERT_NE(it, russian.end()) << "no such text in po/ru.po";
    const Text cp1251(bytes.data(), bytes.size());
    // Compared in both directions, so that a replacement character on either way cannot hide a
    // difference.
    EXPECT_EQ(Utf8ToCp1251(it->second), cp1251);
    EXPECT_EQ(Cp1251ToUtf8(cp1251), it->second);
  }
}

// Each placeholder takes its value, in any order and as often as it stands;
// a "%" of another kind stays, and a placeholder without a value is left out.
TEST(TextsTest, FillPutsTheValuesInTheirPlaces) {
  EXPECT_EQ(Fill("%2 of %1%1.", {"a", "b"}), "b of aa.");
  // With one value, "% " and "%0" stay as they are, "%3" has no value and vanishes, and the last
  // "%" has nothing after it and stays.
  EXPECT_EQ(Fill("100% %0 %3%", {"a"}), "100% %0 %");
  EXPECT_EQ(Fill("%1", {"%2"}), "%2") << "a value is not filled in again";
}

// The Russian texts are the program's own: they stay byte for byte.
TEST(TextsTest, TheRussianMessagesAreTheStoredBytes) {
  // Message gives code page 1251 where Say gives UTF-8, hence the stored bytes here and the
  // escapes below.
  EXPECT_EQ(Message(TextId::MsgReadOnlyDisk, Language::Russian), stored::MsgReadOnlyDisk);
  EXPECT_EQ(Message(TextId::MsgNotAReport, Language::Russian), stored::MsgNotAReport);
  EXPECT_EQ(Message(TextId::MsgNotOurFolder, Language::Russian), stored::MsgNotOurFolder);
  EXPECT_EQ(Message(TextId::MsgLineCountsDiffer, Language::Russian), stored::MsgLineCountsDiffer);
  EXPECT_EQ(Message(TextId::MsgFolderOfAnotherGame, Language::Russian, {"C:\\G\\001\\", "Vega"}),
            "\xc2\xcd\xc8\xcc\xc0\xcd\xc8\xc5!  \xca\xe0\xf2\xe0\xeb\xee\xe3 C:\\G\\001\\ "
            "\xef\xf0\xe8\xed\xe0\xe4\xeb\xe5\xe6\xe8\xf2 \xe4\xf0\xf3\xe3\xee\xe9 "
            "\xe8\xe3\xf0\xe5: Vega  !!!");
  EXPECT_EQ(Message(TextId::MsgNotAReport, Language::English),
            "ATTENTION!  This is not a ZETT report  !!!");
}

TEST(TextsTest, TheWindowsRussianCaptionsAndHintsAreAsBefore) {
  // Control name to caption and hint. An empty string is an expectation too: BitBtn1 must have no
  // caption.
  const std::map<std::string_view, std::pair<std::string_view, std::string_view>> before = {
      {"GroupBox3", {"Игра-Ход (выбрать) : ", ""}},
      {"BitBtn5", {"Прочитать", "Прочитать инфу по заданной партии за заданный ход"}},
      {"BitBtn6", {"\"Домой\"", "Вернуться в каталог программы"}},
      {"GroupBox2", {"Исходные типы кораблей : ", ""}},
      {"BitBtn1", {"", "Прочитать исходные типы кораблей из отчета или текстового файла"}},
      {"BitBtn3", {"-->", "Сгенерировать случайные имена"}},
      {"BitBtn4", {"<--", "Вернуть исходные имена"}},
      {"GroupBox1", {"В приказ : ", ""}},
      {"BitBtn2", {"", "Копировать в Clipboard"}},
  };
  for (const FormControl& control : Form1Controls) {
    SCOPED_TRACE(std::string(control.name));
    const auto it = before.find(control.name);
    // A control that is not in the table must have neither caption nor hint, so giving one to such
    // a control fails until the table lists it.
    const auto [caption, hint] = it != before.end() ? it->second : std::pair{"", ""};
    EXPECT_EQ(Say(control.caption, Language::Russian), caption);
    EXPECT_EQ(Say(control.hint, Language::Russian), hint);
  }
  // The window's own title belongs to no entry of the table above, so it is checked by its id.
  EXPECT_EQ(Say(TextId::Form1Caption, Language::Russian),
            "ZETT. Переименовальщик типов кораблей (военная хитрость)");
}

// One environment and the language it must lead to. A variable missing from the map is unset,
// while one with "" is set but empty, and the cases need both. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct EnvironmentCase {
  std::string name;
  std::map<std::string, std::string> variables;
  Language language;
};

// GoogleTest finds this by the argument's namespace and prints the case by name, not as raw bytes.
void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class LanguageOfEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageOfEnvironmentTest, FollowsTheOrderGettextReads) {
  const EnvironmentCase& c = GetParam();
  // The lookup is passed in, so the result does not depend on the environment the tests run in.
  // Like getenv it gives null for an unset variable; the pointers it returns stay valid because
  // the parameter owns the strings.
  EXPECT_EQ(LanguageOfEnvironment([&](const char* name) -> const char* {
              const auto it = c.variables.find(name);
              return it != c.variables.end() ? it->second.c_str() : nullptr;
            }),
            c.language);
}

// LC_ALL goes before LC_MESSAGES and that before LANG; LANGUAGE overrides them unless the locale
// is C or not set. In ":de:ru" the empty entry is skipped and "de" decides, so the result is
// English even though "ru" follows. No locale, C and POSIX give Russian; any other language gives
// English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageOfEnvironmentTest,
    ::testing::Values(
        EnvironmentCase{"NothingSet", {}, Language::Russian},
        EnvironmentCase{"CLocale", {{"LANG", "C"}}, Language::Russian},
        EnvironmentCase{"CUtf8", {{"LC_ALL", "C.UTF-8"}}, Language::Russian},
        EnvironmentCase{"Posix", {{"LANG", "POSIX"}}, Language::Russian},
        EnvironmentCase{"RussianLang", {{"LANG", "ru_RU.UTF-8"}}, Language::Russian},
        EnvironmentCase{"UkrainianRussian", {{"LANG", "ru_UA@euro"}}, Language::Russian},
        EnvironmentCase{"GermanLang", {{"LANG", "de_DE.UTF-8"}}, Language::English},
        EnvironmentCase{"EnglishLang", {{"LANG", "en_GB.UTF-8"}}, Language::English},
        EnvironmentCase{"NotRussianButStartsLikeIt", {{"LANG", "rw_RW"}}, Language::English},
        EnvironmentCase{"LcMessagesBeforeLang",
                        {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
                        Language::English},
        EnvironmentCase{"LcAllBeforeLcMessages",
                        {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
                        Language::Russian},
        EnvironmentCase{"EmptyLcAllCountsAsUnset",
                        {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}},
                        Language::English},
        EnvironmentCase{"LanguageBeforeTheLocale",
                        {{"LANGUAGE", "ru:en"}, {"LANG", "en_US.UTF-8"}},
                        Language::Russian},
        EnvironmentCase{"LanguageFirstEntryDecides",
                        {{"LANGUAGE", ":de:ru"}, {"LANG", "ru_RU.UTF-8"}},
                        Language::English},
        EnvironmentCase{
            "LanguageIgnoredInTheCLocale", {{"LANGUAGE", "de"}, {"LANG", "C"}}, Language::Russian},
        EnvironmentCase{"LanguageIgnoredWithoutALocale", {{"LANGUAGE", "en"}}, Language::Russian}),
    [](const auto& test) { return test.param.name; });

#if defined(_WIN32)
// The low ten bits of a Windows language id are the language and the rest the region: 0x0419 and
// 0x0819 share 0x19, so both are Russian, while 0x0422 has 0x22 and is not.
TEST(LanguageTest, WindowsLanguageIds) {
  const struct {
    uint16_t id;
    Language language;
  } ids[] = {
      {0x0419, Language::Russian},  // ru-RU
      {0x0819, Language::Russian},  // ru-MD
      {0x0409, Language::English},  // en-US
      {0x0407, Language::English},  // de-DE
      {0x0422, Language::English},  // uk-UA
      {0x007f, Language::English},  // the invariant locale, whose name is empty
  };
  for (const auto& c : ids) EXPECT_EQ(LanguageOfWindowsId(c.id), c.language) << c.id;
}
#endif

// The languages are those of po/LINGUAS, by their codes, in its order.
TEST(LanguageTest, LanguagesByTheirCodes) {
  // Codes match exactly, including case, and an unknown or empty one gives nullopt, not a default
  // language.
  EXPECT_EQ(LanguageNamed("ru"), Language::Russian);
  EXPECT_EQ(LanguageNamed("en"), Language::English);
  EXPECT_EQ(LanguageNamed("RU"), std::nullopt);
  EXPECT_EQ(LanguageNamed(""), std::nullopt);
  EXPECT_EQ(LanguageNamed("de"), std::nullopt);
  EXPECT_EQ(LanguageCode(Language::Russian), "ru");
  EXPECT_EQ(LanguageCode(Language::English), "en");
  EXPECT_EQ(Language::AtIndex(0), Language::Russian);
  EXPECT_EQ(Language::AtIndex(1), Language::English);
  // The size is the first index past the end, so a language added to Language but not to the
  // translations, or the reverse, shows up here.
  EXPECT_EQ(Language::AtIndex(Translations().size()), std::nullopt);
  // Ties the two orders together entry by entry; the lookups by Index() and by [0] above rest on
  // this.
  for (size_t i = 0; i < Translations().size(); ++i) {
    EXPECT_EQ(LanguageNamed(Translations()[i].code), Language::AtIndex(i)) << i;
  }
}

// The codesets a locale may have, as nl_langinfo names them: with every
// Russian letter they show Cyrillic; ASCII (the C locale's), the Latin ones
// and names no converter knows do not.
TEST(LanguageTest, CodesetsWithEveryRussianLetterShowCyrillic) {
  // One codeset may come under several spellings, such as "UTF-8" and "utf8", and each must be
  // recognised. The three names inside the #ifndef are expected to work only outside Windows.
  const struct {
    const char* codeset;
    bool shows;
  } codesets[] = {
      {"UTF-8", true},
      {"utf8", true},
      {"CP1251", true},
      {"windows-1251", true},
#ifndef _WIN32
      {"KOI8-R", true},
      {"ISO-8859-5", true},
      {"CP866", true},
#endif
      {"ANSI_X3.4-1968", false},
      {"ISO-8859-1", false},
      {"ISO-8859-15", false},
      {"", false},
      {"NO-SUCH-CODESET", false},
  };
  for (const auto& c : codesets) EXPECT_EQ(CodesetShowsCyrillic(c.codeset), c.shows) << c.codeset;
}

}  // namespace
}  // namespace tarnix
