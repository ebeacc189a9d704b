// SPDX-License-Identifier: MIT
// Whole files and groups of files replaced all or nothing, stopped by a
// failure at every step and killed at every step, on the memory file system.
#include "core/files/replace.h"
#include "tests/support/expectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/dying_filesystem.h"
#include "tests/support/forwarding_filesystem.h"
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
  for (const std::string& name : fs.AllFiles()) files[name] = *fs.GetFile(name);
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
Status ReplacePairFailure(FileSystem& fs, const Start& start) {
  const std::string orders = In("ts1.dat");
  const std::string left = In("ts0.dat");
  const std::string_view ordersBackup = start.backups ? "ts1.da~" : "";
  const std::string_view leftBackup = start.backups ? "ts0.da~" : "";
  const FileWrite group[] = {{orders, "new orders", ordersBackup}, {left, "new left", leftBackup}};
  return ReplaceFileGroup(fs, group);
}

// The path of the file the group failed at.
std::optional<std::string> ReplacePair(FileSystem& fs, const Start& start) {
  const Status failed = ReplacePairFailure(fs, start);
  if (failed.ok()) return std::nullopt;
  return failed.path();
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
        const std::optional<std::string> failed = ReplacePair(fs, start);
        if (fs.FailurePending()) {
          // Every step was taken: the group is done.
          EXPECT_EQ(failed, std::nullopt);
          EXPECT_EQ(FilesOf(fs), Expected(start, before, true));
          break;
        }
        ASSERT_TRUE(failed.has_value());
        const bool named =
            *failed == In("ts1.dat") || *failed == In("ts0.dat") ||
            (start.backups && (*failed == In("ts1.da~") || *failed == In("ts0.da~"))) ||
            (failed->starts_with(In(".tarnix-")) && failed->ends_with(".journal"));
        EXPECT_TRUE(named) << "a file of the group, a backup or the journal: " << *failed;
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
        const Status unfinished = FinishInterruptedWrites(fs, kFolder);
        const Files first = FilesOf(fs);
        const bool whole =
            first == Expected(start, before, false) || first == Expected(start, before, true);
        // Whole, or, where a rename failed, told so and left for later.
        EXPECT_EQ(whole, unfinished.ok()) << "a mix of old and new, or files left over";
        fs.FailRename(-1);
        EXPECT_TRUE(FinishInterruptedWrites(fs, kFolder).ok());
        const Files after = FilesOf(fs);
        EXPECT_TRUE(after == Expected(start, before, false) ||
                    after == Expected(start, before, true))
            << "the second time the files are whole";
        if (whole) {
          EXPECT_EQ(after, first) << "a whole group stays as it is";
        }
      }
      if (survived) break;
    }
  }
}

// A file of the folder that cannot be moved, as one that a viewer holds
// open without delete sharing, an append-only file, or another user's in
// a sticky folder.
class HeldFileSystem final : public testing::ForwardingFileSystem {
 public:
  HeldFileSystem(FileSystem& inner, std::string held)
      : ForwardingFileSystem(inner), held_(std::move(held)) {}
  static constexpr std::string_view kHeld = "The file is held by another program";
  Status Rename(std::string_view from, std::string_view to) override {
    if (from == held_ || (to == held_ && FileExists(to))) return Held(Step::Rename, to);
    return inner().Rename(from, to);
  }
  Status KeepAside(std::string_view target, std::string_view keep) override {
    if (target == held_) return Held(Step::KeepAside, target);
    return inner().KeepAside(target, keep);
  }

 private:
  static Status Held(Step step, std::string_view path) {
    return Status::Failed(step, std::string(path), std::string(kHeld));
  }
  std::string held_;
};

// The group stops at the file that cannot be moved, a backup as much as a
// list, names it with the reason, and leaves every file as it was; where
// that name holds no file, nothing stands in the way.
TEST(ReplaceFilesTest, AFileThatCannotBeMovedIsTheOneNamed) {
  for (const Start& start : kStarts) {
    SCOPED_TRACE(start.name);
    for (const char* name : {"ts1.dat", "ts0.dat", "ts1.da~", "ts0.da~"}) {
      SCOPED_TRACE(std::string(name) + " held");
      MemoryFileSystem fs;
      Prepare(fs, start);
      const Files before = FilesOf(fs);
      HeldFileSystem held(fs, In(name));
      const Status failed = ReplacePairFailure(held, start);
      const bool inGroup = !std::string_view(name).ends_with('~') || start.backups;
      if (before.contains(In(name)) && inGroup) {
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.path(), In(name));
        EXPECT_EQ(failed.reason(), HeldFileSystem::kHeld);
        EXPECT_EQ(FilesOf(fs), before);
      } else {
        EXPECT_TRUE(failed.ok()) << Describe(failed);
        EXPECT_EQ(FilesOf(fs), Expected(start, before, true));
      }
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

// A group whose first file marks its folder, in a folder that holds no
// file: no journal; the marking file takes its name last, so a kill at any
// step leaves it only beside every other file whole, and each other file
// missing or whole; a failure at any step leaves the folder empty. In a
// folder that holds a file, the journal is written as for any group.
TEST(ReplaceFilesTest, AGroupThatMarksAnEmptyFolderNeedsNoJournal) {
  const std::string info = In("Tarnix.ini"), left = In("ts0.dat"), orders = In("ts1.dat");
  const FileWrite group[] = {{info, "marked"}, {left, "new left"}, {orders, "new orders"}};
  const Files after = {{info, "marked"}, {left, "new left"}, {orders, "new orders"}};
  const auto replace = [&](FileSystem& fs) {
    return ReplaceFileGroup(fs, group, GroupFolder::MarkedByFirstFile);
  };
  const auto journals = [](const MemoryFileSystem& fs) {
    const std::vector<std::string> writes = fs.Attempts(MemoryFileSystem::Op::Write);
    return std::count_if(writes.begin(), writes.end(),
                         [](const std::string& w) { return w.ends_with(".journal"); });
  };
  bool survived = false;
  for (int step = 0; !survived; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    MemoryFileSystem fs;
    fs.PutFolder(std::string(kFolder.substr(0, kFolder.size() - 1)));
    DyingFileSystem dying(fs, step);
    try {
      (void)replace(dying);
    } catch (const Killed&) {
    }
    survived = dying.Survived();
    EXPECT_EQ(journals(fs), 0);
    EXPECT_TRUE(FinishInterruptedWrites(fs, kFolder).ok());
    const Files now = FilesOf(fs);
    for (const auto& [name, bytes] : now) EXPECT_EQ(bytes, after.at(name)) << name;
    if (now.contains(info)) {
      EXPECT_EQ(now, after) << "marked beside a list that is missing";
    }
    if (survived) {
      EXPECT_EQ(now, after);
    }
  }
  for (const bool renames : {false, true}) {
    for (int step = 0;; ++step) {
      SCOPED_TRACE((renames ? "rename " : "write ") + std::to_string(step));
      MemoryFileSystem fs;
      fs.PutFolder(std::string(kFolder.substr(0, kFolder.size() - 1)));
      renames ? fs.FailRename(step) : fs.FailWrite(step);
      const Status failed = replace(fs);
      if (fs.FailurePending()) {
        EXPECT_TRUE(failed.ok());
        EXPECT_EQ(FilesOf(fs), after);
        break;
      }
      EXPECT_FALSE(failed.ok());
      EXPECT_EQ(FilesOf(fs), Files{}) << "the folder is empty again";
    }
  }
  MemoryFileSystem fs;
  fs.PutFile(In("notes.txt"), "the player's");
  ASSERT_TRUE(replace(fs).ok());
  EXPECT_EQ(journals(fs), 1) << "a folder that holds a file";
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
  EXPECT_TRUE(FinishInterruptedWrites(fs, kFolder).ok());
  EXPECT_EQ(fs.AllFiles(), (std::vector<std::string>{In(".tarnix-.tmp"), In(".tarnix-notes.txt"),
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
  EXPECT_TRUE(FinishInterruptedWrites(fs, kFolder).ok());
  EXPECT_EQ(FilesOf(fs), (Files{{"C:\\G\\other.dat", "keep"},
                                {In("ts0.da~"), "old left"},
                                {In("ts0.dat"), "new left"},
                                {In("ts1.da~"), "older orders"},
                                {In("ts1.dat"), "old orders"}}));
}

// Every way one file of a group can stand before it: whether it holds a
// file, and whether its old file goes on as its backup, which may hold an
// older one.
struct FileStart {
  const char* name;
  bool there;
  bool backedUp;
  bool olderBackup;
};

const FileStart kFileStarts[] = {
    {"a file", true, false, false},
    {"no file", false, false, false},
    {"a file going on as its backup", true, true, false},
    {"a file going on as its backup over an older one", true, true, true},
    {"no file, with a backup name", false, true, false},
    {"no file, whose older backup goes", false, true, true},
};

// Groups of one, two and six files: each start alone, every pair, all six.
std::vector<std::vector<FileStart>> GroupStarts() {
  std::vector<std::vector<FileStart>> groups;
  for (const FileStart& one : kFileStarts) groups.push_back({one});
  for (const FileStart& first : kFileStarts) {
    for (const FileStart& second : kFileStarts) groups.push_back({first, second});
  }
  groups.emplace_back(std::begin(kFileStarts), std::end(kFileStarts));
  return groups;
}

// The group's files "f<i>.dat" with their backups "f<i>.da~": as they stand
// before it (`before`), as it leaves them (`after`), and what it writes.
struct GroupCase {
  std::string name;
  Files before;
  Files after;
  std::vector<std::string> paths, backups, bytes;

  std::vector<FileWrite> Writes() const {
    std::vector<FileWrite> writes;
    for (size_t i = 0; i < paths.size(); ++i) writes.push_back({paths[i], bytes[i], backups[i]});
    return writes;
  }
};

GroupCase MakeGroupCase(const std::vector<FileStart>& starts) {
  GroupCase c;
  for (size_t i = 0; i < starts.size(); ++i) {
    const FileStart& start = starts[i];
    const std::string n = std::to_string(i);
    const std::string file = In("f" + n + ".dat");
    const std::string backup = In("f" + n + ".da~");
    c.name += std::string(i == 0 ? "" : "; ") + start.name;
    c.paths.push_back(file);
    c.backups.push_back(start.backedUp ? "f" + n + ".da~" : "");
    c.bytes.push_back("new " + n);
    if (start.there) c.before[file] = "old " + n;
    if (start.olderBackup) c.before[backup] = "older " + n;
  }
  c.after = c.before;
  for (size_t i = 0; i < starts.size(); ++i) {
    const std::string backup = In("f" + std::to_string(i) + ".da~");
    if (starts[i].backedUp) c.after.erase(backup);
    if (starts[i].backedUp && starts[i].there) c.after[backup] = c.before[c.paths[i]];
    c.after[c.paths[i]] = c.bytes[i];
  }
  return c;
}

MemoryFileSystem& PutFiles(MemoryFileSystem& fs, const Files& files) {
  fs.PutFolder(std::string(kFolder.substr(0, kFolder.size() - 1)));
  for (const auto& [path, bytes] : files) fs.PutFile(path, bytes);
  return fs;
}

// A group of any size killed at any step, then the next command killed at
// any step of putting it right, then the one after it: the files are all
// as they were or all as the group makes them, and nothing of ours is left.
TEST(ReplaceFilesTest, AKillAtAnyStepAndAnotherWhileRepairingLeaveAllOldOrAllNew) {
  for (const std::vector<FileStart>& starts : GroupStarts()) {
    const GroupCase c = MakeGroupCase(starts);
    SCOPED_TRACE(c.name);
    const std::vector<FileWrite> writes = c.Writes();
    bool survived = false;
    for (int step = 0; !survived; ++step) {
      SCOPED_TRACE("killed at step " + std::to_string(step));
      MemoryFileSystem killed;
      DyingFileSystem dying(PutFiles(killed, c.before), step);
      Status failed;
      try {
        failed = ReplaceFileGroup(dying, writes);
      } catch (const Killed&) {
      }
      survived = dying.Survived();
      if (survived) {
        EXPECT_TRUE(failed.ok()) << Describe(failed);
        EXPECT_EQ(FilesOf(killed), c.after) << "a group that ran through is done";
      }
      bool repaired = false;
      for (int repairStep = 0; !repaired; ++repairStep) {
        SCOPED_TRACE("the repair killed at step " + std::to_string(repairStep));
        MemoryFileSystem fs;
        DyingFileSystem dyingRepair(PutFiles(fs, FilesOf(killed)), repairStep);
        try {
          EXPECT_TRUE(FinishInterruptedWrites(dyingRepair, kFolder).ok());
        } catch (const Killed&) {
        }
        repaired = dyingRepair.Survived();
        EXPECT_TRUE(FinishInterruptedWrites(fs, kFolder).ok());
        const Files whole = FilesOf(fs);
        EXPECT_TRUE(whole == c.before || whole == c.after) << "a mix, a loss or files of ours";
      }
    }
  }
}

// The steps by which version 1.01 replaced a group, in its order and with
// its names (".tarnix-<tag>.<name>.tmp", ".old", ".none" and
// "<name>=<backup>.moved"): what it leaves when killed at a step is what a
// player's folder may hold when this version first comes to it.
void ReplaceAsVersion101Did(FileSystem& fs, std::span<const FileWrite> files) {
  const auto ours = [](std::string_view name, std::string_view kind) {
    return In(".tarnix-5f2e-1." + std::string(name) + "." + std::string(kind));
  };
  const auto nameOf = [](std::string_view path) {
    return std::string(path.substr(kFolder.size()));
  };
  for (const FileWrite& file : files) {
    ASSERT_TRUE(fs.WriteReplacement(ours(nameOf(file.path), "tmp"), file.bytes, file.path));
  }
  if (files.size() == 1 && files[0].keepOldAs.empty()) {
    ASSERT_TRUE(fs.Rename(ours(nameOf(files[0].path), "tmp"), files[0].path));
    return;
  }
  std::vector<std::string> marks;  // what goes once the group is done
  for (const FileWrite& file : files) {
    const std::string name = nameOf(file.path);
    const std::string backup = file.keepOldAs.empty() ? "" : In(file.keepOldAs);
    if (!backup.empty() && fs.FileExists(backup)) {
      marks.push_back(ours(file.keepOldAs, "old"));
      ASSERT_TRUE(fs.KeepAside(backup, marks.back()));
    }
    if (!fs.FileExists(file.path)) {
      marks.push_back(ours(name, "none"));
      ASSERT_TRUE(fs.MakeEmptyFile(marks.back()));
    } else if (backup.empty()) {
      marks.push_back(ours(name, "old"));
      ASSERT_TRUE(fs.KeepAside(file.path, marks.back()));
    } else {
      marks.push_back(ours(name + "=" + std::string(file.keepOldAs), "moved"));
      ASSERT_TRUE(fs.MakeEmptyFile(marks.back()).ok() && fs.KeepAside(file.path, backup).ok());
    }
  }
  for (const FileWrite& file : files) {
    ASSERT_TRUE(fs.Rename(ours(nameOf(file.path), "tmp"), file.path));
  }
  for (const std::string& mark : marks) ASSERT_TRUE(fs.RemoveFile(mark));
}

// Whatever a group of version 1.01 left when it was killed, the first
// command of this version there (itself killed at any step, and then the
// next) makes whole: all as it was or all as the group makes it.
TEST(FinishInterruptedWritesTest, WhatVersion101LeftIsFinishedOrPutBack) {
  for (const std::vector<FileStart>& starts : GroupStarts()) {
    const GroupCase c = MakeGroupCase(starts);
    SCOPED_TRACE(c.name);
    const std::vector<FileWrite> writes = c.Writes();
    bool survived = false;
    for (int step = 0; !survived; ++step) {
      SCOPED_TRACE("killed at step " + std::to_string(step));
      MemoryFileSystem killed;
      DyingFileSystem dying(PutFiles(killed, c.before), step);
      try {
        ReplaceAsVersion101Did(dying, writes);
      } catch (const Killed&) {
      }
      survived = dying.Survived();
      bool repaired = false;
      for (int repairStep = 0; !repaired; ++repairStep) {
        SCOPED_TRACE("the repair killed at step " + std::to_string(repairStep));
        MemoryFileSystem fs;
        DyingFileSystem dyingRepair(PutFiles(fs, FilesOf(killed)), repairStep);
        try {
          EXPECT_TRUE(FinishInterruptedWrites(dyingRepair, kFolder).ok());
        } catch (const Killed&) {
        }
        repaired = dyingRepair.Survived();
        EXPECT_TRUE(FinishInterruptedWrites(fs, kFolder).ok());
        const Files whole = FilesOf(fs);
        EXPECT_TRUE(whole == c.before || whole == c.after) << "a mix, a loss or files of ours";
      }
    }
  }
}

// The names of ours that a group killed just before its first file moved
// leaves: its new files and its journal.
Files KilledBeforeTheFirstMove(const Start& start) {
  // A file system that dies at the first rename or file kept aside.
  struct DiesAtTheFirstMove final : testing::ForwardingFileSystem {
    using ForwardingFileSystem::ForwardingFileSystem;
    Status Rename(std::string_view, std::string_view) override { throw Killed{}; }
    Status KeepAside(std::string_view, std::string_view) override { throw Killed{}; }
  };
  MemoryFileSystem fs;
  Prepare(fs, start);
  DiesAtTheFirstMove dying(fs);
  EXPECT_THROW((void)ReplacePair(dying, start), Killed);
  return FilesOf(fs);
}

// A journal cut short at any byte, as by a kill while it was written, tells
// of a group that moved no file: its names go and every file stays.
TEST(FinishInterruptedWritesTest, AJournalCutShortLeavesEveryFileAsItWas) {
  const Start& start = kStarts[5];  // both there, going on as backups over older ones
  MemoryFileSystem fresh;
  Prepare(fresh, start);
  const Files before = FilesOf(fresh);
  const Files left = KilledBeforeTheFirstMove(start);
  const auto journal = std::find_if(
      left.begin(), left.end(), [](const auto& file) { return file.first.ends_with(".journal"); });
  ASSERT_NE(journal, left.end());
  EXPECT_EQ(left.size(), before.size() + 3) << "two new files and the journal";
  for (size_t cut = 0; cut <= journal->second.size(); ++cut) {
    SCOPED_TRACE("the journal's first " + std::to_string(cut) + " bytes");
    Files files = left;
    files[journal->first].resize(cut);
    MemoryFileSystem fs;
    EXPECT_TRUE(FinishInterruptedWrites(PutFiles(fs, files), kFolder).ok());
    EXPECT_EQ(FilesOf(fs), before);
  }
}

// A journal that cannot be read may tell of any name of ours: nothing is
// touched and the journal is named, until it can be read.
TEST(FinishInterruptedWritesTest, AnUnreadableJournalIsToldAndEverythingStays) {
  const Start& start = kStarts[4];  // both there, going on as backups
  Files before;
  Files mixed;
  // Killed once the first old file went on as its backup.
  for (int step = 0; mixed.empty(); ++step) {
    MemoryFileSystem killed;
    Prepare(killed, start);
    before = FilesOf(killed);
    DyingFileSystem dying(killed, step);
    ASSERT_THROW((void)ReplacePair(dying, start), Killed);
    if (!killed.FileExists(In("ts1.dat"))) mixed = FilesOf(killed);
  }
  MemoryFileSystem fs;
  PutFiles(fs, mixed);
  const auto journal = std::find_if(mixed.begin(), mixed.end(), [](const auto& file) {
    return file.first.ends_with(".journal");
  });
  ASSERT_NE(journal, mixed.end());
  fs.SetUnreadable(journal->first, true);

  EXPECT_EQ(FinishInterruptedWrites(fs, kFolder),
            Status::Failed(Step::Read, journal->first, std::string(MemoryFileSystem::kUnreadable)));
  EXPECT_EQ(FilesOf(fs), mixed);

  fs.SetUnreadable(journal->first, false);
  EXPECT_TRUE(FinishInterruptedWrites(fs, kFolder).ok());
  EXPECT_EQ(FilesOf(fs), before);
}

// A group is one file or backup a name, each of its folder: anything else is
// refused before a file is written.
TEST(ReplaceFilesTest, NamesThatAreNotEachOneFileOfTheFolderAreRefused) {
  const struct {
    const char* name;
    std::vector<FileWrite> group;
  } cases[] = {
      {"a file twice", {{"C:\\G\\001\\ts1.dat", "x"}, {"C:\\G\\001\\ts1.dat", "y"}}},
      {"a backup that is a file of the group",
       {{"C:\\G\\001\\ts1.dat", "x", "ts0.dat"}, {"C:\\G\\001\\ts0.dat", "y"}}},
      {"one backup for two files",
       {{"C:\\G\\001\\ts1.dat", "x", "b"}, {"C:\\G\\001\\ts0.dat", "y", "b"}}},
      {"a backup in a folder below", {{"C:\\G\\001\\ts1.dat", "x", "sub\\ts1.da~"}}},
      {"a backup named by its path", {{"C:\\G\\001\\ts1.dat", "x", "C:\\G\\001\\ts1.da~"}}},
      {"a name with a line end", {{"C:\\G\\001\\ts1\n.dat", "x"}, {"C:\\G\\001\\ts0.dat", "y"}}},
      {"a name with a slash", {{"C:\\G\\001\\ts1/x.dat", "x"}, {"C:\\G\\001\\ts0.dat", "y"}}},
      {"a file of no name", {{kFolder, "x"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    fs.PutFolder("C:\\G\\001");
    EXPECT_THROW((void)ReplaceFileGroup(fs, c.group), std::invalid_argument);
    EXPECT_TRUE(fs.AllFiles().empty());
  }
}

TEST(ReplaceFileTest, AFailedRenameLeavesTheOldFileAndNoTemporaryFile) {
  MemoryFileSystem fs;
  fs.PutFile(In("Tarnix.ini"), "old");
  fs.FailRename(0);
  EXPECT_FALSE(ReplaceWholeFile(fs, In("Tarnix.ini"), "new"));
  EXPECT_EQ(fs.AllFiles(), std::vector<std::string>{In("Tarnix.ini")});
  EXPECT_EQ(fs.GetFile(In("Tarnix.ini")), "old");
  EXPECT_TRUE(ReplaceWholeFile(fs, In("Tarnix.ini"), "new"));
  EXPECT_EQ(fs.GetFile(In("Tarnix.ini")), "new");
  EXPECT_EQ(fs.AllFiles(), std::vector<std::string>{In("Tarnix.ini")});
}

}  // namespace
}  // namespace tarnix
