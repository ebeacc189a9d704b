// SPDX-License-Identifier: MIT
#include "core/base/strings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/expectations.h"

namespace tarnix {
namespace {

// Code page 1251 texts and UTF-8 strings are types apart: neither turns
// into the other without being asked.
static_assert(!std::is_convertible_v<Text, std::string>);
static_assert(!std::is_convertible_v<std::string, Text>);
static_assert(!std::is_convertible_v<Text, std::string_view>);
static_assert(!std::is_convertible_v<std::string, TextView>);

// In the tables below "\t" is a tab and ' ' a blank.

TEST(CharSetTest, BlanksAndBlanksAndDashHoldExactlyTheirMembers) {
  EXPECT_EQ(Blanks, MakeCharSet("\t "));
  EXPECT_EQ(Blanks.count(), 2u);
  EXPECT_EQ(BlanksAndDash, MakeCharSet(" -\t"));
  EXPECT_EQ(BlanksAndDash.count(), 3u);
  // A member above 127 lands on its unsigned code.
  EXPECT_TRUE(MakeCharSet("\xE0")[0xE0]);
}

// A trim that changes its text in place, the text before and after.
struct TrimCase {
  const char* trim;
  std::function<void(Text&)> apply;
  Text before;
  Text after;
};

TEST(TrimTest, BlankTrimsRemoveCode32OnlyAndSetTrimsTheMembersAtTheEnds) {
  const CharSet dash = MakeCharSet("-");
  const TrimCase cases[] = {
      {"TrimSpaces", TrimSpaces, " \ta\t ", "\ta\t"},
      {"TrimLeftSpaces", TrimLeftSpaces, "  a  ", "a  "},
      {"TrimRightSpaces", TrimRightSpaces, "  a  ", "  a"},
      {"TrimSpaces", TrimSpaces, "\r\n a \n", "\r\n a \n"},  // control codes stay
      {"TrimSpaces", TrimSpaces, "    ", ""},
      {"TrimSpaces", TrimSpaces, "", ""},
      {"TrimSet Blanks", [](Text& s) { TrimSet(Blanks, s); }, " \ta\t ", "a"},
      {"TrimSet BlanksAndDash", [](Text& s) { TrimSet(BlanksAndDash, s); }, "-\t a - b \t-",
       "a - b"},
      {"TrimLeftSet -", [&](Text& s) { TrimLeftSet(dash, s); }, "--a--", "a--"},
      {"TrimRightSet -", [&](Text& s) { TrimRightSet(dash, s); }, "--a--", "--a"},
      {"TrimSet {}", [](Text& s) { TrimSet(CharSet{}, s); }, "  a  ", "  a  "},
      {"TrimSet BlanksAndDash", [](Text& s) { TrimSet(BlanksAndDash, s); }, "\t- -\t", ""},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(std::string(c.trim) + " [" + std::string(AsBytes(c.before)) + "]");
    Text text = c.before;
    c.apply(text);
    EXPECT_EQ(text, c.after);
  }
}

TEST(TrimTest, CopiesLeaveTheirSource) {
  const Text source = "  x y  ";
  EXPECT_EQ(TrimCopy(source), "x y");
  EXPECT_EQ(source, "  x y  ");
  EXPECT_EQ(TrimSetCopy(Blanks, "\t\tname \t"), "name");
  // Codes above 127 are members like any other.
  EXPECT_EQ(TrimSetCopy(MakeCharSet("\xFF"), "\xFF\xFFok\xFF"), "ok");
}

TEST(UpperCyrTest, MapsExactlyTheLatinAndRussianLowerCaseLetters) {
  int changed = 0;
  for (int code = 0; code < 256; ++code) {
    char c = static_cast<char>(code);
    UpperCyrChar(c);
    const int upper = static_cast<unsigned char>(c);
    int expected = code;
    if ((code >= 'a' && code <= 'z') || code >= 0xE0) expected = code - 0x20;
    if (code == 0xB8) expected = 0xA8;  // yo
    SCOPED_TRACE(code);
    EXPECT_EQ(upper, expected);
    if (upper != code) ++changed;
  }
  EXPECT_EQ(changed, 59);
}

TEST(UpperCyrTest, LeavesTheOtherCyrillicLowerCaseLettersAlone) {
  // Ukrainian, Belarusian, Serbian and Macedonian lower-case letters.
  const Text others = "\x83\x90\x9A\x9C\x9D\x9E\x9F\xA2\xB3\xB4\xBA\xBC\xBE\xBF";
  EXPECT_EQ(UpperCopy(others), others);
}

TEST(UpperCyrTest, UpperCopyAndUpperCyrOnAText) {
  // "ёлка Tree" -> "ЁЛКА TREE"
  const Text source = "\xB8\xEB\xEA\xE0 Tree";
  EXPECT_EQ(UpperCopy(source), "\xA8\xCB\xCA\xC0 TREE");
  EXPECT_EQ(source, "\xB8\xEB\xEA\xE0 Tree");
  Text s = "abc\xFF\xE0";  // "abcяа"
  UpperCyr(s);
  EXPECT_EQ(s, "ABC\xDF\xC0");  // "ABCЯА"
}

struct PadCase {
  const char* text;
  char fill;
  int32_t width;
  bool atEnd;
  Text expected;
};

TEST(PadTextTest, PadsUpTo255AndNeverShortens) {
  const PadCase cases[] = {
      {"7", '0', 3, false, "007"},
      {"7", '0', 3, true, "700"},
      // Appended: gcc 12 -O3 takes "7" + std::string(...) for an overlapping
      // copy (-Wrestrict), wrongly.
      {"7", '0', 255, true, Text("7").append(254, '0')},
      {"7", '0', 256, true, "7"},
      {"7", '0', 100000, false, "7"},
      {"abcde", '*', 3, true, "abcde"},
      {"abc", '*', 3, false, "abc"},
      {"abc", '*', 0, false, "abc"},
      {"abc", '*', -5, true, "abc"},
      {"", '.', 2, true, ".."},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " width " + std::to_string(c.width));
    Text s = c.text;
    PadText(s, c.fill, c.width, c.atEnd);
    EXPECT_EQ(s, c.expected);
  }
}

TEST(NumToTextTest, DecimalTextPaddedWithZerosInFront) {
  const struct {
    int32_t value;
    int32_t width;
    const char* expected;
  } cases[] = {
      {7, 3, "007"},
      {1234, 3, "1234"},
      {-5, 4, "00-5"},
      {42, 0, "42"},
      {42, -1, "42"},
      {0, 0, "0"},
      {0, 2, "00"},
      {INT32_MIN, 0, "-2147483648"},
      {INT32_MAX, 12, "002147483647"},
      {5, 256, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " width " + std::to_string(c.width));
    EXPECT_EQ(NumToText(c.value, c.width), c.expected);
  }
}

struct WordCase {
  Text text;
  CharSet set;
  uint8_t index;
  Text scanWord;
  uint16_t status;
  int32_t position;
  bool found;
  Text word;
};

TEST(ScanWordTest, TableOfWordScans) {
  const CharSet dash = MakeCharSet("-");
  const Text abc = "  Alpha  Beta\tGamma ";
  const WordCase cases[] = {
      {abc, Blanks, 1, "Alpha", 0, 1, true, "Alpha"},
      {abc, Blanks, 2, "Beta", 0, 8, true, "Beta"},
      {abc, Blanks, 3, "Gamma", 0, 13, true, "Gamma"},
      {abc, Blanks, 4, "", 4, 0, false, ""},
      {abc, Blanks, 0, "Alpha  Beta\tGamma", 0, 0, true, "Alpha  Beta\tGamma"},
      {"", Blanks, 1, "", 6, 0, false, ""},
      {"   ", Blanks, 0, "", 0, 0, false, ""},
      {"\t\t", Blanks, 0, "", 0, 0, true, ""},
      {"\t\t", Blanks, 1, "", 6, 0, false, ""},
      {"T Old New", Blanks, 3, "New", 0, 7, true, "New"},
      {"Name", Blanks, 2, "", 4, 0, false, ""},
      {"MAR 05-2003", BlanksAndDash, 2, "05", 0, 5, true, "05"},
      {"- a -- b -", BlanksAndDash, 2, "b", 0, 6, true, "b"},
      {"- a -- b -", BlanksAndDash, 0, "a -- b", 0, 0, true, "a -- b"},
      {"a -  b", dash, 2, "b", 0, 4, true, "b"},
      {"x- -y", dash, 2, "", 0, 3, true, ""},
      // Blanks uncovered by trimming the delimiters are trimmed too, so the
      // position counts from "a".
      {"-  a - b", dash, 2, "b", 0, 4, true, "b"},
      // The run that reaches the end of the text is counted.
      {"one two", Blanks, 2, "two", 0, 5, true, "two"},
      // Index 255 on a short text; Cyrillic words ("да нет") like any other.
      {"a b", Blanks, 255, "", 4, 0, false, ""},
      {"\xE4\xE0 \xED\xE5\xF2", Blanks, 2, "\xED\xE5\xF2", 0, 4, true, "\xED\xE5\xF2"},
      // Words longer than 16 characters, and a delimiter as the 17th
      // (appended, as above).
      {Text(" ").append(20, 'x').append("\t").append(17, 'y').append(" z"), Blanks, 2,
       Text(17, 'y'), 0, 22, true, Text(17, 'y')},
      {Text(16, 'x') + " " + Text(40, 'y'), Blanks, 2, Text(40, 'y'), 0, 18, true, Text(40, 'y')},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE("text [" + std::string(AsBytes(c.text)) + "] index " + std::to_string(c.index));
    const WordScan scan = ScanWord(c.set, c.text, c.index);
    EXPECT_EQ(scan.word, c.scanWord);
    EXPECT_EQ(scan.status, c.status);
    EXPECT_EQ(scan.position, c.position);

    Text word = "stale";
    EXPECT_EQ(GetWord(c.set, c.text, c.index, word), c.found);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(GetWord(c.set, c.text, c.index), c.word);
    EXPECT_EQ(GetWordView(c.set, c.text, c.index), c.word);
    // The same set as another object takes the same road.
    const CharSet sameSet = c.set;
    EXPECT_EQ(GetWordView(sameSet, c.text, c.index), c.word);
    EXPECT_EQ(GetWord(sameSet, c.text, c.index, word), c.found);

    // Words taken together are the words taken one by one.
    if (&c.set == &Blanks && c.index > 0 && c.index <= 8) {
      TextView words[9];
      std::fill(std::begin(words), std::end(words), "stale");
      const std::span<TextView> first(words, c.index);
      const size_t found = GetBlankWordsView(c.text, first);
      EXPECT_EQ(words[c.index - 1], c.word);
      for (size_t i = 0; i < c.index; ++i) {
        EXPECT_EQ(words[i], GetWordView(Blanks, c.text, static_cast<uint8_t>(i + 1)));
        EXPECT_EQ(i < found, !words[i].empty());
      }
      EXPECT_EQ(words[c.index], "stale") << "nothing past the words asked for";
    }
  }
}

TEST(ScanWordTest, BlanksOutsideTheSetBelongToWordsAndPositionPointsAtTheRun) {
  // With ';' as the only delimiter, "  b c " is word 2; it loses its outer
  // blanks and its position is that of the run's first blank.
  const WordScan scan = ScanWord(MakeCharSet(";"), "a;  b c ;d", 2);
  EXPECT_EQ(scan.status, 0);
  EXPECT_EQ(scan.word, "b c");
  EXPECT_EQ(scan.position, 3);
}

}  // namespace
}  // namespace tarnix
