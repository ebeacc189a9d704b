// SPDX-License-Identifier: MIT
// Whole files and groups of files replaced all or nothing, stopped by a
// failure at every step and killed at every step, on the memory file system.
#include "core/replace.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/dying_filesystem.h"
#include "tests/support/memory_filesystem.h"

namespace tarnix {
namespace {

using testing::DyingFileSystem;
using testing::Killed;
using testing::MemoryFileSystem;

using Files = std::map<std::string, std::string>;

constexpr std::string_view kFolder = "C:\\G\\001\\";

// Every file of the memory file system with its bytes.
Files FilesOf(const MemoryFileSystem& fs) {
  Files files;
  for (const Text& name : fs.AllFiles()) files[name] = *fs.GetFile(name);
  return files;
}

std::string In(std::string_view name) { return std::string(kFolder) + std::string(name); }

// How the files of a group stood before it, and whether the old lists go
// on as their backups (ts1.da~ and ts0.da~, which hold older ones where
// `olderBackups`).
struct Start {
  const char* name;
  std::optional<std::string> left;    // ts0.dat
  std::optional<std::string> orders;  // ts1.dat
  bool backups = false;
  bool olderBackups = false;
};

const Start kStarts[] = {
    {"both files there", "old left", "old orders"},
    {"only the first there", std::nullopt, "old orders"},
    {"only the second there", "old left", std::nullopt},
    {"neither there", std::nullopt, std::nullopt},
    {"both there, going on as backups", "old left", "old orders", true},
    {"both there, going on as backups over older ones", "old left", "old orders", true, true},
    {"one there, going on as a backup over an older one", "old left", std::nullopt, true, true},
};

// A fresh memory file system with the folder, an unrelated file, and the
// group's files as they stand before it.
void Prepare(MemoryFileSystem& fs, const Start& start) {
  fs.PutFolder(std::string(kFolder.substr(0, kFolder.size() - 1)));
  fs.PutFile(In("Tarnix.ini"), "[ABOUT]\r\n");
  if (start.orders) fs.PutFile(In("ts1.dat"), *start.orders);
  if (start.left) fs.PutFile(In("ts0.dat"), *start.left);
  if (start.olderBackups) {
    fs.PutFile(In("ts1.da~"), "older orders");
    fs.PutFile(In("ts0.da~"), "older left");
  }
}

// The group: the new orders first, then the new left list.
std::optional<Text> ReplacePair(FileSystem& fs, const Start& start) {
  const std::string orders = In("ts1.dat");
  const std::string left = In("ts0.dat");
  const std::string_view ordersBackup = start.backups ? "ts1.da~" : "";
  const std::string_view leftBackup = start.backups ? "ts0.da~" : "";
  const FileWrite group[] = {{orders, "new orders", ordersBackup},
                             {left, "new left", leftBackup}};
  const std::optional<FileFailure> failed = ReplaceFileGroup(fs, group);
  if (!failed) return std::nullopt;
  return failed->path;
}

Files Expected(const Start& start, const Files& before, bool replaced) {
  if (!replaced) return before;
  Files after = before;
  after[In("ts1.dat")] = "new orders";
  after[In("ts0.dat")] = "new left";
  if (start.backups) {
    // A file that had none before has no backup after.
    after.erase(In("ts1.da~"));
    after.erase(In("ts0.da~"));
    if (start.orders) after[In("ts1.da~")] = *start.orders;
    if (start.left) after[In("ts0.da~")] = *start.left;
  }
  return after;
}

TEST(ReplaceFilesTest, AFailureAtAnyStepLeavesEveryFileAsItWas) {
  for (const Start& start : kStarts) {
    SCOPED_TRACE(start.name);
    for (const bool renames : {false, true}) {
      for (int step = 0;; ++step) {
        SCOPED_TRACE((renames ? "rename " : "write ") + std::to_string(step));
        MemoryFileSystem fs;
        Prepare(fs, start);
        const Files before = FilesOf(fs);
        if (renames) {
          fs.FailRename(step);
        } else {
          fs.FailWrite(step);
        }
        const std::optional<Text> failed = ReplacePair(fs, start);
        if (fs.FailurePending()) {
          // Every step was taken: the group is done.
          EXPECT_EQ(failed, std::nullopt);
          EXPECT_EQ(FilesOf(fs), Expected(start, before, true));
          break;
        }
        ASSERT_TRUE(failed.has_value());
        EXPECT_TRUE(*failed == In("ts1.dat") || *failed == In("ts0.dat")) << *failed;
        EXPECT_EQ(FilesOf(fs), before) << "nothing changed, nothing left over";
      }
    }
  }
}

// The next command finishes or undoes what the killed one left; where a
// rename fails meanwhile, it says so, and the command after it makes the
// files whole.
TEST(ReplaceFilesTest, WhateverAKillLeavesTheNextCommandMakesWhole) {
  for (const Start& start : kStarts) {
    SCOPED_TRACE(start.name);
    for (int step = 0;; ++step) {
      SCOPED_TRACE("killed at step " + std::to_string(step));
      bool survived = false;
      // -1: the next command's renames all work; else the one that fails.
      for (int failing = -1; failing < 6; ++failing) {
        SCOPED_TRACE("the next command's rename that fails: " + std::to_string(failing));
        MemoryFileSystem fs;
        Prepare(fs, start);
        const Files before = FilesOf(fs);
        DyingFileSystem dying(fs, step);
        try {
          (void)ReplacePair(dying, start);
        } catch (const Killed&) {
        }
        survived = dying.Survived();
        fs.FailRename(failing);
        const std::optional<FileFailure> unfinished = FinishInterruptedWrites(fs, kFolder);
        const Files first = FilesOf(fs);
        const bool whole = first == Expected(start, before, false) || first == Expected(start, before, true);
        // Whole, or, where a rename failed, told so and left for later.
        EXPECT_EQ(whole, !unfinished.has_value()) << "a mix of old and new, or files left over";
        fs.FailRename(-1);
        EXPECT_FALSE(FinishInterruptedWrites(fs, kFolder).has_value());
        const Files after = FilesOf(fs);
        EXPECT_TRUE(after == Expected(start, before, false) || after == Expected(start, before, true))
            << "the second time the files are whole";
        if (whole) {
          EXPECT_EQ(after, first) << "a whole group stays as it is";
        }
      }
      if (survived) break;
    }
  }
}

TEST(ReplaceFilesTest, OnlyFilesOfOneFolderMakeAGroup) {
  MemoryFileSystem fs;
  fs.PutFolder("C:\\A");
  fs.PutFolder("C:\\B");
  const FileWrite group[] = {{"C:\\A\\ts1.dat", "x"}, {"C:\\B\\ts0.dat", "y"}};
  EXPECT_THROW((void)ReplaceFileGroup(fs, group), std::invalid_argument);
  EXPECT_TRUE(fs.AllFiles().empty());
}

// What is ours goes and nothing else: temporary names of writes that never
// got to a journal, whatever their bytes.
TEST(FinishInterruptedWritesTest, RemovesOnlyOurTemporaryFiles) {
  MemoryFileSystem fs;
  for (const char* name : {".tarnix-1f2e-3.tmp", ".tarnix-9-9.old", ".tarnix-notes.txt",
                           "tarnix-1-2.tmp", "ts0.dat", ".tarnix-.tmp"}) {
    fs.PutFile(In(name), "x");
  }
  fs.PutFolder(In(".tarnix-7-7.tmp"));
  FinishInterruptedWrites(fs, kFolder);
  EXPECT_EQ(fs.AllFiles(), (std::vector<Text>{In(".tarnix-.tmp"), In(".tarnix-notes.txt"),
                                              In("tarnix-1-2.tmp"), In("ts0.dat")}));
  EXPECT_TRUE(fs.FolderExists(In(".tarnix-7-7.tmp")));
}

// A name of ours tells how far its group got: with a new file left, the old
// one is put back; without, the group is finished. Nothing else is touched.
TEST(FinishInterruptedWritesTest, OurNamesTellWhetherToFinishOrToPutBack) {
  MemoryFileSystem fs;
  fs.PutFile("C:\\G\\other.dat", "keep");
  fs.PutFile(In("ts0.dat"), "new left");  // finished: its old file went on as the backup
  fs.PutFile(In("ts0.da~"), "old left");
  fs.PutFile(In(".tarnix-1.ts0.dat=ts0.da~.moved"), "");
  fs.PutFile(In(".tarnix-1.ts0.da~.old"), "older backup");
  fs.PutFile(In(".tarnix-2.ts1.dat.tmp"), "new orders");  // not placed: put back
  fs.PutFile(In(".tarnix-2.ts1.dat=ts1.da~.moved"), "");
  fs.PutFile(In("ts1.da~"), "old orders");
  fs.PutFile(In(".tarnix-2.ts1.da~.old"), "older orders");
  fs.PutFile(In(".tarnix-2.Tarnix.ini.none"), "");
  fs.PutFile(In("Tarnix.ini"), "made by the group");
  fs.PutFile(In(".tarnix-3.Tarnix.ini.tmp"), "never placed");
  EXPECT_FALSE(FinishInterruptedWrites(fs, kFolder).has_value());
  EXPECT_EQ(FilesOf(fs), (Files{{"C:\\G\\other.dat", "keep"},
                                {In("ts0.da~"), "old left"},
                                {In("ts0.dat"), "new left"},
                                {In("ts1.da~"), "older orders"},
                                {In("ts1.dat"), "old orders"}}));
}

TEST(ReplaceFileTest, AFailedRenameLeavesTheOldFileAndNoTemporaryFile) {
  MemoryFileSystem fs;
  fs.PutFile(In("Tarnix.ini"), "old");
  fs.FailRename(0);
  EXPECT_FALSE(ReplaceWholeFile(fs, In("Tarnix.ini"), "new"));
  EXPECT_EQ(fs.AllFiles(), std::vector<Text>{In("Tarnix.ini")});
  EXPECT_EQ(fs.GetFile(In("Tarnix.ini")), "old");
  EXPECT_TRUE(ReplaceWholeFile(fs, In("Tarnix.ini"), "new"));
  EXPECT_EQ(fs.GetFile(In("Tarnix.ini")), "new");
  EXPECT_EQ(fs.AllFiles(), std::vector<Text>{In("Tarnix.ini")});
}

}  // namespace
}  // namespace tarnix
