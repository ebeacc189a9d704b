/*
 * Checks how LineList turns bytes into lines and lines back into bytes. Reading takes CR LF, lone
 * CR and lone LF as line ends, while writing puts CR LF between lines whatever was read. Whether
 * the last line had an end is kept beside the lines, so it outlives edits and decides how the
 * output closes. Each test builds its own lists and shares no state with the others.
 */
#include "core/linelist.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/expectations.h"

namespace tarnix {
namespace {

using ::tarnix::testing::LinesOf;

using Lines = std::vector<std::string>;

struct ReadCase {
  std::string bytes;
  Lines lines;
  // Also true for zero bytes, where there is no line left open.
  bool finalLineEnd;
};

TEST(LineListReadTest, EveryKindOfLineEndEndsOneLine) {
  // The NUL case passes its length, 8, because a string built from the bare literal would stop at
  // the NUL after "x".
  const ReadCase cases[] = {
      {"", {}, true},
      {"a", {"a"}, false},
      {"a\r\n", {"a"}, true},
      {"a\r", {"a"}, true},
      {"a\n", {"a"}, true},
      {"a\r\nb", {"a", "b"}, false},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}, false},
      {"\r\n", {""}, true},
      {"\r\n\r\n", {"", ""}, true},
      {"\r", {""}, true},
      {"\n", {""}, true},
      // LF CR is two line ends, CR CR LF a lone CR and then CR LF.
      {"a\n\rb", {"a", "", "b"}, false},
      {"a\r\r\nb", {"a", "", "b"}, false},
      {"a\r\n\nb\r\r", {"a", "", "b", ""}, true},
      // NULs, tabs and bytes above 127 are line content.
      {std::string("x\0y\r\n\t\xE0\xFF", 8), {std::string("x\0y", 3), "\t\xE0\xFF"}, false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const LineList list = LineList::FromBytes(c.bytes);
    EXPECT_EQ(LinesOf(list), c.lines);
    EXPECT_EQ(list.Count(), c.lines.size());
    EXPECT_EQ(list.HasFinalLineEnd(), c.finalLineEnd);
  }
}

TEST(LineListWriteTest, WritesBackTheFinalLineEndItWasReadWith) {
  const struct {
    std::string bytes;
    std::string written;
  } cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\rb", "a\r\nb"},
      {"\n\n", "\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const LineList list = LineList::FromBytes(c.bytes);
    EXPECT_EQ(list.ToBytes(), c.written);
    EXPECT_EQ(LineList::FromBytes(list.ToBytes()), list);
  }
}

TEST(LineListWriteTest, NoFinalLineEndSurvivesReplaceAndAppend) {
  LineList list = LineList::FromBytes("one\r\ntwo");
  list.Replace(1, "second");
  EXPECT_EQ(list.ToBytes(), "one\r\nsecond");
  // "second" gains a CR LF because a line now follows it; the missing end passes to "third".
  list.Append("third");
  EXPECT_EQ(list.ToBytes(), "one\r\nsecond\r\nthird");

  LineList ended = LineList::FromBytes("one\r\n");
  ended.Replace(0, "first");
  ended.Append("next");
  EXPECT_EQ(ended.ToBytes(), "first\r\nnext\r\n");
}

TEST(LineListWriteTest, ClearAndNewListsEndWithCrLf) {
  LineList list = LineList::FromBytes("a\r\nb");
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(list.HasFinalLineEnd());
  list.Append("x");
  list.Append("y");
  EXPECT_EQ(list.ToBytes(), "x\r\ny\r\n");

  LineList built;
  EXPECT_EQ(built.ToBytes(), "");
  // One empty line differs from no lines: it is written as CR LF, the empty list as nothing.
  built.Append("");
  EXPECT_EQ(built.ToBytes(), "\r\n");

  // A 0-byte read is a list that ends with CR LF once lines are added.
  LineList fromEmpty = LineList::FromBytes("");
  fromEmpty.Append("z");
  EXPECT_EQ(fromEmpty.ToBytes(), "z\r\n");
}

TEST(LineListWriteTest, AnEmptyLastLineIsNotLostWithoutFinalLineEnd) {
  LineList list = LineList::FromBytes("a\r\nb");
  list.Replace(1, "");
  // Without the closing CR LF the output would be "a\r\n", which reads back as one line.
  EXPECT_EQ(list.ToBytes(), "a\r\n\r\n");
  // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(LinesOf(LineList::FromBytes(list.ToBytes())), (Lines{"a", ""}));
}

TEST(LineListTest, GetAndReplaceCheckTheIndex) {
  LineList list = LineList::FromBytes("a");
  EXPECT_EQ(list.Get(0), "a");
  EXPECT_THROW(list.Get(1), std::out_of_range);
  // Index 1 equals the count, so Replace throws too and does not append.
  EXPECT_THROW(list.Replace(1, "x"), std::out_of_range);
}

TEST(LineListReadTest, LongLinesAndManyLoneCrsReadInFull) {
  const std::string longLine(3 << 20, 'w');
  std::string bytes = longLine + "\r" + longLine + "\n";
  for (int i = 0; i < 10000; ++i) bytes += "\r";
  const LineList list = LineList::FromBytes(bytes);
  // Two long lines plus 10,000 empty ones: the LF closes the second, then every CR ends a line of
  // its own.
  ASSERT_EQ(list.Count(), 10002u);
  EXPECT_EQ(list.Get(0), longLine);
  EXPECT_EQ(list.Get(1), longLine);
  EXPECT_EQ(list.Get(10001), "");
}

}  // namespace
}  // namespace tarnix
