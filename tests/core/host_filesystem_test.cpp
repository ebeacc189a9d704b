#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "filesystem.h"
#include "temp_folder.h"

namespace tarnix {
namespace {

using testing::TempFolder;
namespace stdfs = std::filesystem;

class HostFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (HostPathStyle() != PathStyle::Posix) GTEST_SKIP() << "POSIX paths only";
  }
  std::string At(const std::string& relative) const { return temp_.Folder() + relative; }
  std::vector<std::string> Entries(const stdfs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether this process can create files in a folder made read-only.
  static bool ReadOnlyFoldersStopUs(const stdfs::path& folder) {
    return ::access(folder.c_str(), W_OK) != 0;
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
  EXPECT_EQ(fs_.Style(), PathStyle::Posix);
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
  const auto locked = temp_.Path() / "locked";
  const std::string file = temp_.Write("locked/f.dat", "old");
  ::chmod(locked.c_str(), 0555);
  if (!ReadOnlyFoldersStopUs(locked)) {
    GTEST_SKIP() << "running with rights that write into read-only folders";
  }
  EXPECT_FALSE(fs_.WriteWhole(file, "new"));
  EXPECT_FALSE(fs_.MakeEmptyFile(temp_.Folder() + "locked/g.dat"));
  EXPECT_EQ(temp_.Read("locked/f.dat"), "old");
  EXPECT_EQ(Entries(locked), std::vector<std::string>{"f.dat"});
}

TEST_F(HostFileSystemTest, SubfoldersSortedWithoutRegardToCase) {
  for (const char* name : {"beta", "Alpha", "gamma", "Delta", "\xC8\xE3\xF0\xE0"}) {
    stdfs::create_directory(temp_.Path() / name);
  }
  temp_.Write("afile", "");
  stdfs::create_directory_symlink(temp_.Path() / "beta", temp_.Path() / "Link");
  const std::vector<Text> expected = {"Alpha", "beta", "Delta",
                                      "gamma", "Link", "\xC8\xE3\xF0\xE0"};
  EXPECT_EQ(fs_.Subfolders(temp_.Folder()), expected);
  EXPECT_TRUE(fs_.Subfolders(At("none")).empty());
  EXPECT_TRUE(fs_.Subfolders(At("afile")).empty());
}

TEST_F(HostFileSystemTest, Cp1251NamesPassUnchanged) {
  const std::string name = "\xD5\xEE\xE4.dat";  // not valid UTF-8
  ASSERT_TRUE(fs_.WriteWhole(At(name), "x"));
  EXPECT_TRUE(stdfs::exists(temp_.Path() / name));
  EXPECT_TRUE(fs_.FileExists(At(name)));
  EXPECT_EQ(fs_.ReadWhole(At(name)), "x");
}

}  // namespace
}  // namespace tarnix
