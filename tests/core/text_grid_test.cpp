// SPDX-License-Identifier: MIT
#include "core/formats/text_grid.h"
#include "tests/support/expectations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tarnix {
namespace {

using ::tarnix::testing::ListOf;

// Checks the functions that lay lines of text out in screen cells and pick parts of them by line
// and column. CellsOf and ShownCells go from bytes to cells, with a tab stop every eight cells,
// and ColumnAtCells goes back from a cell position to a byte column. TextBetween, Clamped and
// EndOf work on places made of a line and a column, RunAround finds the run a double click would
// want, and Summarise condenses a list so that two lists can be compared. The tests share no
// state.
TEST(TextGridTest, TabsReachTheNextStopAndControlCharactersShowAsOneBlank) {
  EXPECT_EQ(CellsOf(""), 0u);
  EXPECT_EQ(CellsOf("abc"), 3u);
  EXPECT_EQ(CellsOf("\t"), 8u);
  // The tab starts at cell 2 and fills up to cell 8, then c makes 9. A tab that starts on a stop
  // takes a full eight cells, hence 16 below.
  EXPECT_EQ(CellsOf("ab\tc"), 9u);
  EXPECT_EQ(CellsOf("abcdefgh\t"), 16u);
  EXPECT_EQ(ShownCells("ab\tc"), "ab      c");
  // The three bytes between a and z become one blank each, while 0xE0, a letter in Windows-1251,
  // stays.
  EXPECT_EQ(ShownCells(TextView("a\x01\x7f\x98z\xe0", 6)), "a   z\xe0");
  // The length is given because a C string would end at the zero byte.
  EXPECT_EQ(ShownCells(TextView("\0x", 2)), " x");
}

TEST(TextGridTest, ColumnsAtCellsSnapToTheNearestEdgeOrTakeTheCharacterBelow) {
  struct Case {
    const char* bytes;
    double cells;
    // False asks for the nearest edge between characters, true for the character that covers the
    // position: 0.6 in "abc" gives 1 and 0.
    bool containing;
    size_t column;
  } cases[] = {
      {"abc", 0.4, false, 0},
      {"abc", 0.6, false, 1},
      {"abc", 0.6, true, 0},
      {"abc", 2.9, true, 2},
      {"abc", 9, false, 3},
      {"abc", -3, false, 0},
      // The tab spans cells 2 to 7: its left half is before it, its right half after it.
      {"ab\tc", 4.9, false, 2},
      {"ab\tc", 5.1, false, 3},
      {"ab\tc", 7.5, true, 2},
      {"ab\tc", 8.2, true, 3},
      {"", 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bytes) + " at " + std::to_string(c.cells));
    EXPECT_EQ(ColumnAtCells(c.bytes, c.cells, c.containing), c.column);
  }
}

TEST(TextGridTest, TextBetweenTwoPlacesInEitherOrder) {
  // Columns count bytes, so the last line has 14 of them.
  const LineList lines = ListOf({"Alpha one", "Beta two", "\xa8\xeb\xea\xe0 ._-x  end"});
  struct Case {
    TextPlace from;
    TextPlace to;
    Text text;
  } cases[] = {
      {{0, 6}, {1, 4}, "one\r\nBeta"},
      {{1, 4}, {0, 6}, "one\r\nBeta"},
      {{0, 0}, {2, 14}, "Alpha one\r\nBeta two\r\n\xa8\xeb\xea\xe0 ._-x  end"},
      {{2, 5}, {2, 9}, "._-x"},
      {{1, 2}, {1, 2}, ""},
      // Places beyond the list are taken back to its end; a line end ends at its line.
      {{0, 99}, {9, 99}, "\r\nBeta two\r\n\xa8\xeb\xea\xe0 ._-x  end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextBetween(lines, c.from, c.to, "\r\n"), c.text);
  }
  EXPECT_EQ(TextBetween(lines, {}, EndOf(lines), "\n"),
            "Alpha one\nBeta two\n\xa8\xeb\xea\xe0 ._-x  end");
  EXPECT_EQ(TextBetween(LineList(), {}, {3, 3}, "\r\n"), "");
  EXPECT_EQ(EndOf(LineList()), TextPlace{});
  EXPECT_EQ(EndOf(lines), (TextPlace{2, 14}));
  EXPECT_EQ(Clamped(lines, {7, 1}), (TextPlace{2, 1}));
  EXPECT_EQ(Clamped(lines, {1, 50}), (TextPlace{1, 8}));
}

TEST(TextGridTest, RunsAroundACharacterAreWordsOrBlanks) {
  const Text line = "T Alpha  ._-x\tz";
  // Runs are half-open, from the first column to one past the last. Punctuation belongs to a word,
  // a tab is a blank, and a column past the end counts as the last character.
  EXPECT_EQ(RunAround(line, 0), (std::pair<size_t, size_t>{0, 1}));
  EXPECT_EQ(RunAround(line, 4), (std::pair<size_t, size_t>{2, 7}));
  EXPECT_EQ(RunAround(line, 7), (std::pair<size_t, size_t>{7, 9}));
  EXPECT_EQ(RunAround(line, 10), (std::pair<size_t, size_t>{9, 13}));
  EXPECT_EQ(RunAround(line, 13), (std::pair<size_t, size_t>{13, 14}));
  EXPECT_EQ(RunAround(line, 99), (std::pair<size_t, size_t>{14, 15}));
  EXPECT_EQ(RunAround("", 3), (std::pair<size_t, size_t>{0, 0}));
}

TEST(TextGridTest, TheSummaryTellsAnyChangeAndTheWidestLine) {
  const LinesSummary base = Summarise(ListOf({"ab", "a\tb", "xyz"}));
  EXPECT_EQ(base.count, 3u);
  EXPECT_EQ(base.widestCells, 9u);
  EXPECT_EQ(Summarise(ListOf({"ab", "a\tb", "xyz"})), base);
  // The swapped lines keep both the count and the widest line, so the summary must also depend on
  // content and order.
  for (const LineList& changed :
       {ListOf({"ab", "a\tb", "xyZ"}), ListOf({"ab", "a\tb"}), ListOf({"a\tb", "ab", "xyz"}),
        ListOf({"ab", "a\tb", "xyz", ""})}) {
    EXPECT_NE(Summarise(changed), base);
  }
  EXPECT_EQ(Summarise(LineList()).widestCells, 0u);
}

}  // namespace
}  // namespace tarnix
