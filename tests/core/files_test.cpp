// SPDX-License-Identifier: MIT
#include "core/files/host_filesystem.h"
#include "core/files/paths.h"
#include "core/files/probe.h"
#include "core/formats/ini.h"
#include "core/formats/list_files.h"
#include "core/game/working_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/expectations.h"
#include "tests/support/forwarding_filesystem.h"
#include "tests/support/memory_filesystem.h"
#include "tests/support/temp_folder.h"

#include "core/base/windows_lean.h"

namespace tarnix {
namespace {

// One list written alone, as a group of one file.
void SaveLines(FileSystem& fs, std::string_view file, const LineList& lines) {
  // The group is a span over this one local, and the entry only points at the caller's list, so
  // both must outlive the call, as they do here.
  const ListFile one{file, &lines};
  SaveLineGroup(fs, {&one, 1});
}

using testing::HostBytes;
using testing::HostPathOf;
using testing::LinesOf;
using testing::MemoryFileSystem;
using testing::PlatformErrorOf;
using testing::TempFolder;
using Op = MemoryFileSystem::Op;
using Paths = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Windows paths, on the memory file system: drive C writable, drive D read-only.

class WindowsFilesTest : public ::testing::Test {
 protected:
  // Read-only applies to what the code under test does through the file system. PutFile can still
  // place a file on D, which the guarded write test relies on.
  WindowsFilesTest() { fs_.SetReadOnly('D', true); }
  MemoryFileSystem fs_{"CD"};
};

// The path goes to CanWriteTo exactly as written, spaces included. A false answer with a probe
// name means that creation was tried and refused, as on D. A false answer with "" means that the
// path was given up before anything was tried.
struct ProbeCase {
  const char* path;
  bool writable;
  const char* probe;  // the probe name tried, or "" when none is tried
};

class CanWriteToWindowsTest : public WindowsFilesTest,
                              public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(CanWriteToWindowsTest, ProbesTheNearestExistingFolderAndLeavesNothing) {
  const ProbeCase& c = GetParam();
  fs_.PutFolder("C:\\Tool");
  EXPECT_EQ(CanWriteTo(fs_, c.path), c.writable);
  // For "" the first character is the terminating zero, so the expected list is empty rather than
  // a list holding one empty name.
  const Paths tried = c.probe[0] ? Paths{c.probe} : Paths{};
  EXPECT_EQ(fs_.Attempts(Op::MakeEmptyFile), tried);
  // Only a probe that was made is deleted.
  EXPECT_EQ(fs_.Attempts(Op::RemoveFile), c.writable ? tried : Paths{});
  EXPECT_TRUE(fs_.AllFiles().empty());
}

// The probe climbs as many levels as are missing: for C:\Tool\Missing\Deeper\x.ini both Deeper and
// Missing are absent, so it lands in C:\Tool. Spaces around a path are trimmed, but a leading tab
// is kept, so that path no longer starts with a drive letter and fails untried.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanWriteToWindowsTest,
    ::testing::Values(ProbeCase{"", false, ""}, ProbeCase{"    ", false, ""},
                      ProbeCase{"C:\\Tool\\", true, "C:\\Tool\\~!789.~~~"},
                      ProbeCase{"   C:\\Tool\\  ", true, "C:\\Tool\\~!789.~~~"},
                      ProbeCase{"c:\\tool\\x.ini", true, "c:\\tool\\~!789.~~~"},  // as given
                      ProbeCase{"C:\\Tool\\Missing\\Deeper\\x.ini", true, "C:\\Tool\\~!789.~~~"},
                      ProbeCase{"C:\\Missing\\x.ini", true, "C:\\~!789.~~~"},
                      ProbeCase{"D:\\Tool\\", false, "D:\\~!789.~~~"},
                      ProbeCase{"  D:\\Tool\\", false, "D:\\~!789.~~~"},
                      ProbeCase{"E:\\Tool\\", false, ""},  // no such drive: nothing tried
                      ProbeCase{"\\\\server\\share\\", false, ""}, ProbeCase{"1:\\x", false, ""},
                      ProbeCase{"\tC:\\Tool", false, ""}));  // tabs stay

TEST_F(WindowsFilesTest, ExistingProbeFileIsLeftAloneAndTheNextNameUsed) {
  // Files placed by PutFile are not logged as attempts, so the lists below hold just what
  // CanWriteTo did. C:\Tool does not exist in this test, which is why the probe names are in the
  // root.
  fs_.PutFile("C:\\~!789.~~~", "mine");
  EXPECT_TRUE(CanWriteTo(fs_, "C:\\Tool\\"));
  EXPECT_EQ(fs_.Attempts(Op::MakeEmptyFile), Paths{"C:\\~!789-1.~~~"});
  EXPECT_EQ(fs_.Attempts(Op::RemoveFile), Paths{"C:\\~!789-1.~~~"});
  EXPECT_EQ(fs_.GetFile("C:\\~!789.~~~"), "mine");
  EXPECT_EQ(fs_.AllFiles(), Paths{"C:\\~!789.~~~"});
}

// A folder named like the probe does not make a writable disk read-only.
TEST_F(WindowsFilesTest, FolderNamedLikeTheProbeIsSteppedPast) {
  fs_.PutFolder("C:\\~!789.~~~");
  // The plain name is a folder and -1 is a file, so the first name that can be probed is -2.
  fs_.PutFile("C:\\~!789-1.~~~", "mine");
  EXPECT_TRUE(CanWriteTo(fs_, "C:\\Tool\\"));
  EXPECT_EQ(fs_.Attempts(Op::MakeEmptyFile), Paths{"C:\\~!789-2.~~~"});
  EXPECT_TRUE(fs_.FolderExists("C:\\~!789.~~~"));
  EXPECT_EQ(fs_.AllFiles(), Paths{"C:\\~!789-1.~~~"});
  // A free name for a file still counts folders as free.
  EXPECT_EQ(FreeFileName(fs_, "C:\\~!789.~~~"), "C:\\~!789.~~~");
}

TEST_F(WindowsFilesTest, FailedProbeCreationIsFalseAndDeletesNothing) {
  // The failure hits the creation of the probe itself. The attempt is logged even though it fails,
  // and since no file came of it there must be no removal.
  fs_.FailNextWrite();
  EXPECT_FALSE(CanWriteTo(fs_, "C:\\Tool\\"));
  EXPECT_EQ(fs_.Attempts(Op::MakeEmptyFile), Paths{"C:\\~!789.~~~"});
  EXPECT_TRUE(fs_.Attempts(Op::RemoveFile).empty());
  EXPECT_TRUE(fs_.AllFiles().empty());
}

// Every file name asks as taken; records the names asked about.
class EverythingTaken : public MemoryFileSystem {
 public:
  bool FileExists(std::string_view path) override {
    // Counting the calls shows where the search gives up. The name is copied because the view need
    // not stay valid after the call.
    ++asked;
    last.assign(path);
    return true;
  }
  size_t asked = 0;
  std::string last;
};

// The plain name is asked first and then -1 to -999998, which makes 1 + 999998 = 999999 questions.
// When all are taken the given name comes back, so a result equal to the input does not prove that
// the name is free.
TEST(FreeFileNameTest, AllNamesTakenGivesTheNameBackAfter999999Tries) {
  EverythingTaken fs;
  EXPECT_EQ(FreeFileName(fs, "C:\\Dir\\a.txt"), "C:\\Dir\\a.txt");
  EXPECT_EQ(fs.asked, 999'999u);
  EXPECT_EQ(fs.last, "C:\\Dir\\a-999998.txt");
}

// Unlike FreeFileName, which falls back to the taken name, CanWriteTo must answer false here.
// Probing with a taken name could otherwise end in removing a file that it did not make.
TEST(CanWriteToTest, AllProbeNamesTakenIsFalseAndTouchesNothing) {
  EverythingTaken fs;
  EXPECT_FALSE(CanWriteTo(fs, "C:\\Tool\\"));
  EXPECT_TRUE(fs.Log().empty());
}

struct FreeNameCase {
  const char* name;
  const char* expected;
};

class FreeFileNameWindowsTest : public WindowsFilesTest,
                                public ::testing::WithParamInterface<FreeNameCase> {
 protected:
  // a.txt and a-1.txt push the series on to -2. The two readme files have no extension, and one
  // lies in a folder with a dot in its name, so a search for the last dot in the whole path would
  // split C:\v1.2\readme in the wrong place.
  void SetUp() override {
    fs_.PutFile("C:\\Dir\\a.txt", "");
    fs_.PutFile("C:\\Dir\\a-1.txt", "");
    fs_.PutFile("C:\\Dir\\readme", "");
    fs_.PutFile("C:\\v1.2\\readme", "");
    fs_.PutFolder("C:\\Dir\\sub.txt");
  }
};

TEST_P(FreeFileNameWindowsTest, FirstFreeNameOfTheSeries) {
  EXPECT_EQ(FreeFileName(fs_, GetParam().name), GetParam().expected);
}

// Names are compared without regard to case, so A.TXT counts as taken by a.txt, yet the result
// keeps the spelling it was given: A-2.TXT. Without an extension the number goes at the very end.
INSTANTIATE_TEST_SUITE_P(Cases, FreeFileNameWindowsTest,
                         ::testing::Values(FreeNameCase{"C:\\Dir\\free.txt", "C:\\Dir\\free.txt"},
                                           FreeNameCase{"C:\\Dir\\a.txt", "C:\\Dir\\a-2.txt"},
                                           FreeNameCase{"c:\\dir\\A.TXT", "c:\\dir\\A-2.TXT"},
                                           FreeNameCase{"C:\\Dir\\readme", "C:\\Dir\\readme-1"},
                                           FreeNameCase{"C:\\v1.2\\readme", "C:\\v1.2\\readme-1"},
                                           FreeNameCase{"C:\\Dir\\sub.txt",
                                                        "C:\\Dir\\sub.txt"}));  // a folder is free

TEST_F(WindowsFilesTest, ReadIniTextTrimsAndFallsBack) {
  fs_.PutFile("C:\\T\\Tarnix.ini", "[GAME]\r\nName=  Orion 7  \r\n");
  EXPECT_EQ(ReadIniText(fs_, "C:\\T\\Tarnix.ini", "GAME", "Name", "x"), "Orion 7");
  EXPECT_EQ(ReadIniText(fs_, "C:\\T\\Tarnix.ini", "GAME", "Turn", ""), "");
  // The fallback is trimmed just like a stored value, so "  d  " comes back as "d". A missing key
  // and a missing file both lead to the fallback, and neither raises an error.
  EXPECT_EQ(ReadIniText(fs_, "C:\\T\\Tarnix.ini", "GAME", "Turn", "  d  "), "d");
  EXPECT_EQ(ReadIniText(fs_, "C:\\T\\Missing.ini", "GAME", "Name", ""), "");
}

TEST_F(WindowsFilesTest, WriteIniTextStoresTheTrimmedValue) {
  fs_.PutFolder("C:\\T");
  // Only the outer spaces go; the two spaces inside the value must survive. Neither the file nor
  // the section exists yet, so this write creates both.
  WriteIniText(fs_, "C:\\T\\Tarnix.ini", "ABOUT", "Version", "  1.01  [06.09.2003]  ");
  EXPECT_EQ(fs_.GetFile("C:\\T\\Tarnix.ini"), "[ABOUT]\r\nVersion=1.01  [06.09.2003]\r\n");
}

// C:\No does not exist and writing a value makes no folders, so the write fails. The message must
// carry the full path as it was passed in.
TEST_F(WindowsFilesTest, WriteIniTextRaisesWithTheFileName) {
  EXPECT_EQ(
      PlatformErrorOf([&] { WriteIniText(fs_, "C:\\No\\Tarnix.ini", "WORK", "DateTime", "x"); }),
      "Unable to write to C:\\No\\Tarnix.ini. The operation failed");
}

// Each value costs four log entries: probe made, probe removed, new file written, new file renamed
// into place. Two values give eight, so the answer of the first probe is not reused for the second
// value.
TEST_F(WindowsFilesTest, GuardedWriteProbesBeforeEveryValue) {
  fs_.PutFolder("C:\\T");
  WriteIniTextGuarded(fs_, "C:\\T\\Tarnix.ini", "GAME", "Name", "Orion7");
  WriteIniTextGuarded(fs_, "C:\\T\\Tarnix.ini", "GAME", "Turn", "005");
  EXPECT_EQ(fs_.GetFile("C:\\T\\Tarnix.ini"), "[GAME]\r\nName=Orion7\r\nTurn=005\r\n");
  Paths order;
  // Only the paths are compared, so a step is told apart by its place in the list and not by its
  // kind.
  for (const auto& entry : fs_.Log()) order.push_back(entry.path);
  // The probe made and removed, then the new file written and renamed over
  // the old one.
  const Paths expected = {"C:\\T\\~!789.~~~",  "C:\\T\\~!789.~~~", "C:\\T\\Tarnix.ini",
                          "C:\\T\\Tarnix.ini", "C:\\T\\~!789.~~~", "C:\\T\\~!789.~~~",
                          "C:\\T\\Tarnix.ini", "C:\\T\\Tarnix.ini"};
  EXPECT_EQ(order, expected);
}

TEST_F(WindowsFilesTest, GuardedWriteToAReadOnlyDriveIsSkippedSilently) {
  // The old value must still be there afterwards, and the empty list of writes shows that the
  // guard stopped before the ini file was touched, not that a failed write was swallowed.
  fs_.PutFile("D:\\T\\Tarnix.ini", "[GAME]\r\nName=Orion7\r\n");
  EXPECT_NO_THROW(WriteIniTextGuarded(fs_, "D:\\T\\Tarnix.ini", "GAME", "Name", "Vega"));
  EXPECT_EQ(fs_.GetFile("D:\\T\\Tarnix.ini"), "[GAME]\r\nName=Orion7\r\n");
  EXPECT_TRUE(fs_.Attempts(Op::Write).empty());
}

// The guard asks about the nearest existing folder, here C:\, which is writable, so it lets the
// write through. The write then fails because C:\G\005 is missing. The guard therefore hides
// read-only places but not missing folders.
TEST_F(WindowsFilesTest, GuardedWriteIntoAMissingFolderOfAWritableDriveRaises) {
  EXPECT_EQ(
      PlatformErrorOf([&] { WriteIniTextGuarded(fs_, "C:\\G\\005\\Tarnix.ini", "A", "k", "v"); }),
      "Unable to write to C:\\G\\005\\Tarnix.ini. The operation failed");
}

// The position counts characters from 1. After a step it is the start of the next part: in
// C:\Games\X the G is character 4. When the walk reaches the end of the path it is the length of
// the path. The prefix is the path so far, without a final separator.
struct WalkStep {
  size_t position;
  const char* prefix;
  bool more;
};

// In C:\A\\B the third step meets a separator at once. The empty part ends the walk with the
// prefix still C:\A, so B is not reached. A leading backslash ends the walk in the same way on the
// first step, with an empty prefix.
TEST(NextPathPartTest, WalksWindowsPathsPartByPart) {
  const struct {
    const char* path;
    std::vector<WalkStep> steps;
  } cases[] = {
      {"C:\\Games\\X\\001\\",
       {{4, "C:", true},
        {10, "C:\\Games", true},
        {12, "C:\\Games\\X", true},
        {15, "C:\\Games\\X\\001", false}}},
      {"C:\\Games\\X\\001",
       {{4, "C:", true},
        {10, "C:\\Games", true},
        {12, "C:\\Games\\X", true},
        {14, "C:\\Games\\X\\001", false}}},
      {"C:\\A\\\\B", {{4, "C:", true}, {6, "C:\\A", true}, {7, "C:\\A", false}}},
      {"\\A\\B", {{2, "", false}}},
      {"C:\\", {{1, "", false}}},  // 3 characters: nothing changes
      {"ab\\cd", {{4, "ab", true}, {5, "ab\\cd", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    PathWalk walk;
    for (const WalkStep& step : c.steps) {
      // Checked before each step, so a walk that ends too early fails here instead of being
      // stepped past its end.
      ASSERT_TRUE(walk.more);
      NextPathPart(PathStyle::Windows, walk, c.path);
      // The loop clears the first-step mark itself after each call, as the POSIX walk below does.
      walk.first = false;
      EXPECT_EQ(walk.position, step.position);
      EXPECT_EQ(walk.prefix, step.prefix);
      EXPECT_EQ(walk.more, step.more);
    }
    // The walk must also end exactly at the last listed step, not later.
    EXPECT_FALSE(walk.more);
  }
}

// The attempts are the folders in the order they are tried, including those that already exist or
// are refused. The result is that of the whole call, not of the last folder.
struct MakePathCase {
  const char* path;
  Paths attempts;
  bool result;
};

class MakePathWindowsTest : public WindowsFilesTest,
                            public ::testing::WithParamInterface<MakePathCase> {};

// One folder that cannot be made turns the result false but does not stop the walk. C:\Old exists
// already, so its case is false although X and 001 are made below it, and on D the inner folder is
// still tried after the outer one was refused.
TEST_P(MakePathWindowsTest, AttemptsEveryFolderOutermostFirst) {
  fs_.PutFolder("C:\\Old");
  const MakePathCase& c = GetParam();
  EXPECT_EQ(MakePath(fs_, c.path).ok(), c.result);
  EXPECT_EQ(fs_.Attempts(Op::MakeFolder), c.attempts);
  for (const auto& folder : c.attempts) {
    // Only folders on C can be expected to exist afterwards: D refuses them, and the relative
    // paths are attempted without success.
    if (folder.rfind("C:", 0) == 0) {
      EXPECT_TRUE(fs_.FolderExists(folder)) << folder;
    }
  }
}

// Prefixes of up to 3 characters are skipped, which keeps C: and a bare drive root from being
// attempted. For abc\de that drops abc and leaves the whole path as the one attempt. A path with a
// leading backslash gives an empty prefix, so nothing is tried and the result is still true.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakePathWindowsTest,
    ::testing::Values(
        MakePathCase{"C:\\", {}, true}, MakePathCase{"C:", {}, true},
        MakePathCase{
            "C:\\Games\\X\\001\\", {"C:\\Games", "C:\\Games\\X", "C:\\Games\\X\\001"}, true},
        MakePathCase{"C:\\Games\\X\\001", {"C:\\Games", "C:\\Games\\X", "C:\\Games\\X\\001"}, true},
        MakePathCase{"C:\\Old\\X\\001\\", {"C:\\Old", "C:\\Old\\X", "C:\\Old\\X\\001"}, false},
        MakePathCase{"\\Games\\X\\", {}, true},
        MakePathCase{"C:\\A\\\\B", {"C:\\A", "C:\\A"}, false},
        MakePathCase{"ab\\cd", {"ab\\cd"}, false},
        MakePathCase{"abc\\de", {"abc\\de"}, false},  // relative: only what is longer than 3
        MakePathCase{"D:\\X\\Y", {"D:\\X", "D:\\X\\Y"}, false}));

TEST_F(WindowsFilesTest, MakePathStopsAtADoubleBackslash) {
  // The walk yields C:\A twice. The first attempt makes it and the second finds it there, which
  // makes the result false.
  EXPECT_FALSE(MakePath(fs_, "C:\\A\\\\B"));
  EXPECT_TRUE(fs_.FolderExists("C:\\A"));
  EXPECT_FALSE(fs_.FolderExists("C:\\A\\B"));
}

TEST_F(WindowsFilesTest, ListFilesLoadAndSave) {
  // A lone CR and a lone LF each end a line here, and saving turns both into CRLF. The last line
  // has no line end, and the saved file must not gain one.
  fs_.PutFile("C:\\T\\ts0.dat", "Alpha\rBeta\nGamma");
  const LineList lines = LoadLines(fs_, "C:\\T\\ts0.dat");
  ASSERT_EQ(lines.Count(), 3u);
  EXPECT_EQ(lines.Get(2), "Gamma");
  SaveLines(fs_, "C:\\T\\ts1.dat", lines);
  EXPECT_EQ(fs_.GetFile("C:\\T\\ts1.dat"), "Alpha\r\nBeta\r\nGamma");
}

// A file that says it is larger than a list holds and fails the test when
// any of it is read: its size alone refuses it.
class HugeFileReader final : public FileReader {
 public:
  Result<size_t> Read(std::span<char>) override {
    // This marks the test as failed without leaving the function, so a failed status is still
    // returned and the caller can finish.
    ADD_FAILURE() << "a list file over 4 GiB was read";
    return Status::Failed(Step::Read, "huge.dat");
  }
  // The limit is widened to 64 bits before 1 is added, so the sum cannot wrap around to a small
  // size.
  uint64_t SizeWhenOpened() const override { return uint64_t{LineList::MaxBytes} + 1; }
};

class HugeListFileSystem final : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) override {
    // Just this name gets the oversized reader; other files open through the wrapped file system
    // as usual.
    if (path.ends_with("huge.dat"))
      return std::unique_ptr<FileReader>(std::make_unique<HugeFileReader>());
    return ForwardingFileSystem::OpenToRead(path);
  }
};

TEST_F(WindowsFilesTest, AListFileOverFourGibIsRefusedUnreadNamingTheFile) {
  // The stored file is empty, so a refusal can come only from the size that the reader reports.
  fs_.PutFile("C:\\T\\huge.dat", "");
  HugeListFileSystem huge(fs_);
  EXPECT_EQ(PlatformErrorOf([&] { LoadLines(huge, "C:\\T\\huge.dat"); }),
            "Cannot open file C:\\T\\huge.dat. " + std::string(ListFileTooLarge));
  // The reader is handed over directly as well, to show that ReadFrom applies the limit itself and
  // does not depend on its callers for it.
  HugeFileReader reader;
  EXPECT_FALSE(LineList::ReadFrom(reader).ok());
  // A list file of the working folder is read the same way.
  EXPECT_EQ(PlatformErrorOf([&] { ReadListFile(huge, "C:\\T\\huge.dat"); }),
            "Cannot open file C:\\T\\huge.dat. " + std::string(ListFileTooLarge));
}

TEST_F(WindowsFilesTest, ListFileErrorsNameTheFile) {
  fs_.PutFile("C:\\T\\ts0.dat", "old\r\n");
  // The mark affects reading through the file system, while GetFile still returns the bytes, which
  // the check after the failed save needs.
  fs_.SetUnreadable("C:\\T\\ts0.dat", true);
  EXPECT_EQ(PlatformErrorOf([&] { LoadLines(fs_, "C:\\T\\ts0.dat"); }),
            "Cannot open file C:\\T\\ts0.dat. The file cannot be read");
  EXPECT_EQ(PlatformErrorOf([&] { LoadLines(fs_, "C:\\T\\none.dat"); }),
            "Cannot open file C:\\T\\none.dat. No such file");
  LineList fresh;
  fresh.Append("new");
  // One failed write must leave the old list whole. That holds because the new contents go to a
  // separate file first and are renamed over the old one only when complete.
  fs_.FailNextWrite();
  EXPECT_EQ(PlatformErrorOf([&] { SaveLines(fs_, "C:\\T\\ts0.dat", fresh); }),
            "Cannot create file C:\\T\\ts0.dat. The write failed");
  EXPECT_EQ(fs_.GetFile("C:\\T\\ts0.dat"), "old\r\n");
  EXPECT_EQ(PlatformErrorOf([&] { SaveLines(fs_, "D:\\ts1.dat", fresh); }),
            "Cannot create file D:\\ts1.dat. The drive is read-only");
}

// ---------------------------------------------------------------------------
// POSIX paths, on the real disk.

// The host file system, recording which files and folders were created.
class RecordingFileSystem : public testing::ForwardingFileSystem {
 public:
  // The base class is constructed before host_, so it may only keep this reference and must not
  // use it during construction.
  RecordingFileSystem() : ForwardingFileSystem(host_) {}
  Status MakeFolder(std::string_view p) override {
    // The name is noted before the call is passed on, so a failed attempt, such as making a folder
    // that exists, is listed too. The MakePath tests depend on that.
    folders.emplace_back(p);
    return ForwardingFileSystem::MakeFolder(p);
  }
  Status MakeEmptyFile(std::string_view p) override {
    files.emplace_back(p);
    return ForwardingFileSystem::MakeEmptyFile(p);
  }

  Paths folders;
  Paths files;

 private:
  HostFileSystem host_;
};

class PosixFilesTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests of this fixture need no check
  // of their own.
  void SetUp() override {
    if (HostPathStyle() != PathStyle::Posix) GTEST_SKIP() << "POSIX paths only";
  }
  // Counts direct entries of any kind, including folders and links whose target is missing, but
  // does not look inside subfolders.
  size_t EntriesIn(const std::filesystem::path& folder) const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
  }
  TempFolder temp_;
  RecordingFileSystem fs_;
};

// The temporary folder's name ends in a separator, so the probe name can be appended directly.
// Game is missing, so the paths through it climb back to the temporary folder, and a doubled slash
// on the way changes nothing.
TEST_F(PosixFilesTest, ProbeGoesIntoTheNearestExistingFolder) {
  const std::string folder = temp_.Folder();
  const struct {
    std::string path;
    std::string probe;
  } cases[] = {
      {folder, folder + "~!789.~~~"},
      {"  " + folder + "Tarnix.ini", folder + "~!789.~~~"},
      {folder + "Game/005/Tarnix.ini", folder + "~!789.~~~"},
      {folder + "Game//005/", folder + "~!789.~~~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The file system is shared by the cases, so the record is emptied before each one.
    fs_.files.clear();
    EXPECT_TRUE(CanWriteTo(fs_, c.path));
    EXPECT_EQ(fs_.files, Paths{c.probe});
    EXPECT_EQ(EntriesIn(temp_.Path()), 0u);
  }
}

TEST_F(PosixFilesTest, ExistingProbeFileIsLeftAlone) {
  temp_.Write("~!789.~~~", "mine");
  EXPECT_TRUE(CanWriteTo(fs_, temp_.Folder() + "Tarnix.ini"));
  EXPECT_EQ(fs_.files, Paths{temp_.Folder() + "~!789-1.~~~"});
  EXPECT_EQ(temp_.Read("~!789.~~~"), "mine");
  EXPECT_EQ(EntriesIn(temp_.Path()), 1u);
}

// The link points at nothing, so a check that follows links would report the name as free. It has
// to count as taken, because creating a file through it would make the target, and removing the
// probe afterwards would delete the user's link.
TEST_F(PosixFilesTest, LinkOnTheProbeNameIsNeitherFollowedNorRemoved) {
  const auto target = temp_.Path() / "target";
  std::filesystem::create_symlink(target, temp_.Path() / "~!789.~~~");
  EXPECT_TRUE(CanWriteTo(fs_, temp_.Folder() + "Tarnix.ini"));
  EXPECT_EQ(fs_.files, Paths{temp_.Folder() + "~!789-1.~~~"});
  EXPECT_TRUE(std::filesystem::is_symlink(temp_.Path() / "~!789.~~~"));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(EntriesIn(temp_.Path()), 1u);
}

// Here a folder makes the name unusable, whereas FreeFileName treats a folder's name as free.
TEST_F(PosixFilesTest, FolderNamedLikeTheProbeIsSteppedPast) {
  std::filesystem::create_directory(temp_.Path() / "~!789.~~~");
  EXPECT_TRUE(CanWriteTo(fs_, temp_.Folder() + "Tarnix.ini"));
  EXPECT_EQ(fs_.files, Paths{temp_.Folder() + "~!789-1.~~~"});
  EXPECT_TRUE(std::filesystem::is_directory(temp_.Path() / "~!789.~~~"));
  EXPECT_EQ(EntriesIn(temp_.Path()), 1u);
}

// List and ini files that the user may not write stay as they are, though
// their folder would let a new file be renamed over them.
TEST_F(PosixFilesTest, ReadOnlyListAndIniFilesAreNotReplaced) {
  const std::string list = temp_.Write("ts0.dat", "old\r\n");
  const std::string ini = temp_.Write("Tarnix.ini", "[WORK]\r\nDateTime=then\r\n");
  ::chmod(list.c_str(), 0444);
  ::chmod(ini.c_str(), 0444);
  // A user such as root can write despite the mode bits. Asking the system whether the file is
  // writable catches that, where looking at the mode would not.
  if (::access(list.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that write anything";
  LineList lines;
  lines.Append("new");
  EXPECT_EQ(PlatformErrorOf([&] { SaveLines(fs_, list, lines); }),
            "Cannot create file " + list + ". " + SystemReason(EACCES));
  EXPECT_EQ(PlatformErrorOf([&] { WriteIniText(fs_, ini, "WORK", "DateTime", "now"); }),
            "Unable to write to " + ini + ". " + SystemReason(EACCES));
  EXPECT_EQ(temp_.Read("ts0.dat"), "old\r\n");
  EXPECT_EQ(temp_.Read("Tarnix.ini"), "[WORK]\r\nDateTime=then\r\n");
  // Two entries also means that no half-finished new file was left beside the old ones.
  EXPECT_EQ(EntriesIn(temp_.Path()), 2u);
}

TEST_F(PosixFilesTest, ReadOnlyFolderCannotBeWritten) {
  const auto locked = temp_.Path() / "locked";
  std::filesystem::create_directory(locked);
  ::chmod(locked.string().c_str(), 0555);
  if (::access(locked.string().c_str(), W_OK) == 0) {
    GTEST_SKIP() << "running with rights that write into read-only folders";
  }
  EXPECT_FALSE(CanWriteTo(fs_, locked.string() + "/Tarnix.ini"));
  // The probe fails in the locked folder, so this call returns without an exception and without
  // writing. A plain WriteIniText would raise here.
  WriteIniTextGuarded(fs_, locked.string() + "/Tarnix.ini", "WORK", "DateTime", "now");
  EXPECT_EQ(EntriesIn(locked), 0u);
}

TEST_F(PosixFilesTest, GuardedWriteIntoAMissingFolderRaises) {
  const std::string ini = temp_.Folder() + "Game/005/Tarnix.ini";
  EXPECT_EQ(PlatformErrorOf([&] { WriteIniTextGuarded(fs_, ini, "GAME", "Name", "Game"); }),
            "Unable to write to " + ini + ". " + SystemReason(ENOENT));
}

TEST_F(PosixFilesTest, IniValuesRoundTripOnDisk) {
  const std::string ini = temp_.Folder() + "Tarnix.ini";
  WriteIniTextGuarded(fs_, ini, "ABOUT", "ItsMe", " YesOfCouse ");
  WriteIniTextGuarded(fs_, ini, "GAME", "Turn", "005");
  EXPECT_EQ(temp_.Read("Tarnix.ini"), "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nTurn=005\r\n");
  // Sections and keys are found regardless of case, though they are stored as first written.
  EXPECT_EQ(ReadIniText(fs_, ini, "about", "itsme", ""), "YesOfCouse");
  EXPECT_EQ(EntriesIn(temp_.Path()), 1u);  // the probes are gone
}

// Unlike the Windows walk, a leading separator and repeated ones do not end the walk; they are
// collapsed, so //a///b// gives /a and then /a/b. The root and an empty path take one step that
// yields an empty prefix.
TEST(NextPathPartTest, WalksPosixPathsFromTheRoot) {
  const struct {
    const char* path;
    Paths prefixes;
  } cases[] = {
      {"/a/b/", {"/a", "/a/b"}},
      {"/a/b", {"/a", "/a/b"}},
      {"//a///b//", {"/a", "/a/b"}},
      {"/", {""}},
      {"", {""}},
      {"rel/x", {"rel", "rel/x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    PathWalk walk;
    Paths prefixes;
    while (walk.more) {
      NextPathPart(PathStyle::Posix, walk, c.path);
      walk.first = false;
      prefixes.push_back(walk.prefix);
      // A bound for a walk that would never end: the longest case needs 2 steps, so more than 10
      // stops the test instead of hanging it.
      ASSERT_LE(prefixes.size(), 10u);
    }
    EXPECT_EQ(prefixes, c.prefixes);
  }
}

TEST_F(PosixFilesTest, MakePathAttemptsEveryPrefixBelowTheRoot) {
  const std::string base = temp_.Path().string();
  Paths expected;
  // The search starts after the leading slash, so the root itself is not expected. A base of
  // /tmp/x gives /tmp here, and the lines below add /tmp/x and the two new folders.
  for (size_t at = base.find('/', 1); at != std::string::npos; at = base.find('/', at + 1)) {
    expected.push_back(base.substr(0, at));
  }
  expected.push_back(base);
  expected.push_back(base + "/Orion7");
  expected.push_back(base + "/Orion7/005");

  EXPECT_FALSE(MakePath(fs_, base + "/Orion7/005/"));  // the outer folders existed
  EXPECT_EQ(fs_.folders, expected);
  EXPECT_TRUE(std::filesystem::is_directory(temp_.Path() / "Orion7" / "005"));

  fs_.folders.clear();
  // Everything exists by now, so nothing is made and the result is false again, but the same
  // prefixes must be tried with single slashes.
  EXPECT_FALSE(MakePath(fs_, base + "//Orion7//005"));
  EXPECT_EQ(fs_.folders, expected);
}

TEST_F(PosixFilesTest, FreeFileNameSplitsOnlyAtSlashes) {
  temp_.Write("a.txt", "");
  temp_.Write("a-1.txt", "");
  temp_.Write("x.d/readme", "");
  // On POSIX a backslash is an ordinary character in a file name, so this is one file in the
  // temporary folder and its number goes before .txt.
  temp_.Write("back\\slash.txt", "");
  const std::string f = temp_.Folder();
  EXPECT_EQ(FreeFileName(fs_, f + "a.txt"), f + "a-2.txt");
  EXPECT_EQ(FreeFileName(fs_, f + "x.d/readme"), f + "x.d/readme-1");
  EXPECT_EQ(FreeFileName(fs_, f + "back\\slash.txt"), f + "back\\slash-1.txt");
  EXPECT_EQ(FreeFileName(fs_, f + "x.d"), f + "x.d");  // a folder is free
}

TEST_F(PosixFilesTest, ListFilesOnDisk) {
  // CRLF counts as one line end and a lone CR as another, so this text holds three lines and not
  // four.
  const std::string file = temp_.Write("ts0.dat", "Alpha\r\nBeta\rGamma");
  LineList lines = LoadLines(fs_, file);
  ASSERT_EQ(lines.Count(), 3u);
  // These bytes are not valid UTF-8. They must reach the disk unchanged, which shows that lines
  // are kept as raw bytes and are not converted.
  lines.Replace(1, "Beta \xC1\xE5\xF2\xE0");
  SaveLines(fs_, file, lines);
  EXPECT_EQ(temp_.Read("ts0.dat"), "Alpha\r\nBeta \xC1\xE5\xF2\xE0\r\nGamma");

  const std::string missing = temp_.Folder() + "none/ts1.dat";
  EXPECT_EQ(PlatformErrorOf([&] { LoadLines(fs_, missing); }),
            "Cannot open file " + missing + ". " + SystemReason(ENOENT));
  EXPECT_EQ(PlatformErrorOf([&] { SaveLines(fs_, missing, lines); }),
            "Cannot create file " + missing + ". " + SystemReason(ENOENT));
}

#ifdef _WIN32
// ---------------------------------------------------------------------------
// Windows paths, on the real disk: the probe goes into the nearest existing
// folder, as on POSIX.

class WindowsDiskFilesTest : public ::testing::Test {
 protected:
  // The names in the temporary folder.
  Paths Entries() const {
    Paths names;
    for (const auto& entry : std::filesystem::directory_iterator(temp_.Path())) {
      names.push_back(HostBytes(entry.path().filename()));
    }
    // A directory iterator promises no order, so the names are sorted to let two listings be
    // compared directly.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder temp_;
  RecordingFileSystem fs_;
};

TEST_F(WindowsDiskFilesTest, ProbeGoesIntoTheNearestExistingFolderAndLeavesNothing) {
  // This makes the folder Game but not 005 inside it, so the path through 005 is probed in Game.
  // It also means that the folder is not empty at the start, hence the comparison with the listing
  // taken before.
  temp_.Write("Game/kept.txt", "");
  std::string lower = temp_.Folder();
  // The cast to unsigned char is needed because tolower has undefined behaviour for negative
  // values other than EOF.
  lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
  const struct {
    std::string path;
    std::string probe;
  } cases[] = {
      {temp_.Folder(), temp_.Folder() + "~!789.~~~"},
      {"  " + temp_.At("Tarnix.ini") + " ", temp_.Folder() + "~!789.~~~"},
      {temp_.At("Game/005/Tarnix.ini"), temp_.At("Game/~!789.~~~")},  // 005 is missing
      {lower, lower + "~!789.~~~"},                                   // the letter as given
  };
  const Paths before = Entries();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    fs_.files.clear();
    EXPECT_TRUE(CanWriteTo(fs_, c.path));
    EXPECT_EQ(fs_.files, Paths{c.probe});
    EXPECT_EQ(Entries(), before);
  }
}

TEST_F(WindowsDiskFilesTest, DriveThatDoesNotExistIsNotWritable) {
  const DWORD drives = GetLogicalDrives();
  char letter = 0;
  for (char c = 'Y'; c >= 'D' && letter == 0; --c) {
    // Bit 0 of the mask stands for A, so Y is bit 24. The loop runs from Y down to D and stops at
    // the first letter whose bit is clear.
    if ((drives & (1u << (c - 'A'))) == 0) letter = c;
  }
  if (letter == 0) GTEST_SKIP() << "every drive letter is taken";
  const std::string root = std::string(1, letter) + ":\\";
  EXPECT_FALSE(CanWriteTo(fs_, root + "Tool\\Tarnix.ini"));
  EXPECT_TRUE(fs_.files.empty()) << "nothing is tried on a drive that is not there";
}

TEST_F(WindowsDiskFilesTest, ProbeFileInTheFolderIsLeftAloneAndTheNextNameUsed) {
  temp_.Write("~!789.~~~", "mine");
  const bool writable = CanWriteTo(fs_, temp_.At("Tarnix.ini"));
  EXPECT_TRUE(writable);
  EXPECT_EQ(fs_.files, Paths{temp_.Folder() + "~!789-1.~~~"});
  EXPECT_EQ(temp_.Read("~!789.~~~"), "mine");
  EXPECT_EQ(Entries(), Paths{"~!789.~~~"});
}

TEST_F(WindowsDiskFilesTest, IniValuesAndListFilesRoundTripWithBackslashes) {
  const std::string ini = temp_.At("Tarnix.ini");
  WriteIniTextGuarded(fs_, ini, "ABOUT", "ItsMe", " YesOfCouse ");
  WriteIniTextGuarded(fs_, ini, "GAME", "Turn", "005");
  EXPECT_EQ(temp_.Read("Tarnix.ini"), "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nTurn=005\r\n");
  EXPECT_EQ(ReadIniText(fs_, ini, "about", "itsme", ""), "YesOfCouse");
  const std::string missing = temp_.At("Game/005/Tarnix.ini");
  // The probe succeeds in the temporary folder, so the guard lets the write through and the
  // missing folder surfaces as the system's own error.
  EXPECT_EQ(PlatformErrorOf([&] { WriteIniTextGuarded(fs_, missing, "GAME", "Name", "Game"); }),
            "Unable to write to " + missing + ". " + SystemReason(ERROR_PATH_NOT_FOUND));

  const std::string base = HostBytes(temp_.Path());
  Paths folders;
  // Starting at index 3 skips the backslash of the drive root, which MakePath does not attempt.
  // For C:\Temp\x the first hit is index 7, giving C:\Temp.
  for (size_t at = base.find('\\', 3); at != std::string::npos; at = base.find('\\', at + 1)) {
    folders.push_back(base.substr(0, at));
  }
  folders.push_back(base);
  folders.push_back(base + "\\Orion7");
  folders.push_back(base + "\\Orion7\\005");
  EXPECT_FALSE(MakePath(fs_, temp_.At("Orion7/005/")));  // the outer folders existed
  EXPECT_EQ(fs_.folders, folders);
  EXPECT_TRUE(std::filesystem::is_directory(temp_.Path() / "Orion7" / "005"));
  const std::string list = temp_.At("Orion7/005/ts0.dat");
  LineList lines;
  // Lines added with Append each get a line end when saved, the last one included, unlike a list
  // loaded from text without a final one.
  lines.Append("Alpha");
  lines.Append("Beta \xC1\xE5\xF2\xE0");
  SaveLines(fs_, list, lines);
  EXPECT_EQ(temp_.Read("Orion7/005/ts0.dat"), "Alpha\r\nBeta \xC1\xE5\xF2\xE0\r\n");
  EXPECT_EQ(LinesOf(LoadLines(fs_, list)), LinesOf(lines));
}
#endif

}  // namespace
}  // namespace tarnix
