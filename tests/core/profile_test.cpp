// SPDX-License-Identifier: MIT
#include "core/formats/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/platform_error.h"
#include "tests/support/expectations.h"
#include "tests/support/memory_filesystem.h"

namespace tarnix {
namespace {

using testing::Cp;
using testing::MemoryFileSystem;
using testing::operator""_cp;
using namespace std::string_literals;

// One value of a file read or set: ProfileGet over the file's bytes (a
// missing file reads as empty), WriteProfileStrings with one entry.
Text ReadProfileString(FileSystem& fs, std::string_view file, TextView section, TextView key,
                       TextView defaultValue) {
  // The result is tested before it is dereferenced, so an unreadable file takes the same way as a
  // missing one and the caller gets the default.
  const auto contents = fs.ReadWhole(file);
  return ProfileGet(contents ? Cp(*contents) : Text(), section, key, defaultValue);
}

void WriteProfileString(FileSystem& fs, std::string_view file, TextView section, TextView key,
                        TextView value) {
  const ProfileEntry one{section, key, value};
  // The pointer and the count describe a range of one over the local entry, which stays alive
  // until the call returns.
  WriteProfileStrings(fs, file, {&one, 1});
}

// The contents and the expected value are Text and can carry a zero byte, as the Cp1251 case does;
// the plain char pointers end at their first zero.
struct GetCase {
  const char* name;
  Text contents;
  const char* section;
  const char* key;
  const char* defaultValue;
  Text expected;
};

// Inside tarnix, plain testing:: finds the project's own helpers, so the gtest names need the
// leading colons.
class ProfileGetTest : public ::testing::TestWithParam<GetCase> {};

TEST_P(ProfileGetTest, ReadsTheValue) {
  const GetCase& c = GetParam();
  EXPECT_EQ(ProfileGet(c.contents, c.section, c.key, c.defaultValue), c.expected);
}

const Text kInfo =
    "[ABOUT]\r\n"
    "ItsMe=YesOfCouse\r\n"
    "[GAME]\r\n"
    "Name=Orion7\r\n"
    "Turn=005\r\n";

// Blanks are trimmed before quotes are removed, and only one matching pair goes: `k= " a b " ` is
// first cut to `" a b "` and then to ` a b `, so quotes protect blanks at the ends. A lone quote
// has no partner and stays. Lookup stops at the first section of a name: with [S], [T], [s], the
// key b under [s] is not found, because [s] counts as a second [S]. The default is treated
// differently from a value, since it loses its trailing blanks but keeps its leading ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileGetTest,
    ::testing::Values(
        GetCase{"Found", kInfo, "GAME", "Turn", "x", "005"},
        GetCase{"MissingKey", kInfo, "GAME", "Player", "none", "none"},
        GetCase{"MissingSection", kInfo, "WORK", "DateTime", "", ""},
        GetCase{"KeyOfAnotherSection", kInfo, "ABOUT", "Name", "-", "-"},
        GetCase{"EmptyFile", "", "GAME", "Name", "d", "d"},
        GetCase{"NamesIgnoreCase", kInfo, "game", "NAME", "", "Orion7"},
        GetCase{"BlanksAroundNames", "  [ GAME ]\r\n\t Name \t= Orion7\r\n", " GAME\t", " Name ",
                "", "Orion7"},
        GetCase{"ValueTrimmedOfBlanksAndTabs", "[S]\r\nk= \t a  b \t \r\n", "S", "k", "", "a  b"},
        GetCase{"EmptyValueIsNotTheDefault", "[S]\r\nk=\r\n", "S", "k", "d", ""},
        GetCase{"DoubleQuotesRemoved", "[S]\r\nk= \" a b \" \r\n", "S", "k", "", " a b "},
        GetCase{"SingleQuotesRemoved", "[S]\r\nk='x'\r\n", "S", "k", "", "x"},
        GetCase{"MismatchedQuotesKept", "[S]\r\nk=\"x'\r\n", "S", "k", "", "\"x'"},
        GetCase{"LoneQuoteKept", "[S]\r\nk=\"\r\n", "S", "k", "", "\""},
        GetCase{"InnerQuotesKept", "[S]\r\nk=a \"b\" c\r\n", "S", "k", "", "a \"b\" c"},
        GetCase{"FirstEqualsSplits", "[S]\r\nk=a=b\r\n", "S", "k", "", "a=b"},
        GetCase{"LineWithoutEqualsIsNoKey", "[S]\r\nk\r\nk=2\r\n", "S", "k", "", "2"},
        GetCase{"FirstKeyOfANameWins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "", "1"},
        GetCase{"FirstSectionOfANameWins", "[S]\r\na=1\r\n[T]\r\n[s]\r\nb=2\r\n", "S", "b", "-",
                "-"},
        GetCase{"KeysBeforeAnySectionAreUnreachable", "k=0\r\n[S]\r\n", "S", "k", "-", "-"},
        GetCase{"LoneLfAndLoneCrEndLines", "[A]\na=1\r[B]\rb=2", "B", "b", "", "2"},
        GetCase{"TextAfterTheBracketIgnored", "[S] ; note\r\nk=v\r\n", "S", "k", "", "v"},
        GetCase{"SectionWithoutClosingBracket", "[S\r\nk=v\r\n", "S", "k", "", "v"},
        GetCase{"Cp1251BytesPassThrough", "[\xC8\xC3\xD0\xC0]\r\nk=\xE8\xE3\xF0\xE0\0z\r\n"_cp,
                "\xC8\xC3\xD0\xC0", "k", "", "\xE8\xE3\xF0\xE0\0z"_cp},
        GetCase{"DefaultLosesTrailingBlanks", "", "S", "k", "  d  ", "  d"}),
    testing::CaseName<GetCase>);

// At most ProfileBufferSize - 1 characters come back, and the default is under the same limit as a
// stored value. The 3000 characters must stay above that limit, or nothing would be cut and the
// test would prove nothing.
TEST(ProfileGetTest, ValueAndDefaultAreCutToTheBuffer) {
  const Text longValue(3000, 'v');
  const Text file = "[S]\r\nk=" + longValue + "\r\n";
  EXPECT_EQ(ProfileGet(file, "S", "k", ""), Text(ProfileBufferSize - 1, 'v'));
  EXPECT_EQ(ProfileGet(file, "S", "missing", longValue), Text(ProfileBufferSize - 1, 'v'));
  // This is the boundary: a value of exactly the greatest length comes back whole. It also has no
  // line end after it, so the end of the text must close the value.
  const Text exact(ProfileBufferSize - 1, 'e');
  EXPECT_EQ(ProfileGet("[S]\r\nk=" + exact, "S", "k", ""), exact);
}

// The value is also what the test expects to read back, so a value with outer quotes or blanks
// does not fit this table; the quoted one has a test of its own below.
struct SetCase {
  const char* name;
  Text contents;
  const char* section;
  const char* key;
  const char* value;
  Text expected;
};

class ProfileSetTest : public ::testing::TestWithParam<SetCase> {};

// Compares the whole text first, to show that the other lines kept their bytes, and then reads the
// value back. The default "<missing>" tells a key that was not found from one stored with an empty
// value.
TEST_P(ProfileSetTest, WritesTheValue) {
  const SetCase& c = GetParam();
  const Text written = ProfileSet(c.contents, c.section, c.key, c.value);
  EXPECT_EQ(written, c.expected);
  EXPECT_EQ(ProfileGet(written, c.section, c.key, "<missing>"), c.value);
}

// A replaced line is rebuilt as key=value without its blanks, but keeps the file's spelling of the
// key and its own line end: " k = old \n" becomes "k=new\n". New lines end in CR LF, and a last
// line without an end is closed first, so that the two do not run together. A new key goes
// straight after the last line of its section that is not blank: in [A] it follows a=1, and the
// empty lines stay in front of [B].
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileSetTest,
    ::testing::Values(
        SetCase{"NewFile", "", "GAME", "Name", "Orion7", "[GAME]\r\nName=Orion7\r\n"},
        SetCase{"ReplacedInPlaceOtherLinesKeepTheirBytes", "x\n[S]\n k = old \n; note\n", "S", "k",
                "new", "x\n[S]\nk=new\n; note\n"},
        SetCase{"ReplacedLineKeepsItsLoneCr", "[S]\rk=1\rz=2\r", "S", "k", "9", "[S]\rk=9\rz=2\r"},
        SetCase{"ReplacedKeepingTheKeyAsTheFileSpellsIt", "[game]\r\n nAMe = Old\r\n", "GAME",
                "Name", "New", "[game]\r\nnAMe=New\r\n"},
        SetCase{"KeyGoesAfterTheSectionsLastNonEmptyLine", "[A]\r\na=1\r\n\r\n  \r\n[B]\r\nb=2\r\n",
                "A", "c", "3", "[A]\r\na=1\r\nc=3\r\n\r\n  \r\n[B]\r\nb=2\r\n"},
        SetCase{"KeyIntoAnEmptySection", "[A]\r\n[B]\r\n", "a", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        SetCase{"KeyAfterALastLineWithoutLineEnd", "[A]\r\na=1", "A", "c", "3",
                "[A]\r\na=1\r\nc=3\r\n"},
        SetCase{"SectionAppendedAtTheEnd", "[A]\r\na=1\r\n\r\n", "B", "b", "2",
                "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"},
        SetCase{"SectionAfterALastLineWithoutLineEnd", "[A]\r\na=1", "B", "b", "2",
                "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
        SetCase{"NamesWrittenWithoutSurroundingBlanks", "", " WORK ", "\tDateTime ", "1.1.2003",
                "[WORK]\r\nDateTime=1.1.2003\r\n"},
        SetCase{"OnlyTheFirstSectionOfANameIsWritten", "[S]\r\na=1\r\n[S]\r\nk=old\r\n", "S", "k",
                "new", "[S]\r\na=1\r\nk=new\r\n[S]\r\nk=old\r\n"},
        SetCase{"Cp1251Bytes", "[S]\r\n", "S", "\xC8\xEC\xFF", "\xC8\xE3\xF0\xE0",
                "[S]\r\n\xC8\xEC\xFF=\xC8\xE3\xF0\xE0\r\n"}),
    testing::CaseName<SetCase>);

// Quotes are stored as given and removed on reading, which is how a value with blanks at its ends
// survives the trimming.
TEST(ProfileSetTest, ValueInQuotesReadsBackWithoutThem) {
  const Text written = ProfileSet("", "S", "k", "\" padded \"");
  EXPECT_EQ(written, "[S]\r\nk=\" padded \"\r\n");
  EXPECT_EQ(ProfileGet(written, "S", "k", ""), " padded ");
}

// Both sections hold the same 200000 keys, so a write or a lookup that ran past its section would
// show in the size or in the value read from [T]. The key chosen is the last one of [S], which
// makes the search cross the whole section.
TEST(ProfileSetTest, BigFileKeepsEverythingElse) {
  Text big;
  for (int i = 0; i < 200000; ++i) big += Cp("key" + std::to_string(i) + "=value\r\n");
  const Text contents = "[S]\r\n" + big + "[T]\r\n" + big;
  const Text written = ProfileSet(contents, "S", "key199999", "changed");
  EXPECT_EQ(written.size(), contents.size() + 2);  // "changed" replaces "value"
  EXPECT_EQ(ProfileGet(written, "S", "key199999", ""), "changed");
  EXPECT_EQ(ProfileGet(written, "T", "key199999", ""), "value");
}

// gtest builds a new fixture for each test, so files, read-only marks and pending failures do not
// carry over from one test to the next.
class ProfileFileTest : public ::testing::Test {
 protected:
  MemoryFileSystem fs_{"CD"};
  const std::string file_ = "C:\\Tool\\Tarnix.ini";
  const std::string original_ = "[GAME]\r\nName=Orion7\r\n";

  // Always writes GAME/Name=Vega, so a test that uses it has to set up the failure beforehand. The
  // expected message is the file, a full stop and the reason.
  void ExpectUnableToWrite(const std::string& file, std::string_view reason) {
    EXPECT_EQ(
        testing::PlatformErrorOf([&] { WriteProfileString(fs_, file, "GAME", "Name", "Vega"); }),
        "Unable to write to " + file + ". " + std::string(reason));
  }
};

// A line break in a value would start a section or a key of its own.
TEST_F(ProfileFileTest, LineBreaksInANameOrValueRaiseAndChangeNothing) {
  fs_.PutFile(file_, original_);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"GAME", "Name", "v\r\n[B]\r\nZ=1"},
      {"GAME", "Name", "v\nZ=1"},
      {"GAME", "Name", "v\r"},
      {"GAME", "Na\nme", "v"},
      {"GA\rME", "Name", "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A refused line break gives the message without a reason after it, so the fixture's helper
    // does not fit here.
    EXPECT_EQ(testing::PlatformErrorOf(
                  [&] { WriteProfileString(fs_, file_, c.section, c.key, c.value); }),
              "Unable to write to " + file_);
    EXPECT_EQ(fs_.GetFile(file_), original_);
  }
  // Unchanged contents alone would not show this: the entry has to be refused before a write is
  // even attempted.
  EXPECT_TRUE(fs_.Attempts(MemoryFileSystem::Op::Write).empty());
}

TEST_F(ProfileFileTest, MissingFileReadsAsDefault) {
  EXPECT_EQ(ReadProfileString(fs_, file_, "GAME", "Name", "none"), "none");
}

TEST_F(ProfileFileTest, WriteCreatesTheFileAndKeepsItsOtherLines) {
  // The folder has to exist first, or the write would fail as it does for C:\\Missing below.
  fs_.PutFolder("C:\\Tool");
  WriteProfileString(fs_, file_, "GAME", "Name", "Orion7");
  WriteProfileString(fs_, file_, "GAME", "Turn", "005");
  // Matching ignores case, so this replaces Name=Orion7 where it stands instead of adding a second
  // section or key.
  WriteProfileString(fs_, file_, "game", "name", "Vega");
  EXPECT_EQ(fs_.GetFile(file_), "[GAME]\r\nName=Vega\r\nTurn=005\r\n") << "the key as stored";
  EXPECT_EQ(ReadProfileString(fs_, file_, "Game", "Turn", ""), "005");
  // Every save replaces the whole file.
  EXPECT_EQ(fs_.Attempts(MemoryFileSystem::Op::Write).size(), 3u);
}

// Several values in one write: the file one write after another would give,
// and nothing when any of them cannot be stored.
TEST_F(ProfileFileTest, ValuesSetTogetherAreWrittenOnceOrNotAtAll) {
  fs_.PutFile(file_, original_);
  const ProfileEntry entries[] = {
      {"GAME", "Turn", "005"}, {"WORK", "DateTime", "now"}, {"game", "name", "Vega"}};
  // Turn goes after Name, [WORK] is appended at the end, and the last entry then replaces Name in
  // its old place. Three entries, but one write.
  WriteProfileStrings(fs_, file_, entries);
  EXPECT_EQ(fs_.GetFile(file_), "[GAME]\r\nName=Vega\r\nTurn=005\r\n[WORK]\r\nDateTime=now\r\n");
  EXPECT_EQ(fs_.Attempts(MemoryFileSystem::Op::Write).size(), 1u);

  fs_.PutFile(file_, original_);
  // The good entry comes first on purpose: if entries were stored one by one, Turn=005 would
  // already be in the file when the second one is refused.
  const ProfileEntry broken[] = {{"GAME", "Turn", "005"}, {"GAME", "Name", "v\r\nZ=1"}};
  EXPECT_EQ(testing::PlatformErrorOf([&] { WriteProfileStrings(fs_, file_, broken); }),
            "Unable to write to " + file_);
  EXPECT_EQ(fs_.GetFile(file_), original_);
  // The failure is armed only now, because the refused call above reaches no write that could use
  // it up.
  fs_.FailNextWrite();
  EXPECT_EQ(testing::PlatformErrorOf([&] { WriteProfileStrings(fs_, file_, entries); }),
            "Unable to write to " + file_ + ". The write failed");
  EXPECT_EQ(fs_.GetFile(file_), original_);
}

TEST_F(ProfileFileTest, FileInAMissingFolderRaises) {
  ExpectUnableToWrite("C:\\Missing\\x.ini", "The operation failed");
}

// The folder cannot be made where a file of its name stands: that is the
// reason, not the system's word for the write that failed after it.
TEST_F(ProfileFileTest, AFileInThePlaceOfAFolderIsTheReason) {
  fs_.PutFile("C:\\G\\Vega2", "not a folder");
  // The write needs the folder 001 below Vega2, so the message must name the parent that blocks it
  // and not the full path that was asked for.
  ExpectUnableToWrite("C:\\G\\Vega2\\001\\Tarnix.ini", "C:\\G\\Vega2 is a file, not a folder");
}

TEST_F(ProfileFileTest, ReadOnlyDriveRaisesAndLeavesTheFile) {
  fs_.PutFile(file_, original_);
  // The file is put in place before the drive is locked, so the last check compares against
  // contents that were really there.
  fs_.SetReadOnly('C', true);
  ExpectUnableToWrite(file_, MemoryFileSystem::kReadOnly);
  EXPECT_EQ(fs_.GetFile(file_), original_);
}

TEST_F(ProfileFileTest, FailedWriteRaisesAndLeavesTheFile) {
  fs_.PutFile(file_, original_);
  fs_.FailNextWrite();
  ExpectUnableToWrite(file_, MemoryFileSystem::kWriteFailed);
  EXPECT_EQ(fs_.GetFile(file_), original_);
}

// Reading may fall back to the default, but writing must not treat an unreadable file as empty:
// the file would be replaced by the one new entry and its other values would be lost. The empty
// list of write attempts shows that the failed read ends the operation.
TEST_F(ProfileFileTest, UnreadableFileIsNotOverwritten) {
  fs_.PutFile(file_, original_);
  fs_.SetUnreadable(file_, true);
  EXPECT_EQ(ReadProfileString(fs_, file_, "GAME", "Name", "d"), "d");
  ExpectUnableToWrite(file_, MemoryFileSystem::kUnreadable);
  EXPECT_EQ(fs_.GetFile(file_), original_);
  EXPECT_TRUE(fs_.Attempts(MemoryFileSystem::Op::Write).empty());
}

}  // namespace
}  // namespace tarnix
