#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/host_filesystem.h"
#include "tests/support/temp_folder.h"

#include "core/windows_lean.h"

namespace tarnix {
namespace {

using testing::HostBytes;
using testing::HostPathOf;
using testing::TempFolder;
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
  EXPECT_EQ(fs_.ReadWhole(At("bin")), bytes);
  temp_.Write("empty", "");
  EXPECT_EQ(fs_.ReadWhole(At("empty")), "");
  EXPECT_EQ(fs_.ReadWhole(At("none")), std::nullopt);
  stdfs::create_directory(temp_.Path() / "dir");
  EXPECT_EQ(fs_.ReadWhole(At("dir")), std::nullopt);
}

TEST_F(HostFileSystemTest, UnreadableFileReadsAsNothing) {
  SKIP_UNLESS_POSIX("permission bits");
  const std::string file = temp_.Write("secret", "x");
  ::chmod(file.c_str(), 0);
  if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that read anything";
  EXPECT_EQ(fs_.ReadWhole(file), std::nullopt);
}

TEST_F(HostFileSystemTest, WriteWholeCreatesAndReplacesLeavingNoTemporaryFile) {
  EXPECT_TRUE(fs_.WriteWhole(At("f.dat"), std::string("one\0", 4)));
  EXPECT_EQ(temp_.Read("f.dat"), std::string("one\0", 4));
  EXPECT_TRUE(fs_.WriteWhole(At("f.dat"), "2"));
  EXPECT_EQ(temp_.Read("f.dat"), "2");
  EXPECT_TRUE(fs_.WriteWhole(At("f.dat"), ""));
  EXPECT_EQ(temp_.Read("f.dat"), "");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"f.dat"});
}

TEST_F(HostFileSystemTest, ReplacedFileKeepsItsPermissions) {
  SKIP_UNLESS_POSIX("permission bits");
  const std::string file = temp_.Write("f.dat", "old");
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(fs_.WriteWhole(file, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(HostFileSystemTest, WriteIntoAMissingFolderFails) {
  EXPECT_FALSE(fs_.WriteWhole(At("missing/f.dat"), "x"));
  EXPECT_TRUE(Entries(temp_.Path()).empty());
}

TEST_F(HostFileSystemTest, FailedReplaceOfAFolderLeavesItAndNoTemporaryFile) {
  temp_.Write("target/inner.txt", "keep");
  EXPECT_FALSE(fs_.WriteWhole(At("target"), "bytes"));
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
  EXPECT_FALSE(fs_.WriteWhole(file, "new"));
  EXPECT_FALSE(fs_.MakeEmptyFile(At("locked/g.dat")));
  EXPECT_EQ(temp_.Read("locked/f.dat"), "old");
  EXPECT_EQ(Entries(locked), std::vector<std::string>{"f.dat"});
}

// Code page bytes both ways: "\x8A" is a letter in 1251 and in 1252 that
// Latin-1 does not have, "\xC8\xE3\xF0\xE0" letters of both ranges.
TEST_F(HostFileSystemTest, SubfoldersSortedWithoutRegardToCase) {
  for (const char* name : {"beta", "Alpha", "gamma", "Delta", "\xC8\xE3\xF0\xE0", "\x8A\xE0"}) {
    stdfs::create_directory(temp_.Path() / HostPathOf(name));
  }
  temp_.Write("afile", "");
  const std::vector<Text> expected = {"Alpha", "beta",     "Delta",
                                      "gamma", "\x8A\xE0", "\xC8\xE3\xF0\xE0"};
  EXPECT_EQ(fs_.Subfolders(temp_.Folder()), expected);
  EXPECT_EQ(fs_.Subfolders(HostBytes(temp_.Path())), expected) << "without the final separator";
  stdfs::create_directory(temp_.Path() / HostPathOf("\x8A\xE0") / "inner");
  EXPECT_EQ(fs_.Subfolders(At("\x8A\xE0")), std::vector<Text>{"inner"});
  EXPECT_TRUE(fs_.Subfolders(At("none")).empty());
  EXPECT_TRUE(fs_.Subfolders(At("afile")).empty());
}

TEST_F(HostFileSystemTest, SubfoldersFollowLinksToFolders) {
  SKIP_UNLESS_POSIX("links");
  for (const char* name : {"beta", "Alpha"}) stdfs::create_directory(temp_.Path() / name);
  temp_.Write("afile", "");
  stdfs::create_directory_symlink(temp_.Path() / "beta", temp_.Path() / "Link");
  stdfs::create_symlink(temp_.Path() / "afile", temp_.Path() / "FileLink");
  stdfs::create_directory_symlink(temp_.Path() / "gone", temp_.Path() / "Dangling");
  const std::vector<Text> expected = {"Alpha", "beta", "Link"};
  EXPECT_EQ(fs_.Subfolders(temp_.Folder()), expected);
}

TEST_F(HostFileSystemTest, Cp1251NamesPassUnchanged) {
  const std::string name = "\xD5\xEE\xE4.dat";  // not valid UTF-8
  ASSERT_TRUE(fs_.WriteWhole(At(name), "x"));
  EXPECT_TRUE(temp_.Exists(name));
  EXPECT_TRUE(fs_.FileExists(At(name)));
  EXPECT_EQ(fs_.ReadWhole(At(name)), "x");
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
  EXPECT_EQ(fs_.ReadWhole(file), std::nullopt);
  EXPECT_FALSE(fs_.WriteWhole(file, "new"));
  EXPECT_FALSE(fs_.RemoveFile(file));
  EXPECT_FALSE(fs_.MakeEmptyFile(file));
  CloseHandle(held);
  EXPECT_EQ(temp_.Read("held.dat"), "old");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"held.dat"});
}

// The drive root itself, with its one backslash, is a folder.
TEST_F(HostFileSystemTest, DriveRootIsAFolder) {
  const std::string root = temp_.Folder().substr(0, 3);
  ASSERT_EQ(root.substr(1), ":\\");
  EXPECT_TRUE(fs_.FolderExists(root));
  EXPECT_FALSE(fs_.FileExists(root));
  EXPECT_FALSE(fs_.Subfolders(root).empty());
}
#endif

}  // namespace
}  // namespace tarnix
