// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/files/host_filesystem.h"
#include "core/files/native_path.h"
#include "core/files/replace.h"
#include "tests/support/expectations.h"
#include "tests/support/temp_folder.h"

#include "core/base/windows_lean.h"

namespace tarnix {
namespace {

using testing::HostBytes;
using testing::HostPathOf;
using testing::TempFolder;
using testing::ValueOf;
namespace stdfs = std::filesystem;

#ifdef _WIN32
constexpr PathStyle kHostStyle = PathStyle::Windows;
#else
constexpr PathStyle kHostStyle = PathStyle::Posix;
#endif

// Permission bits and links are what POSIX tests look at; Windows has neither
// in that form (and wine makes no links at all).
#define SKIP_UNLESS_POSIX(what) \
  if (kHostStyle != PathStyle::Posix) GTEST_SKIP() << what << " are POSIX only"

class HostFileSystemTest : public ::testing::Test {
 protected:
  std::string At(const std::string& relative) const { return temp_.At(relative); }
  std::vector<std::string> Entries(const stdfs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder)) {
      names.push_back(HostBytes(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether this process can create files in a folder made read-only.
  static bool ReadOnlyFoldersStopUs(const stdfs::path& folder) {
    return ::access(folder.string().c_str(), W_OK) != 0;
  }

  TempFolder temp_;
  HostFileSystem fs_;
};

TEST_F(HostFileSystemTest, FilesAndFoldersAreToldApart) {
  temp_.Write("file", "x");
  stdfs::create_directory(temp_.Path() / "dir");
  EXPECT_TRUE(fs_.FileExists(At("file")));
  EXPECT_FALSE(fs_.FolderExists(At("file")));
  EXPECT_TRUE(fs_.FolderExists(At("dir")));
  EXPECT_TRUE(fs_.FolderExists(At("dir/")));
  EXPECT_FALSE(fs_.FileExists(At("dir")));
  EXPECT_FALSE(fs_.FileExists(At("none")));
  EXPECT_FALSE(fs_.FolderExists(At("none")));
  EXPECT_EQ(fs_.Style(), kHostStyle);
}

TEST_F(HostFileSystemTest, MakeFolderCreatesOneLevelOnly) {
  EXPECT_TRUE(fs_.MakeFolder(At("a")));
  EXPECT_FALSE(fs_.MakeFolder(At("a")));    // exists
  EXPECT_FALSE(fs_.MakeFolder(At("x/y")));  // parent missing
  EXPECT_FALSE(stdfs::exists(temp_.Path() / "x"));
  EXPECT_TRUE(stdfs::is_directory(temp_.Path() / "a"));
}

TEST_F(HostFileSystemTest, MakeEmptyFileCreatesOnlyNewFiles) {
  temp_.Write("old", "content");
  EXPECT_FALSE(fs_.MakeEmptyFile(At("old")));
  EXPECT_EQ(temp_.Read("old"), "content");
  EXPECT_TRUE(fs_.MakeEmptyFile(At("new")));
  EXPECT_EQ(stdfs::file_size(temp_.Path() / "new"), 0u);
  EXPECT_FALSE(fs_.MakeEmptyFile(At("missing/new")));
  stdfs::create_directory(temp_.Path() / "dir");
  EXPECT_FALSE(fs_.MakeEmptyFile(At("dir")));
}

TEST_F(HostFileSystemTest, RemoveFileLeavesFolders) {
  temp_.Write("file", "x");
  stdfs::create_directory(temp_.Path() / "empty");
  EXPECT_TRUE(fs_.RemoveFile(At("file")));
  EXPECT_FALSE(fs_.RemoveFile(At("file")));
  EXPECT_FALSE(fs_.RemoveFile(At("empty")));
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"empty"});
}

TEST_F(HostFileSystemTest, ReadWholeGivesEveryByte) {
  std::string bytes("a\0b\r\n\xC0\xFF", 7);
  bytes += std::string(200000, 'z');  // more than one read
  temp_.Write("bin", bytes);
  temp_.Write("empty", "");
  stdfs::create_directory(temp_.Path() / "dir");
  for (const auto& [name, expected] :
       std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"bin", bytes}, {"empty", ""}, {"none", std::nullopt}, {"dir", std::nullopt}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ValueOf(fs_.ReadWhole(At(name))), expected);
  }
}

// A file cut short by another program while it is read ends sooner: the
// bytes read before it stay, the rest is not there, and nothing stops.
TEST_F(HostFileSystemTest, AFileCutShortWhileItIsReadEndsSooner) {
  const std::string file = temp_.Write("report.rep", std::string(3 << 20, 'r'));
  Result<std::unique_ptr<FileReader>> opened = fs_.OpenToRead(file);
  ASSERT_TRUE(opened.ok()) << Describe(opened.status());
  FileReader& reader = **opened;
  EXPECT_EQ(reader.SizeWhenOpened(), uint64_t{3} << 20);
  std::string part(1 << 16, '\0');
  ASSERT_EQ(reader.Read(part).value_or(0), part.size());
  stdfs::resize_file(temp_.Path() / "report.rep", 100000);
  size_t rest = 0;
  for (;;) {
    const Result<size_t> n = reader.Read(part);
    ASSERT_TRUE(n.ok());
    if (*n == 0) break;
    rest += *n;
  }
  EXPECT_EQ(rest, 100000u - part.size());
}

TEST_F(HostFileSystemTest, UnreadableFileReadsAsNothing) {
  SKIP_UNLESS_POSIX("permission bits");
  const std::string file = temp_.Write("secret", "x");
  ::chmod(file.c_str(), 0);
  if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that read anything";
  EXPECT_EQ(fs_.ReadWhole(file).status(), Status::Failed(Step::Read, file, SystemReason(EACCES)));
}

TEST_F(HostFileSystemTest, ReplaceFileCreatesAndReplacesLeavingNoTemporaryFile) {
  EXPECT_TRUE(ReplaceWholeFile(fs_, At("f.dat"), std::string("one\0", 4)));
  EXPECT_EQ(temp_.Read("f.dat"), std::string("one\0", 4));
  EXPECT_TRUE(ReplaceWholeFile(fs_, At("f.dat"), "2"));
  EXPECT_EQ(temp_.Read("f.dat"), "2");
  EXPECT_TRUE(ReplaceWholeFile(fs_, At("f.dat"), ""));
  EXPECT_EQ(temp_.Read("f.dat"), "");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"f.dat"});
}

#ifndef _WIN32
// A replaced file keeps its permission bits, never set-id or sticky bits;
// what replaces a link gets the default mode, not that of the link's target.
TEST_F(HostFileSystemTest, ReplacedFileKeepsOnlyItsPermissionBits) {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  const struct {
    const char* name;
    mode_t before;
    bool throughLink;
    mode_t after;
  } cases[] = {
      {"plain", 0640, false, 0640},
      {"set-user-id", 04755, false, 0755},
      {"set-group-id and sticky", 03770, false, 0770},
      {"link to a set-user-id file", 04755, true, 0666 & ~mask},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = temp_.Write(std::string(c.name) + ".dat", "old");
    ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    std::string target = file;
    if (c.throughLink) {
      target = At(std::string(c.name) + ".link");
      ASSERT_EQ(::symlink(file.c_str(), target.c_str()), 0);
    }
    ASSERT_TRUE(ReplaceWholeFile(fs_, target, "new"));
    struct stat st {};
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.after);
    if (c.throughLink) {
      EXPECT_EQ(temp_.Read(std::string(c.name) + ".dat"), "old");
    }
  }
}

// A file this user may not write is not replaced by renaming a new one over
// it, although the folder allows that.
TEST_F(HostFileSystemTest, ReadOnlyFileIsNotReplaced) {
  const std::string file = temp_.Write("ro.dat", "old");
  ::chmod(file.c_str(), 0444);
  if (::access(file.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that write anything";
  EXPECT_EQ(ReplaceWholeFile(fs_, file, "new").reason(), SystemReason(EACCES));
  const std::string other = At("other.dat");
  const FileWrite group[] = {{other, "x"}, {file, "new"}};
  EXPECT_EQ(ReplaceFileGroup(fs_, group), Status::Failed(Step::Write, file, SystemReason(EACCES)));
  EXPECT_EQ(temp_.Read("ro.dat"), "old");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"ro.dat"});
}

// Reading a pipe or a device would wait for a writer or never end.
TEST_F(HostFileSystemTest, OnlyRegularFilesAreRead) {
  const std::string fifo = At("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(fs_.ReadWhole(fifo).status(),
            Status::Failed(Step::Read, fifo, std::string(NotARegularFile)));
  EXPECT_FALSE(fs_.ReadWhole("/dev/zero").ok());
  EXPECT_FALSE(fs_.ReadWhole("/dev/null").ok());
  EXPECT_FALSE(fs_.OpenToRead(fifo).ok());
  const std::string file = temp_.Write("real.dat", "bytes");
  const std::string link = At("link.dat");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  EXPECT_EQ(ValueOf(fs_.ReadWhole(link)), "bytes");
}
#endif

// What a group replaced is gone once the group is done: the group's files
// alone are left, large or small, and replacing them again works at once.
TEST_F(HostFileSystemTest, ReplacedFilesLeaveNothingBehind) {
  temp_.Write("big.dat", std::string(6 << 20, 'o'));
  temp_.Write("small.dat", "old");
  const std::string big = At("big.dat");
  const std::string small = At("small.dat");
  for (const std::string& next : {std::string(5 << 20, 'n'), std::string("short")}) {
    const FileWrite group[] = {{big, next}, {small, "new"}};
    EXPECT_TRUE(ReplaceFileGroup(fs_, group).ok());
    EXPECT_EQ(temp_.Read("big.dat"), next);
    EXPECT_EQ(temp_.Read("small.dat"), "new");
  }
  EXPECT_EQ(Entries(temp_.Path()), (std::vector<std::string>{"big.dat", "small.dat"}));
}

TEST_F(HostFileSystemTest, GroupReplacesAllOrNone) {
  const std::string a = temp_.Write("a.dat", "old a");
  const std::string b = temp_.Write("b.dat", "old b");
  const std::string c = At("c.dat");
  const FileWrite both[] = {{a, "new a"}, {b, "new b"}};
  EXPECT_TRUE(ReplaceFileGroup(fs_, both).ok());
  EXPECT_EQ(temp_.Read("a.dat"), "new a");
  EXPECT_EQ(temp_.Read("b.dat"), "new b");

  // The second one cannot be written out: neither is replaced.
  stdfs::create_directory(temp_.Path() / "c.dat");
  const FileWrite blocked[] = {{a, "newer a"}, {c, "c"}};
  const Status failed = ReplaceFileGroup(fs_, blocked);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.path(), c);
  EXPECT_FALSE(failed.reason().empty());
  EXPECT_EQ(temp_.Read("a.dat"), "new a");
  EXPECT_EQ(Entries(temp_.Path()), (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
}

// A reader tells whether its file changed since it was opened: grown, cut
// short, or written over in place at its own length (its modification time
// moved, as a writer's would move it).
TEST_F(HostFileSystemTest, AReaderTellsWhetherItsFileChangedSinceItWasOpened) {
  const struct {
    const char* name;
    std::function<void(const stdfs::path&)> change;
    bool changed;
  } cases[] = {
      {"untouched", [](const stdfs::path&) {}, false},
      {"grown",
       [](const stdfs::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::app) << "more";
       },
       true},
      {"cut short", [](const stdfs::path& file) { stdfs::resize_file(file, 10); }, true},
      {"written over at its own length",
       [](const stdfs::path& file) {
         {
           std::fstream over(file, std::ios::binary | std::ios::in | std::ios::out);
           over << "X";
         }
         stdfs::last_write_time(file, stdfs::last_write_time(file) - std::chrono::hours(1));
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = temp_.Write("report.rep", std::string(200000, 'r'));
    Result<std::unique_ptr<FileReader>> opened = fs_.OpenToRead(file);
    ASSERT_TRUE(opened.ok());
    FileReader& reader = **opened;
    std::string part(1 << 16, '\0');
    ASSERT_EQ(reader.Read(part).value_or(0), part.size());
    c.change(temp_.Path() / "report.rep");
    while (reader.Read(part).value_or(0) > 0) {
    }
    EXPECT_EQ(reader.ChangedSinceOpened(), c.changed);
  }
}

TEST_F(HostFileSystemTest, FolderIsHeldByOneLockAtATime) {
  const std::string folder = temp_.Folder();
  auto first = fs_.LockFolder(folder, std::chrono::milliseconds(0));
  ASSERT_TRUE(first.ok());
  // Another thread stands for another program.
  const auto tryElsewhere = [&](std::chrono::milliseconds patience) {
    Status got;
    std::thread other([&] { got = fs_.LockFolder(folder, patience).status(); });
    other.join();
    return got;
  };
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(tryElsewhere(std::chrono::milliseconds(200)), Status::Failed(Step::Lock, folder));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150))
      << "it waited before it gave up";
  first->reset();
  EXPECT_TRUE(tryElsewhere(std::chrono::milliseconds(0)).ok());
  // A folder that is not there is held by nobody.
  EXPECT_TRUE(fs_.LockFolder(At("missing/"), std::chrono::milliseconds(0)).ok());
}

// The lock is the folder's, not its path's: a folder held through one path
// is held through every other path that reaches it.
TEST_F(HostFileSystemTest, OneFolderIsOneLockHoweverItsPathIsSpelled) {
  const std::string game = "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0";  // Игра
  ASSERT_TRUE(fs_.MakeFolder(At(game)));
  const std::string folder = At(game) + (kHostStyle == PathStyle::Windows ? "\\" : "/");
  std::vector<std::pair<std::string, std::string>> spellings = {
      {"without the final separator", At(game)}};
#ifdef _WIN32
  spellings.emplace_back("in upper case", At("\xD0\x98\xD0\x93\xD0\xA0\xD0\x90"));  // ИГРА
  // Another drive letter for the temporary folder, as subst makes one; the
  // tests' wine prefix has Y: for its drive C: (tools/wine-prefix.sh).
  const std::wstring drive = L"X:";
  const bool substituted =
      DefineDosDeviceW(0, drive.c_str(), WidePath(HostBytes(temp_.Path())).c_str()) != 0 &&
      fs_.FolderExists("X:\\" + game);
  const std::string sameRoot = "Y" + folder.substr(1);
  if (substituted) {
    spellings.emplace_back("through a substituted drive", "X:\\" + game);
  } else if (folder.starts_with("C:") && getenv("WINEPREFIX") != nullptr) {
    EXPECT_TRUE(fs_.FolderExists(sameRoot)) << "the wine prefix has no Y: for its C:";
    spellings.emplace_back("through another drive for the same folder", sameRoot);
  }
#else
  stdfs::create_directory_symlink(temp_.Path() / HostPathOf(game), temp_.Path() / "link");
  spellings.emplace_back("through a link", At("link"));
#endif
  auto held = fs_.LockFolder(folder, std::chrono::milliseconds(0));
  ASSERT_TRUE(held.ok());
  for (const auto& spelling : spellings) {
    SCOPED_TRACE(spelling.first);
    const std::string& path = spelling.second;
    ASSERT_TRUE(fs_.FolderExists(path)) << path;
    // Another thread stands for another program.
    bool got = true;
    std::thread other([&] { got = fs_.LockFolder(path, std::chrono::milliseconds(0)).ok(); });
    other.join();
    EXPECT_FALSE(got);
  }
#ifdef _WIN32
  if (substituted) DefineDosDeviceW(DDD_REMOVE_DEFINITION, drive.c_str(), nullptr);
#endif
}

#ifdef _WIN32
// The Windows folder lock is a lock on a file of ours in the folder, which
// every process that reaches the folder sees, whatever its session, its
// user or its machine: a lock that another program takes on that file holds
// the folder, and a lock of ours keeps that program off the file. The file
// is made hidden, and stays.
TEST_F(HostFileSystemTest, TheFolderLockIsALockOnAFileOfOursInTheFolder) {
  const std::string folder = temp_.Folder();
  const std::wstring lockFile = WidePath(folder + std::string(FolderLockFileName));
  auto ours = fs_.LockFolder(folder, std::chrono::milliseconds(0));
  ASSERT_TRUE(ours.ok());
  const DWORD attributes = GetFileAttributesW(lockFile.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  const HANDLE other = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OVERLAPPED at{};
  EXPECT_FALSE(
      LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
  ours->reset();
  ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
  EXPECT_EQ(fs_.LockFolder(folder, std::chrono::milliseconds(0)).status(),
            Status::Failed(Step::Lock, folder));
  UnlockFileEx(other, 0, 1, 0, &at);
  CloseHandle(other);
  EXPECT_TRUE(fs_.LockFolder(folder, std::chrono::milliseconds(0)).ok());
  EXPECT_TRUE(fs_.FileExists(folder + std::string(FolderLockFileName)));
  // It is the host's own: a folder that holds nothing else lists no file,
  // so a group that marks the folder needs no journal there either.
  const Result<std::vector<std::string>> names = fs_.FileNames(folder);
  ASSERT_TRUE(names.ok());
  EXPECT_TRUE(names->empty());
}
#endif

TEST_F(HostFileSystemTest, WritesThatNeverGotToTheirJournalAreRemovedAndNothingElse) {
  temp_.Write(".tarnix-1f2e-3-4d5c.tmp", "left by a killed write");
  temp_.Write(".tarnix-9-9-9.tmp", "another");
  temp_.Write("ts0.dat", "kept");
  temp_.Write(".tarnix-notes.txt", "kept");
  temp_.Write("tarnix-1-2-3.tmp", "kept");
  stdfs::create_directory(temp_.Path() / ".tarnix-7-7-7.tmp");
  EXPECT_TRUE(FinishInterruptedWrites(fs_, temp_.Folder()).ok());
  EXPECT_EQ(Entries(temp_.Path()),
            (std::vector<std::string>{".tarnix-7-7-7.tmp", ".tarnix-notes.txt", "tarnix-1-2-3.tmp",
                                      "ts0.dat"}));
}

TEST_F(HostFileSystemTest, WriteIntoAMissingFolderFails) {
  EXPECT_FALSE(ReplaceWholeFile(fs_, At("missing/f.dat"), "x"));
  EXPECT_TRUE(Entries(temp_.Path()).empty());
}

TEST_F(HostFileSystemTest, FailedReplaceOfAFolderLeavesItAndNoTemporaryFile) {
  temp_.Write("target/inner.txt", "keep");
  EXPECT_FALSE(ReplaceWholeFile(fs_, At("target"), "bytes"));
  EXPECT_EQ(temp_.Read("target/inner.txt"), "keep");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"target"});
}

TEST_F(HostFileSystemTest, FailedWriteInAReadOnlyFolderLeavesTheOldFile) {
  SKIP_UNLESS_POSIX("read-only folders");
  const auto locked = temp_.Path() / "locked";
  const std::string file = temp_.Write("locked/f.dat", "old");
  ::chmod(locked.string().c_str(), 0555);
  if (!ReadOnlyFoldersStopUs(locked)) {
    GTEST_SKIP() << "running with rights that write into read-only folders";
  }
  EXPECT_EQ(ReplaceWholeFile(fs_, file, "new"),
            Status::Failed(Step::Write, file, SystemReason(EACCES)));
  EXPECT_EQ(fs_.MakeEmptyFile(At("locked/g.dat")),
            Status::Failed(Step::Create, At("locked/g.dat"), SystemReason(EACCES)));
  EXPECT_EQ(temp_.Read("locked/f.dat"), "old");
  EXPECT_EQ(Entries(locked), std::vector<std::string>{"f.dat"});
}

// Names are UTF-8 both ways: Ša and Игра, letters outside Latin-1 and, on
// Windows, outside most ANSI code pages.
TEST_F(HostFileSystemTest, SubfoldersSortedWithoutRegardToCase) {
  const char* kLatin =
      "\xC5\xA0"
      "a";
  const char* kCyrillic = "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0";
  for (const char* name : {"beta", "Alpha", "gamma", "Delta", kCyrillic, kLatin}) {
    stdfs::create_directory(temp_.Path() / HostPathOf(name));
  }
  temp_.Write("afile", "");
  const std::vector<std::string> expected = {"Alpha", "beta", "Delta", "gamma", kLatin, kCyrillic};
  EXPECT_EQ(ValueOf(fs_.Subfolders(temp_.Folder())), expected);
  EXPECT_EQ(ValueOf(fs_.Subfolders(HostBytes(temp_.Path()))), expected)
      << "without the final separator";
  stdfs::create_directory(temp_.Path() / HostPathOf(kLatin) / "inner");
  EXPECT_EQ(ValueOf(fs_.Subfolders(At(kLatin))), std::vector<std::string>{"inner"});
  EXPECT_EQ(fs_.Subfolders(At("none")).status().step(), Step::List);
  EXPECT_FALSE(fs_.Subfolders(At("afile")).ok());
}

TEST_F(HostFileSystemTest, SubfoldersFollowLinksToFolders) {
  SKIP_UNLESS_POSIX("links");
  for (const char* name : {"beta", "Alpha"}) stdfs::create_directory(temp_.Path() / name);
  temp_.Write("afile", "");
  stdfs::create_directory_symlink(temp_.Path() / "beta", temp_.Path() / "Link");
  stdfs::create_symlink(temp_.Path() / "afile", temp_.Path() / "FileLink");
  stdfs::create_directory_symlink(temp_.Path() / "gone", temp_.Path() / "Dangling");
  const std::vector<std::string> expected = {"Alpha", "beta", "Link"};
  EXPECT_EQ(ValueOf(fs_.Subfolders(temp_.Folder())), expected);
}

// On POSIX a name is its bytes, whatever they are.
TEST_F(HostFileSystemTest, Cp1251NamesPassUnchanged) {
  SKIP_UNLESS_POSIX("names that are not UTF-8");
  const std::string name = "\xD5\xEE\xE4.dat";  // not valid UTF-8
  ASSERT_TRUE(ReplaceWholeFile(fs_, At(name), "x"));
  EXPECT_TRUE(temp_.Exists(name));
  EXPECT_TRUE(fs_.FileExists(At(name)));
  EXPECT_EQ(ValueOf(fs_.ReadWhole(At(name))), "x");
}

// Every operation reaches a name outside any ANSI code page: Cyrillic, Greek
// and Japanese letters in one name.
TEST_F(HostFileSystemTest, NamesOutsideTheAnsiCodePageAreReached) {
  const std::string folder = "\xD0\x96\xCE\xA9\xE6\x97\xA5";  // ЖΩ日
  const std::string file = folder + "/\xE6\x9C\xAC.dat";      // 本.dat
  EXPECT_TRUE(fs_.MakeFolder(At(folder)));
  EXPECT_TRUE(fs_.FolderExists(At(folder)));
  EXPECT_TRUE(stdfs::is_directory(temp_.Path() / HostPathOf(folder)));
  ASSERT_TRUE(ReplaceWholeFile(fs_, At(file), "x"));
  EXPECT_TRUE(fs_.FileExists(At(file)));
  EXPECT_EQ(ValueOf(fs_.ReadWhole(At(file))), "x");
  EXPECT_EQ(temp_.Read(file), "x");
  EXPECT_EQ(ValueOf(fs_.Subfolders(temp_.Folder())), std::vector<std::string>{folder});
  EXPECT_TRUE(fs_.MakeEmptyFile(At(folder + "/e")));
  EXPECT_TRUE(fs_.RemoveFile(At(folder + "/e")));
  EXPECT_FALSE(temp_.Exists(folder + "/e"));
  EXPECT_TRUE(fs_.LockFolder(At(folder + "/"), std::chrono::milliseconds(100)).ok());
}

#ifdef _WIN32
// Another program that opened a file without sharing it keeps it as it is:
// it cannot be read, replaced or removed, and no temporary file is left over.
TEST_F(HostFileSystemTest, FileHeldWithoutSharingIsNeitherReadNorReplaced) {
  const std::string file = temp_.Write("held.dat", "old");
  const HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(fs_.FileExists(file));
  EXPECT_EQ(fs_.ReadWhole(file).status().step(), Step::Read);
  EXPECT_FALSE(ReplaceWholeFile(fs_, file, "new"));
  EXPECT_FALSE(fs_.RemoveFile(file));
  EXPECT_FALSE(fs_.MakeEmptyFile(file));
  CloseHandle(held);
  EXPECT_EQ(temp_.Read("held.dat"), "old");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"held.dat"});
}

// A program that holds the second file of a group open without sharing its
// deletion (as many viewers do) keeps the whole group from being replaced:
// the first file is not replaced either.
TEST_F(HostFileSystemTest, AFileHeldWithoutDeleteSharingStopsTheWholeGroup) {
  const std::string orders = temp_.Write("ts1.dat", "old orders");
  const std::string left = temp_.Write("ts0.dat", "old left");
  const HANDLE held =
      CreateFileW(WidePath(left).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const FileWrite group[] = {{orders, "new orders"}, {left, "new left"}};
  const Status failed = ReplaceFileGroup(fs_, group);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.path(), left);
  EXPECT_EQ(failed.step(), Step::KeepAside);
  EXPECT_FALSE(failed.reason().empty()) << "the system's reason";
  CloseHandle(held);
  EXPECT_EQ(temp_.Read("ts1.dat"), "old orders");
  EXPECT_EQ(temp_.Read("ts0.dat"), "old left");
  EXPECT_EQ(Entries(temp_.Path()), (std::vector<std::string>{"ts0.dat", "ts1.dat"}));
  EXPECT_TRUE(ReplaceFileGroup(fs_, group).ok()) << "once it is let go";
  EXPECT_EQ(temp_.Read("ts0.dat"), "new left");
}

// The drive root itself, with its one backslash, is a folder.
TEST_F(HostFileSystemTest, DriveRootIsAFolder) {
  const std::string root = temp_.Folder().substr(0, 3);
  ASSERT_EQ(root.substr(1), ":\\");
  EXPECT_TRUE(fs_.FolderExists(root));
  EXPECT_FALSE(fs_.FileExists(root));
  EXPECT_FALSE(fs_.Subfolders(root).value_or({}).empty());
}
#endif

}  // namespace
}  // namespace tarnix
