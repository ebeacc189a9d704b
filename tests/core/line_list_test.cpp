// SPDX-License-Identifier: MIT
#include "core/formats/line_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/expectations.h"
#include "tests/support/parts_reader.h"

namespace tarnix {
namespace {

using ::tarnix::testing::Bytes;
using ::tarnix::testing::Cp;
using ::tarnix::testing::CrlfBytes;
using ::tarnix::testing::LinesOf;
using ::tarnix::testing::PartsReader;

using Lines = std::vector<Text>;

// Every line a FileLineReader gives, read with parts of these sizes.
Lines ReadInParts(std::string_view bytes, size_t readPart, size_t bufferPart) {
  PartsReader file(bytes, readPart);
  FileLineReader reader(file, bufferPart);
  Lines lines;
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(AsText(line));
  EXPECT_FALSE(reader.Failed());
  return lines;
}

struct ReadCase {
  std::string bytes;
  Lines lines;
  bool finalLineEnd;
};

TEST(LineListReadTest, EveryKindOfLineEndEndsOneLine) {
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
      {std::string("x\0y\r\n\t\xE0\xFF", 8), {Text("x\0y", 3), "\t\xE0\xFF"}, false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const LineList list = LineList::FromBytes(c.bytes);
    EXPECT_EQ(LinesOf(list), c.lines);
    EXPECT_EQ(list.Count(), c.lines.size());
    EXPECT_EQ(LineList::LinesIn(c.bytes), c.lines.size());
    EXPECT_EQ(list.HasFinalLineEnd(), c.finalLineEnd);

    // A reader splits the bytes into the same lines, as views into them.
    LineReader reader(c.bytes);
    Lines read;
    std::string_view line;
    while (reader.Next(line)) {
      EXPECT_TRUE(line.data() >= c.bytes.data() &&
                  line.data() + line.size() <= c.bytes.data() + c.bytes.size());
      read.emplace_back(AsText(line));
    }
    EXPECT_EQ(read, c.lines);
    EXPECT_FALSE(reader.Next(line)) << "a reader at the end stays there";

    // Read from a file in parts, every line end split across a part's edge
    // somewhere: the same lines.
    for (const size_t part : {size_t{1}, size_t{2}, size_t{3}, size_t{64}}) {
      EXPECT_EQ(ReadInParts(c.bytes, part, 2), c.lines) << "parts of " << part;
    }
  }
}

// A file's UTF-8 byte-order mark is no part of its lines, also when the
// parts it is read in split it; bytes in memory keep it.
TEST(LineListReadTest, AFilesByteOrderMarkIsLeftOut) {
  const std::string bom = "\xef\xbb\xbf";
  const Text bomText = Cp(bom);
  const ReadCase cases[] = {
      {bom, {}, true},
      {bom + "a", {"a"}, false},
      {bom + "\r\n", {""}, true},
      {bom + "Drone\r\n\xd0\xa0\r\n", {"Drone", "\xd0\xa0"}, true},
      // Only at the start, and only whole.
      {bom + bom + "a", {bomText + "a"}, false},
      {"a\r\n" + bom + "b", {"a", bomText + "b"}, false},
      {"\xef\xbb", {"\xef\xbb"}, false},
      {"\xef\xbb\r\n", {"\xef\xbb"}, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    PartsReader whole(c.bytes, 64);
    const Result<LineList> list = LineList::ReadFrom(whole);
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(LinesOf(*list), c.lines);
    EXPECT_EQ(list->HasFinalLineEnd(), c.finalLineEnd);
    // Written back as the bytes after the mark are.
    const std::string after = c.bytes.starts_with(bom) ? c.bytes.substr(bom.size()) : c.bytes;
    EXPECT_EQ(list->ToBytes(), LineList::FromBytes(after).ToBytes());
    for (const size_t part : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{64}}) {
      EXPECT_EQ(ReadInParts(c.bytes, part, 2), c.lines) << "parts of " << part;
    }
  }
  EXPECT_EQ(LinesOf(LineList::FromBytes(bom + "a")), Lines{bomText + "a"});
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
  EXPECT_EQ(list.ToBytes(), "a\r\n\r\n");
  EXPECT_EQ(LinesOf(LineList::FromBytes(list.ToBytes())), (Lines{"a", ""}));
}

TEST(LineListTest, GetAndReplaceCheckTheIndex) {
  LineList list = LineList::FromBytes("a");
  EXPECT_EQ(list.Get(0), "a");
  EXPECT_THROW(list.Get(1), std::out_of_range);
  EXPECT_THROW(list.Replace(1, "x"), std::out_of_range);
}

TEST(LineListReadTest, LongLinesAndManyLoneCrsReadInFull) {
  const Text longLine(3 << 20, 'w');
  std::string bytes = Bytes(longLine) + "\r" + Bytes(longLine) + "\n";
  for (int i = 0; i < 10000; ++i) bytes += "\r";
  const LineList list = LineList::FromBytes(bytes);
  ASSERT_EQ(list.Count(), 10002u);
  EXPECT_EQ(list.Get(0), longLine);
  EXPECT_EQ(list.Get(1), longLine);
  EXPECT_EQ(list.Get(10001), "");
}

// Line ends at every place of a 16-byte block and across blocks, mixed at
// random, read from a file in parts of every size: the list's lines.
TEST(LineListReadTest, AFileReadInPartsGivesTheListsLines) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 70, 'x');
    for (char& c : bytes) c = "\r\nx"[random() % 3];
    SCOPED_TRACE(::testing::PrintToString(bytes));
    const LineList list = LineList::FromBytes(bytes);
    EXPECT_EQ(LineList::LinesIn(bytes), list.Count());
    EXPECT_EQ(ReadInParts(bytes, 1 + random() % 17, 1 + random() % 9), LinesOf(list));
  }
}

// A list that keeps the start of every second line only gives what one that
// keeps every start gives, read from the same bytes (line ends of every
// kind, a byte-order mark, a bare last line) and after the same appends and
// replaces, which give it every start again.
TEST(LineListReadTest, EverySecondStartGivesTheLinesOfEveryStart) {
  std::mt19937 random(11);
  const auto read = [](const std::string& bytes, LineStarts starts) {
    BytesReader file(bytes);
    return *LineList::ReadFrom(file, starts);
  };
  const auto expectSame = [](const LineList& halved, const LineList& every) {
    ASSERT_EQ(halved.Count(), every.Count());
    EXPECT_EQ(LinesOf(halved), LinesOf(every));
    EXPECT_EQ(halved.ToBytes(), every.ToBytes());
    EXPECT_EQ(halved.ByteView(), every.ByteView());
    EXPECT_EQ(halved.HasFinalLineEnd(), every.HasFinalLineEnd());
  };
  for (int round = 0; round < 500; ++round) {
    std::string bytes(random() % 40, 'x');
    for (char& c : bytes) c = "\r\nxy"[random() % 4];
    if (round % 5 == 0) bytes = std::string(Utf8ByteOrderMark) + bytes;
    SCOPED_TRACE(::testing::PrintToString(bytes));
    LineList halved = read(bytes, LineStarts::EverySecondLine);
    LineList every = read(bytes, LineStarts::EveryLine);
    expectSame(halved, every);
    for (const char* text : {"new", "", "another"}) {
      halved.Append(text);
      every.Append(text);
      expectSame(halved, every);
    }
    const size_t line = random() % every.Count();
    const Text text(random() % 4, 'r');
    halved.Replace(line, text);
    every.Replace(line, text);
    expectSame(halved, every);
  }
}

// A read that fails ends the lines there, and says so.
TEST(LineListReadTest, AFailedReadEndsTheLines) {
  class FailingAfter final : public FileReader {
   public:
    Result<size_t> Read(std::span<char> into) override {
      if (reads_++ > 0) return Status::Failed(Step::Read, "a.dat", "gone");
      const std::string_view first = "a\r\nb";
      std::copy(first.begin(), first.end(), into.begin());
      return first.size();
    }
    uint64_t SizeWhenOpened() const override { return 0; }

   private:
    int reads_ = 0;
  } file;
  FileLineReader reader(file, 16);
  std::string_view line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(reader.Next(line)) << "\"b\" may be only part of a line";
  EXPECT_EQ(reader.Failure(), Status::Failed(Step::Read, "a.dat", "gone"));
}

TEST(LineListEditTest, ReplaceAndAppendAgreeWithAPlainListWhateverTheTextsComeFrom) {
  // Each step changes the list and a vector of strings alike; texts taken
  // from the list itself (the line being replaced, another line) must come
  // out right whether the new line goes over the old place or to the end.
  const Text longPiece(300, 'L');
  LineList list = LineList::FromBytes("alpha beta\r\ngamma\r\n\r\ndelta epsilon zeta\r\n");
  Lines expected = {"alpha beta", "gamma", "", "delta epsilon zeta"};
  const struct Step {
    const char* name;
    std::function<void(LineList&)> onList;
    std::function<void(Lines&)> onLines;
  } steps[] = {
      {"shorter, a part of the line itself", [](LineList& l) { l.Replace(0, l.Get(0).substr(6)); },
       [](Lines& v) { v[0] = "beta"; }},
      {"longer, from another line",
       [](LineList& l) {
         l.ReplaceJoined(1, {l.Get(3), "!"});
       },
       [](Lines& v) { v[1] = "delta epsilon zeta!"; }},
      {"same size, pieces of the line itself in another order",
       [](LineList& l) {
         l.ReplaceJoined(3, {l.Get(3).substr(14), " ", l.Get(3).substr(0, 13)});
       },
       [](Lines& v) { v[3] = "zeta delta epsilon"; }},
      {"empty line", [](LineList& l) { l.Replace(2, ""); }, [](Lines& v) { v[2] = ""; }},
      {"a long line from pieces over a longer old one",
       [&longPiece](LineList& l) {
         l.Replace(2, Text(700, 'x'));
         l.ReplaceJoined(2, {l.Get(2).substr(0, 10), longPiece, l.Get(2).substr(0, 5)});
       },
       [&longPiece](Lines& v) { v[2] = Text(10, 'x') + longPiece + Text(5, 'x'); }},
      {"append a copy of a line", [](LineList& l) { l.Append(l.Get(1)); },
       [](Lines& v) { v.push_back(v[1]); }},
      {"append pieces of lines",
       [](LineList& l) {
         l.AppendJoined({"T ", l.Get(0), " ", l.Get(3)});
       },
       [](Lines& v) { v.push_back("T " + v[0] + " " + v[3]); }},
      {"append empty", [](LineList& l) { l.AppendJoined({}); }, [](Lines& v) { v.push_back(""); }},
      {"lines made of the last line twice, the buffer growing meanwhile",
       [](LineList& l) {
         for (int i = 0; i < 12; ++i) l.AppendJoined({l.Get(l.Count() - 2), l.Get(l.Count() - 2)});
       },
       [](Lines& v) {
         for (int i = 0; i < 12; ++i) v.push_back(v[v.size() - 2] + v[v.size() - 2]);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.onList(list);
    step.onLines(expected);
    EXPECT_EQ(LinesOf(list), expected);
    EXPECT_EQ(list.ToBytes(), CrlfBytes(expected));
    EXPECT_EQ(LineList::FromBytes(list.ToBytes()), list);
  }
}

TEST(LineListEditTest, DeadBytesNeverTakeMoreThanHalfOfTheBuffer) {
  // One line rewritten over and over, longer each time, among lines that
  // stay: the buffer is compacted and the other lines keep their texts.
  LineList list;
  Lines expected;
  for (int i = 0; i < 50; ++i) {
    expected.push_back(Cp("line " + std::to_string(i)));
    list.Append(expected.back());
  }
  size_t live = 0;
  for (int round = 1; round <= 2000; ++round) {
    expected[25] = Text(static_cast<size_t>(round % 97 + 1), static_cast<char>('a' + round % 26));
    list.Replace(25, expected[25]);
    live = 0;
    for (const Text& line : expected) live += line.size() + 2;
    ASSERT_LE(list.BufferSize(), 2 * live) << "round " << round;
  }
  EXPECT_EQ(LinesOf(list), expected);
  EXPECT_EQ(list.ToBytes(), CrlfBytes(expected));
}

TEST(LineListBytesTest, TheBufferIsTheByteFormWhenItHoldsIt) {
  // A list read from a file holds the bytes read: its view is them, also
  // when the file is read in parts.
  const std::string bytes = CrlfBytes(Lines{"Drone", "Scout", Text(100, 'c')});
  PartsReader file(bytes, 7);
  const Result<LineList> read = LineList::ReadFrom(file);
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read->ByteView().has_value());
  EXPECT_EQ(*read->ByteView(), bytes);
  EXPECT_EQ(LinesOf(*read), (Lines{"Drone", "Scout", Text(100, 'c')}));

  const struct {
    const char* name;
    std::function<LineList()> make;
    bool inPlace;
  } cases[] = {
      {"built by Append",
       [] {
         LineList l;
         l.Append("a");
         l.AppendJoined({"b", "c"});
         return l;
       },
       true},
      {"read without a final line end", [] { return LineList::FromBytes("a\r\nb"); }, true},
      {"then a line appended",
       [] {
         LineList l = LineList::FromBytes("a\r\nb");
         l.Append("c");
         return l;
       },
       true},
      {"every line rewritten in order, all at the end",
       [] {
         LineList l = LineList::FromBytes("a\r\nb\r\n");
         l.Replace(0, "first");
         l.Replace(1, "second");
         return l;
       },
       true},
      {"rewritten with a line as long as the old one",
       [] {
         LineList l = LineList::FromBytes("abc\r\ndef\r\n");
         l.Replace(0, "xyz");
         return l;
       },
       true},
      {"LF line ends", [] { return LineList::FromBytes("a\nb\n"); }, false},
      {"one lone CR among CR LF", [] { return LineList::FromBytes("a\r\nb\rc\r\n"); }, false},
      {"one LF among CR LF, then a line appended",
       [] {
         LineList l = LineList::FromBytes("a\r\nb\nc\r\n");
         l.Append("d");
         return l;
       },
       false},
      {"an empty last line", [] { return LineList::FromBytes("a\r\n\r\n"); }, true},
      {"a line cut shorter in its place",
       [] {
         LineList l = LineList::FromBytes("abc\r\ndef\r\n");
         l.Replace(0, "a");
         return l;
       },
       false},
      {"a bare last line emptied",
       [] {
         LineList l = LineList::FromBytes("a\r\nb");
         l.Replace(1, "");
         return l;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LineList list = c.make();
    const std::optional<std::string_view> view = list.ByteView();
    EXPECT_EQ(view.has_value(), c.inPlace);
    if (view) {
      EXPECT_EQ(*view, list.ToBytes());
    }
  }
}

TEST(LineListTest, LongLinesKeepTheirSizesThroughEveryChange) {
  // Sizes around 65,535, where a line's size no longer fits its place word.
  const std::vector<size_t> sizes = {65534, 65535, 65536, 200000, 3};
  std::string bytes;
  Lines expected;
  for (const size_t size : sizes) {
    expected.push_back(Text(size, static_cast<char>('a' + expected.size())));
    bytes += Bytes(expected.back()) + "\n";
  }
  LineList list = LineList::FromBytes(bytes);
  EXPECT_EQ(LinesOf(list), expected);
  // Long over short, short over long, long over long, and long appended.
  list.Replace(4, Text(70000, 'x'));
  expected[4] = Text(70000, 'x');
  list.Replace(3, "short");
  expected[3] = "short";
  list.Replace(1, list.Get(2));
  expected[1] = expected[2];
  list.Append(Text(65535, 'y'));
  expected.push_back(Text(65535, 'y'));
  EXPECT_EQ(LinesOf(list), expected);
  for (int i = 0; i < 8; ++i) list.Replace(0, Text(65540 + static_cast<size_t>(i), 'z'));
  expected[0] = Text(65547, 'z');
  EXPECT_EQ(LinesOf(list), expected);
  EXPECT_EQ(list.ToBytes(), CrlfBytes(expected));
}

TEST(LineListTest, CopiesAndMovesKeepTheLinesAndMovedFromListsAreEmpty) {
  LineList list = LineList::FromBytes("a\r\nbb\r\nccc");
  list.Replace(0, "longer line");
  const LineList copy = list;
  EXPECT_EQ(copy, list);
  EXPECT_EQ(LinesOf(copy), (Lines{"longer line", "bb", "ccc"}));
  EXPECT_FALSE(copy.HasFinalLineEnd());

  LineList moved = std::move(list);
  EXPECT_EQ(moved, copy);
  EXPECT_TRUE(list.Empty());  // NOLINT(bugprone-use-after-move): the contract says so
  EXPECT_TRUE(list.HasFinalLineEnd());
  list.Append("again");
  EXPECT_EQ(list.ToBytes(), "again\r\n");

  LineList assigned;
  assigned.Append("old");
  assigned = std::move(moved);
  EXPECT_EQ(assigned, copy);
  EXPECT_TRUE(moved.Empty());  // NOLINT(bugprone-use-after-move)
}

TEST(LineListTest, EqualListsAreEqualWhereverTheirBytesLie) {
  LineList rewritten = LineList::FromBytes("x\r\ny\r\n");
  rewritten.Replace(0, "Alpha");
  rewritten.Replace(1, "B");
  LineList reserved;
  reserved.Reserve(10, 100);
  reserved.Append("Alpha");
  reserved.Append("B");
  EXPECT_EQ(rewritten, reserved);
  reserved.Replace(1, "C");
  EXPECT_NE(rewritten, reserved);
  // The note of the final line end counts too.
  EXPECT_NE(LineList::FromBytes("a"), LineList::FromBytes("a\r\n"));
}

}  // namespace
}  // namespace tarnix
