// SPDX-License-Identifier: MIT
// The rows of the folder list.
#include "core/game/folder_list.h"
#include "core/files/host_filesystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/memory_filesystem.h"
#include "tests/support/temp_folder.h"

namespace tarnix {
namespace {

using ::tarnix::testing::MemoryFileSystem;
using ::tarnix::testing::TempFolder;

// Builds small folder trees, in memory and on the real disk, and compares the rows that FolderRows
// returns for a current folder with the expected ones. The rows run from the root through the
// ancestors to the current folder and then to its direct subfolders, each one level deeper than
// its parent. Rows copies them into this plain struct, whose equality and printing let whole lists
// be compared and shown when a test fails. CurrentRow is checked against the same lists.
struct Row {
  std::string path, caption;
  int depth;
  bool open, current;
  friend bool operator==(const Row&, const Row&) = default;
};

// The test library finds this operator through the type's namespace and uses it to print rows in
// failure messages.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << r.path << " '" << r.caption << "' " << r.depth << (r.open ? " open" : "")
             << (r.current ? " current" : "");
}

std::vector<Row> Rows(FileSystem& fs, std::string_view current) {
  std::vector<Row> rows;
  for (const FolderRow& r : FolderRows(fs, current)) {
    rows.push_back({r.path, r.caption, r.depth, r.open, r.current});
  }
  return rows;
}

// Subfolders are sorted without regard to case: alpha comes before Beta, where byte order would
// put Beta first. The file ts0.dat gets no row.
TEST(FolderRowsTest, DriveAncestorsCurrentAndSortedSubfolders) {
  MemoryFileSystem fs("C");
  fs.PutFolder("C:\\Tool\\Orion7\\012");
  fs.PutFolder("C:\\Tool\\Orion7\\003");
  fs.PutFolder("C:\\Tool\\alpha");
  fs.PutFolder("C:\\Tool\\Beta");
  fs.PutFile("C:\\Tool\\ts0.dat", "");
  const std::vector<Row> expected = {
      {"C:\\", "C:\\", 0, true, false},
      {"C:\\Tool\\", "Tool", 1, true, true},
      {"C:\\Tool\\alpha\\", "alpha", 2, false, false},
      {"C:\\Tool\\Beta\\", "Beta", 2, false, false},
      {"C:\\Tool\\Orion7\\", "Orion7", 2, false, false},
  };
  EXPECT_EQ(Rows(fs, "C:\\Tool\\"), expected);
  EXPECT_EQ(Rows(fs, "C:\\Tool"), expected) << "with or without the final separator";
  EXPECT_EQ(CurrentRow(FolderRows(fs, "C:\\Tool")), 1);

  // For a deeper folder the siblings along the way are left out: 003 lies beside 012 and has no
  // row.
  EXPECT_EQ(Rows(fs, "C:\\Tool\\Orion7\\012\\"),
            (std::vector<Row>{
                {"C:\\", "C:\\", 0, true, false},
                {"C:\\Tool\\", "Tool", 1, true, false},
                {"C:\\Tool\\Orion7\\", "Orion7", 2, true, false},
                {"C:\\Tool\\Orion7\\012\\", "012", 3, true, true},
            }));
  const std::vector<Row> root = Rows(fs, "C:\\");
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root[0], (Row{"C:\\", "C:\\", 0, true, true}));
  EXPECT_EQ(root[1], (Row{"C:\\Tool\\", "Tool", 1, false, false}));
}

// On the real disk the first row is the host's root: "/" on POSIX, the drive
// root ("C:\\") of the folder on Windows.
TEST(FolderRowsTest, HostRootComesFirst) {
  TempFolder temp;
  std::filesystem::create_directories(temp.Path() / "game" / "001");
  HostFileSystem fs;
#ifdef _WIN32
  const std::string root = temp.Folder().substr(0, 3);
  ASSERT_EQ(root.substr(1), ":\\");
  const char separator = '\\';
#else
  const std::string root = "/";
  const char separator = '/';
#endif
  const std::vector<Row> rows = Rows(fs, temp.Folder());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows.front(), (Row{root, root, 0, true, false}));
  const int current = CurrentRow(FolderRows(fs, temp.Folder()));
  // The temporary folder has a single subfolder, so the current row is the last but one. The
  // folder 001 lies two levels down and must not appear.
  ASSERT_EQ(current, static_cast<int>(rows.size()) - 2);
  EXPECT_EQ(rows[static_cast<size_t>(current)].path, temp.Folder());
  EXPECT_EQ(rows.back(), (Row{temp.At("game/"), "game", current + 1, false, false}));
  for (size_t i = 1; i <= static_cast<size_t>(current); ++i) {
    EXPECT_EQ(rows[i].depth, static_cast<int>(i));
    // Each path is its parent's path plus its own caption and a separator. This works from the
    // first step because the root's path already ends in one.
    EXPECT_EQ(rows[i].path, rows[i - 1].path + rows[i].caption + separator);
  }
}

}  // namespace
}  // namespace tarnix
