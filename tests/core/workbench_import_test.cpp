// SPDX-License-Identifier: MIT
// The import: reports, plain lists, the game/turn folder and its info file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/encoding.h"
#include "core/base/platform_error.h"
#include "core/formats/ini.h"
#include "core/game/workbench.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/forwarding_filesystem.h"
#include "tests/support/memory_filesystem.h"
#include "tests/support/messages_1251.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

TEST_F(WorkbenchTest, ImportOfAReportMakesTheGameTurnFolder) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);

  ASSERT_EQ(desk.chooser.asked.size(), 1u);
  EXPECT_EQ(desk.chooser.asked[0].filter, stored::OpenDialogFilter);
  EXPECT_EQ(desk.chooser.asked[0].defaultExtension, "TXT");
  EXPECT_EQ(desk.chooser.asked[0].initialFolder, Prog());

  const std::string game = temp.At("Orion7/012/");
  EXPECT_EQ(wb.WorkingFolder(), game);
  EXPECT_EQ(wb.FolderListCurrent(), game);
  EXPECT_EQ(wb.DialogSettings().initialFolder, FixturePath("")) << "the report's folder";
  EXPECT_EQ(wb.InfoLine(), "Game: Orion7  Turn=012  [" + kNow + "]");
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Scout;Cruiser;Dreadnought"));
  EXPECT_TRUE(wb.OrdersList().Empty());
  EXPECT_GE(desk.events.calls, 4) << "messages are processed while the header is read";
  EXPECT_TRUE(desk.notifier.events.empty());

  EXPECT_EQ(temp.Read("Orion7/012/ts0.dat"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_TRUE(temp.Exists("Orion7/012/ts1.dat"));
  EXPECT_EQ(temp.Read("Orion7/012/ts1.dat"), "");
  EXPECT_FALSE(temp.Exists("ts0.dat")) << "nothing is written in the program folder";

  const Text about =
      "Korvaxis. \xcf\xe5\xf0\xe5\xe8\xec\xe5\xed\xee\xe2\xe0\xed\xe8\xe5 \xf2\xe8\xef\xee\xe2 "
      "\xea\xee\xf0\xe0\xe1\xeb\xe5\xe9 \xf1\xeb\xf3\xf7\xe0\xe9\xed\xfb\xec "
      "\xee\xe1\xf0\xe0\xe7\xee\xec (\xe2\xee\xe5\xed\xed\xe0\xff "
      "\xf5\xe8\xf2\xf0\xee\xf1\xf2\xfc)";
  const std::vector<IniEntry> expected = {
      {"ABOUT", "About", about},
      {"ABOUT", "EXE", "Tarnix.exe"},
      {"ABOUT", "Version", "1.01  [06.09.2003]"},
      {"ABOUT", "OS", "Win-95/98/2000"},
      {"ABOUT", "http", "-"},
      {"ABOUT", "mailto", "-"},
      {"ABOUT", "ItsMe", "YesOfCouse"},
      {"ABOUT", "(c)", "(c) Tarnix developers"},
      {"ABOUT", "Author", "Tarnix developers"},
      {"GAME", "Name", "Orion7"},
      {"GAME", "Turn", "012"},
      {"WORK", "DateTime", kNow},
  };
  EXPECT_EQ(IniEntries(temp.Read("Orion7/012/Tarnix.ini")), expected);
}

TEST(WorkbenchImportTest, WindowsDriveGivesBackslashFolders) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  fs.PutFile("C:\\Reports\\turn5.rep", MakeReport("Orion7", 5, {"Scout 1 2", "Cruiser 3 4"}));
  Desk desk(fs);
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(desk.wb.ImportFile("C:\\Reports\\turn5.rep"), CommandResult::Done);
  EXPECT_EQ(desk.wb.WorkingFolder(), "C:\\Tool\\Orion7\\005\\");
  EXPECT_EQ(fs.GetFile("C:\\Tool\\Orion7\\005\\ts0.dat"), "Scout\r\nCruiser\r\n");
  EXPECT_EQ(fs.GetFile("C:\\Tool\\Orion7\\005\\ts1.dat"), "");
  EXPECT_EQ(ReadIniText(fs, "C:\\Tool\\Orion7\\005\\Tarnix.ini", "GAME", "Turn", ""), "005");
  EXPECT_EQ(ReadIniText(fs, "C:\\Tool\\Orion7\\005\\Tarnix.ini", "ABOUT", "ItsMe", ""),
            "YesOfCouse");
  const std::vector<std::string> writes = fs.Attempts(MemoryFileSystem::Op::Write);
  EXPECT_EQ(std::count(writes.begin(), writes.end(), "C:\\Tool\\Orion7\\005\\Tarnix.ini"), 1)
      << "the info file is written in one go";
}

// The turn is padded with zeros to three digits but not cut: 7 gives 007, 0 gives 000 and 1234
// stays 1234. In d.x.rep the last extension decides that it is a report.
TEST_F(WorkbenchTest, GameTurnFolderFollowsTheTurnAndTheExtensionInAnyCase) {
  struct Case {
    const char* file;
    int turn;
    const char* folder;
  } cases[] = {
      {"a.rep", 7, "Orion7/007/"},
      {"b.Rep", 0, "Orion7/000/"},
      {"c.REP", 123, "Orion7/123/"},
      {"d.x.rep", 1234, "Orion7/1234/"},
  };
  // One Workbench takes all four reports in a row, so each import also has to leave the folder of
  // the one before it.
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path =
        temp.Write(std::string("in/") + c.file, MakeReport("Orion7", c.turn, {"Hawk"}));
    EXPECT_EQ(wb.ImportFile(path), CommandResult::Done);
    EXPECT_EQ(wb.WorkingFolder(), temp.At(c.folder));
    EXPECT_EQ(temp.Read(std::string(c.folder) + "ts0.dat"), "Hawk\r\n");
  }
}

TEST_F(WorkbenchTest, GameNamesThatCannotBeOneFolderAreNotAReport) {
  struct Case {
    Text game;
    bool accepted;
  } cases[] = {
      {"Or\\ion", false},
      {"Or/ion", false},
      {"Or:ion", false},
      {".", false},
      {"...", false},
      {"Or\x01ion", false},
      {"Or\x1fion", false},
      {"..x", true},
      {"Orion.7", true},
      {"\xce\xf0\xe8\xee\xed", true},
      // The program folder's own files, in any case, and this executable.
      {"ts0.dat", false},
      {"TS1.DAT", false},
      {"ts0.da~", false},
      {"Ts1.Da~", false},
      {"tarnix.ini", false},
      {"~!789.~~~", false},
      {"TARNIX.EXE", false},
      {"Tarnix", true},
      // The names of ours that replace files, a group's journal among them,
      // and the Windows folder lock's file.
      {".tarnix-5f2e-1.journal", false},
      {".TARNIX-x", false},
      {".tarnix-lock", false},
      {".tarnix", true},
      // Windows device names, alone or with an extension, in any case.
      {"CON", false},
      {"nul.txt", false},
      {"Com1", false},
      {"lpt9.x.y", false},
      {"CONIN$", false},
      {"conout$.rep", false},
      {"PRN", false},
      {"aux", false},
      {"COM0", true},
      {"LPT10", true},
      {"CONSOLE", true},
      {"NUL_", true},
      // What Windows refuses or drops in a name.
      {"a<b", false},
      {"a>b", false},
      {"a\"b", false},
      {"a|b", false},
      {"a?b", false},
      {"a*b", false},
      {"Orion.", false},
      {Text(256, 'g'), false},
#ifndef _WIN32
      // Windows paths through the ANSI calls end at 260 characters.
      {Text(255, 'g'), true},
#endif
  };
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game.substr(0, 20));
    desk.notifier.events.clear();
    const auto path =
        temp.Write("in/game.rep", MakeReport(Bytes(c.game), 3, {"Hawk 1 0", "Eagle 2 1"}));
    const CommandResult result = wb.ImportFile(path);
    EXPECT_EQ(LinesOf(wb.LeftList()), Split("Hawk;Eagle")) << "the table is read either way";
    if (c.accepted) {
      EXPECT_EQ(result, CommandResult::Done);
      EXPECT_EQ(wb.WorkingFolder(), temp.At(Cp1251ToUtf8(c.game) + "/003/"));
      EXPECT_TRUE(desk.notifier.events.empty());
    } else {
      EXPECT_EQ(result, CommandResult::Refused);
      EXPECT_EQ(desk.notifier.events, std::vector<Text>{Text(stored::MsgNotAReport)});
      EXPECT_EQ(wb.WorkingFolder(), Prog());
      EXPECT_EQ(wb.InfoLine(), "");
      EXPECT_EQ(temp.Read("ts0.dat"), "Hawk\r\nEagle\r\n");
      EXPECT_EQ(temp.Read("ts1.dat"), "");
    }
  }
  // Only the accepted names made folders (besides the input folder).
  std::set<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
    if (entry.is_directory()) folders.insert(HostBytes(entry.path().filename()));
  }
  std::set<std::string> accepted;
  for (const Case& c : cases) {
    if (c.accepted) accepted.insert(Cp1251ToUtf8(c.game));
  }
  accepted.insert("in");
  EXPECT_EQ(folders, accepted);
}

// The game name is code page 1251 text: as a folder name it is UTF-8, like
// every path, while the info file and the info line keep its 1251 bytes; the
// folder is found again by its name, for the folder list and the next turn.
TEST_F(WorkbenchTest, ACyrillicGameNameIsAUtf8FolderNameAndStays1251Elsewhere) {
  const Text orion = "\xce\xf0\xe8\xee\xed";  // Орион
  const std::string folderName = "\xd0\x9e\xd1\x80\xd0\xb8\xd0\xbe\xd0\xbd";
  ASSERT_TRUE(Start());
  EXPECT_EQ(wb.ImportFile(temp.Write("in/t3.rep", MakeReport(Bytes(orion), 3, {"Hawk 1 0"}))),
            CommandResult::Done);

  EXPECT_EQ(wb.WorkingFolder(), temp.At(folderName + "/003/"));
  EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / HostPathOf(folderName) / "003"));
  EXPECT_EQ(wb.InfoLine(), "Game: " + orion + "  Turn=003  [" + kNow + "]");
  const std::vector<IniEntry> ini = IniEntries(temp.Read(folderName + "/003/Tarnix.ini"));
  EXPECT_NE(std::find(ini.begin(), ini.end(), IniEntry{"GAME", "Name", orion}), ini.end());
  std::vector<std::string> captions;
  for (const FolderRow& row : wb.FolderListRows()) captions.push_back(row.caption);
  ASSERT_GE(captions.size(), 2u);
  EXPECT_EQ(captions[captions.size() - 2], folderName);
  EXPECT_EQ(captions.back(), "003");

  // Renamed, then read again on the next turn: the earlier folder is found.
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  EXPECT_EQ(wb.ImportFile(temp.Write("in/t4.rep", MakeReport(Bytes(orion), 4, {"Hawk 1 0"}))),
            CommandResult::Done);
  ASSERT_TRUE(wb.LastCarryOver().has_value());
  EXPECT_EQ(wb.LastCarryOver()->folder, temp.At(folderName + "/003/"));

  // Opened from the folder list like any other game folder.
  wb.EnterFolder(temp.At(folderName + "/003/"));
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Done);
  EXPECT_EQ(wb.InfoLine().substr(0, 21), "Game: " + orion + "  Turn=003");
}

TEST_F(WorkbenchTest, ReportWithoutAHeaderStillGivesItsTableInTheProgramFolder) {
  ASSERT_TRUE(Start());
  // The folder list is moved away from the program folder first. Otherwise the check that the
  // import leaves it alone would pass even if the import reset it.
  wb.EnterFolder(temp.At("elsewhere"));
  EXPECT_EQ(Choose(FixturePath("not_a_report.rep")), CommandResult::Refused);
  EXPECT_EQ(desk.notifier.events, std::vector<Text>{Text(stored::MsgNotAReport)});
  // The table is stored in the program folder, not in the folder that the list points to.
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(wb.FolderListCurrent(), temp.At("elsewhere/")) << "the folder list is not moved";
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Hawk;Eagle"));
  EXPECT_EQ(temp.Read("ts0.dat"), "Hawk\r\nEagle\r\n");
  EXPECT_EQ(temp.Read("ts1.dat"), "");
  // Without an accepted header there is no game and turn to record, so no info file appears beside
  // the lists.
  EXPECT_FALSE(temp.Exists("Tarnix.ini"));
}

// An empty report is not the same as one with a bad header: it ends with Done and no message, and
// the old list in the program folder is replaced by an empty one.
TEST_F(WorkbenchTest, EmptyReportSavesEmptyListsWithoutAMessage) {
  const auto path = temp.Write("in/empty.rep", "");
  temp.Write("ts0.dat", "Old\r\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(wb.ImportFile(path), CommandResult::Done);
  EXPECT_TRUE(desk.notifier.events.empty());
  // Messages are processed during the header reading, and an empty file has no header lines to
  // read.
  EXPECT_EQ(desk.events.calls, 0);
  EXPECT_TRUE(wb.LeftList().Empty());
  EXPECT_TRUE(temp.Exists("ts0.dat"));
  EXPECT_EQ(temp.Read("ts0.dat"), "");
  EXPECT_EQ(temp.Read("ts1.dat"), "");
}

TEST_F(WorkbenchTest, PlainTextFilesGiveTheFirstWordOfEveryLine) {
  // A report saved with another extension is a plain text file too.
  const auto reportAsText = temp.Write("in/report.txt", FixtureBytes("orion7_turn12.rep"));
  ASSERT_TRUE(Start());

  EXPECT_EQ(Choose(FixturePath("types.txt")), CommandResult::Done);
  // A line without a word stays in the list as an empty line, so the six lines of the list keep
  // their positions.
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Scout;;Cruiser;Frigate;;Drone"));
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(temp.Read("ts0.dat"), "Scout\r\n\r\nCruiser\r\nFrigate\r\n\r\nDrone")
      << "the last line had no line end and is written back without one";
  EXPECT_EQ(temp.Read("ts1.dat"), "");

  EXPECT_EQ(wb.ImportFile(reportAsText), CommandResult::Done);
  const LineList report = LineList::FromBytes(FixtureBytes("orion7_turn12.rep"));
  // Each line of the report gives one line of the list, headings and blank lines included. ASSERT
  // guards the fixed line numbers used below.
  ASSERT_EQ(wb.LeftList().Count(), report.Count());
  EXPECT_EQ(wb.LeftList().Get(1), "Zorgans");
  EXPECT_EQ(wb.LeftList().Get(2), "KORVAXIS");
  EXPECT_EQ(wb.LeftList().Get(14), "Cruiser");
  // The extension alone chose the plain reading: the same bytes as .rep would have been read as a
  // report, with a header and a game folder.
  EXPECT_EQ(desk.events.calls, 0) << "no header is read";
  EXPECT_TRUE(desk.notifier.events.empty());
  EXPECT_FALSE(temp.Exists("Tarnix.ini"));
  EXPECT_FALSE(temp.Exists("Orion7"));
}

TEST_F(WorkbenchTest, CancelledDialogChangesNothing) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  const auto files = Snapshot();
  const LineList left = wb.LeftList(), orders = wb.OrdersList();
  const Text info = wb.InfoLine();
  const std::string working = wb.WorkingFolder();

  EXPECT_EQ(wb.Import(), CommandResult::Nothing);  // no answer queued: cancelled
  EXPECT_EQ(desk.chooser.asked.size(), 2u);
  EXPECT_EQ(wb.LeftList(), left);
  EXPECT_EQ(wb.OrdersList(), orders);
  EXPECT_EQ(wb.InfoLine(), info);
  EXPECT_EQ(wb.WorkingFolder(), working);
  EXPECT_EQ(Snapshot(), files);
}

TEST_F(WorkbenchTest, ReimportReusesTheFolderAndKeepsTheOrdersItReplacesAsBackups) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  WriteIniText(fs, temp.At("Orion7/012/Tarnix.ini"), "USER", "Note", "mine");
  const std::string generatedLeft = temp.Read("Orion7/012/ts0.dat");
  const std::string generatedOrders = temp.Read("Orion7/012/ts1.dat");

  desk.clock.now = kLater;
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_EQ(temp.Read("Orion7/012/ts0.dat"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_EQ(temp.Read("Orion7/012/ts1.dat"), "");
  // The pairs of the last run, perhaps sent to the game already, stay in a file.
  EXPECT_EQ(temp.Read("Orion7/012/ts0.da~"), generatedLeft);
  EXPECT_EQ(temp.Read("Orion7/012/ts1.da~"), generatedOrders);
  const std::string ini = temp.At("Orion7/012/Tarnix.ini");
  EXPECT_EQ(ReadIniText(fs, ini, "WORK", "DateTime", ""), kLater);
  EXPECT_EQ(ReadIniText(fs, ini, "USER", "Note", ""), "mine");
  EXPECT_EQ(wb.InfoLine(), "Game: Orion7  Turn=012  [" + kLater + "]");

  // With no orders in ts1.dat, importing again leaves the backups alone.
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  EXPECT_EQ(temp.Read("Orion7/012/ts0.da~"), generatedLeft);
  EXPECT_EQ(temp.Read("Orion7/012/ts1.da~"), generatedOrders);
}

TEST_F(WorkbenchTest, FileThatCannotBeOpenedChangesNothing) {
  temp.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  const auto files = Snapshot();
  const LineList left = wb.LeftList(), orders = wb.OrdersList();
  const Text info = wb.InfoLine();
  for (const char* name : {"missing.rep", "missing.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = temp.At(name);
    EXPECT_EQ(PlatformErrorOf([&] { wb.ImportFile(path); }),
              "Cannot open file " + path + ". " + SystemReason(ENOENT));
    EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
    EXPECT_EQ(wb.LeftList(), left);
    EXPECT_EQ(wb.OrdersList(), orders);
    EXPECT_EQ(wb.InfoLine(), info);
    EXPECT_EQ(Snapshot(), files);
  }
}

TEST_F(WorkbenchTest, GameFolderThatCannotBeMadeStopsAtTheFirstInfoWrite) {
  temp.Write("Orion7", "a file where the game folder should go");
  ASSERT_TRUE(Start());
  const auto files = Snapshot();
  const std::string ini = temp.At("Orion7/012/Tarnix.ini");
  EXPECT_EQ(PlatformErrorOf([&] { Choose(FixturePath("orion7_turn12.rep")); }),
            "Unable to write to " + ini + ". " + temp.At("Orion7") + " is a file, not a folder");
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_TRUE(wb.LeftList().Empty());
  EXPECT_EQ(wb.FolderListCurrent(), Prog());
  EXPECT_EQ(wb.InfoLine(), "");
  EXPECT_EQ(Snapshot(), files);
}

TEST_F(WorkbenchTest, ListFileThatCannotBeWrittenStopsTheImport) {
  temp.Write("ts0.dat", "Old\r\n");
  ASSERT_TRUE(Start());
  fs.unwritableNames = {"ts0.dat"};
  EXPECT_EQ(
      PlatformErrorOf([&] { Choose(FixturePath("types.txt")); }),
      "Cannot create file " + temp.At("ts0.dat") + ". " + std::string(FailingFileSystem::kRefused));
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Old")) << "the list that ts0.dat still holds";
  EXPECT_FALSE(temp.Exists("ts1.dat"));
}

// Turn after turn: the report of the next turn lists the renamed types under
// their random names, and the import gives them back their initial names.
TEST_F(WorkbenchTest, NextTurnsKeepEveryTypesInitialName) {
  ASSERT_TRUE(Start());
  const auto importTurn = [&](int turn, const std::vector<Text>& types) {
    std::vector<std::string> rows;
    for (const Text& type : types) rows.push_back(Bytes(type) + "  1.00  2");
    const std::string report =
        temp.Write("in/turn" + std::to_string(turn) + ".rep", MakeReport("Orion7", turn, rows));
    EXPECT_EQ(wb.ImportFile(report), CommandResult::Done);
  };
  // The random name that line i of the left list has now.
  const auto current = [&](size_t i) { return GetWord(Blanks, wb.LeftList().Get(i), 2); };

  importTurn(12, {"Scout", "Cruiser", "Dreadnought"});
  EXPECT_FALSE(wb.LastCarryOver().has_value()) << "the first turn of the game";
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  const Text scout12 = current(0), cruiser12 = current(1), dread12 = current(2);
  const std::string folder12 = temp.Read("Orion7/012/ts0.dat");

  // The game applied two renames, not the cruiser's; a frigate is new.
  importTurn(13, {scout12, "Cruiser", dread12, "Frigate"});
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/013/"));
  EXPECT_EQ(LinesOf(wb.LeftList()), (std::vector<Text>{"Scout " + scout12, "Cruiser",
                                                       "Dreadnought " + dread12, "Frigate"}));
  EXPECT_TRUE(wb.OrdersList().Empty());
  ASSERT_TRUE(wb.LastCarryOver().has_value());
  EXPECT_EQ(wb.LastCarryOver()->folder, temp.At("Orion7/012/"));
  EXPECT_EQ(wb.LastCarryOver()->carried, 2u);
  EXPECT_EQ(wb.LastCarryOver()->notApplied, 1u);
  EXPECT_EQ(wb.LastCarryOver()->newTypes, 1u);
  EXPECT_EQ(temp.Read("Orion7/012/ts0.dat"), folder12) << "the earlier turn stays as it was";

  // "-->" renames from the names the game knows now.
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  const Text scout13 = current(0), cruiser13 = current(1), frigate13 = current(3);
  EXPECT_EQ(GetWord(Blanks, wb.OrdersList().Get(0), 2), scout12);
  EXPECT_EQ(GetWord(Blanks, wb.OrdersList().Get(1), 2), "Cruiser");
  EXPECT_EQ(GetWord(Blanks, wb.OrdersList().Get(2), 2), dread12);

  // The dreadnought is gone by turn 14; "<--" gives the initial names back.
  importTurn(14, {scout13, cruiser13, frigate13});
  EXPECT_EQ(LinesOf(wb.LeftList()), (std::vector<Text>{"Scout " + scout13, "Cruiser " + cruiser13,
                                                       "Frigate " + frigate13}));
  EXPECT_EQ(wb.LastCarryOver()->carried, 3u);
  ASSERT_EQ(wb.Restore(), CommandResult::Done);
  EXPECT_EQ(LinesOf(wb.OrdersList()),
            (std::vector<Text>{"T " + scout13 + " Scout", "T " + cruiser13 + " Cruiser",
                               "T " + frigate13 + " Frigate"}));

  // Turn 13 again takes turn 12, the highest below it, not the later 14.
  importTurn(13, {scout12});
  EXPECT_EQ(wb.LastCarryOver()->folder, temp.At("Orion7/012/"));
  EXPECT_EQ(LinesOf(wb.LeftList()), (std::vector<Text>{"Scout " + scout12}));
  // An earlier turn than any has nothing to carry, nor has a plain list.
  importTurn(11, {scout12});
  EXPECT_FALSE(wb.LastCarryOver().has_value());
  EXPECT_EQ(LinesOf(wb.LeftList()), (std::vector<Text>{scout12}));
  ASSERT_EQ(wb.ImportFile(temp.Write("in/list.txt", Bytes(scout12) + "\r\n")), CommandResult::Done);
  EXPECT_FALSE(wb.LastCarryOver().has_value());
}

TEST_F(WorkbenchTest, CommandsDuringTheHeaderReadingAreRefused) {
  ASSERT_TRUE(Start());
  temp.Write("ts1.dat", "T Alpha X1\r\n");
  std::vector<CommandResult> results;
  int pumps = 0;
  desk.events.hook = [&] {
    ++pumps;
    EXPECT_TRUE(wb.Importing());
    const LineList left = wb.LeftList(), orders = wb.OrdersList();
    const std::string working = wb.WorkingFolder(), current = wb.FolderListCurrent();
    desk.chooser.answers.push_back(FixturePath("types.txt"));
    results.push_back(wb.Import());
    results.push_back(wb.ImportFile(FixturePath("types.txt")));
    results.push_back(wb.Generate());
    results.push_back(wb.Restore());
    results.push_back(wb.OpenFolder());
    results.push_back(wb.Home());
    desk.chooser.answers.clear();
    EXPECT_EQ(wb.LeftList(), left);
    EXPECT_EQ(wb.OrdersList(), orders);
    EXPECT_EQ(wb.WorkingFolder(), working);
    EXPECT_EQ(wb.FolderListCurrent(), current);
  };
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  EXPECT_FALSE(wb.Importing());
  ASSERT_GE(pumps, 4);
  EXPECT_EQ(results, std::vector<CommandResult>(results.size(), CommandResult::Busy));
  EXPECT_EQ(desk.chooser.asked.size(), 1u) << "the refused import never asked the dialog";
  EXPECT_TRUE(desk.notifier.events.empty());
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Scout;Cruiser;Dreadnought"));
  EXPECT_EQ(temp.Read("ts1.dat"), "T Alpha X1\r\n") << "no refused command wrote a file";
  EXPECT_FALSE(temp.Exists("ts0.dat"));
}

// A report or a plain list that another program cuts short while it is
// read is refused with a message naming it: nothing is made or written, and
// the lists shown are the program folder's. Read whole, the same file
// imports. One whose reading fails changes nothing either.
TEST(WorkbenchImportTest, AFileCutShortWhileItIsReadIsRefusedAndChangesNothing) {
  std::vector<std::string> rows;
  std::string list;
  for (int i = 0; i < 3000; ++i) {
    rows.push_back("Type" + std::to_string(i) + " 1 2");
    list += rows.back() + "\r\n";
  }
  const std::string report = MakeReport("Orion7", 5, rows);
  for (const auto& [name, bytes] : {std::pair{"turn5.rep", report}, std::pair{"types.txt", list}}) {
    SCOPED_TRACE(name);
    MemoryFileSystem fs("C");
    fs.PutFile("C:\\Tool\\Tarnix.exe", "");
    fs.PutFile("C:\\Tool\\ts0.dat", "Kept\r\n");
    const std::string file = "C:\\Reports\\" + std::string(name);
    const std::string whole = "C:\\Reports\\whole" + std::string(name).substr(5);
    fs.PutFile(file, bytes);
    fs.PutFile(whole, bytes);
    fs.SetReadSize(1000);
    fs.CutShortWhenRead(file, bytes.find("Type2000 "));
    Desk desk(fs);
    ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
    const std::vector<std::string> before = fs.AllFiles();
    fs.ClearLog();
    EXPECT_EQ(desk.wb.ImportFile(file), CommandResult::Refused);
    EXPECT_EQ(desk.notifier.events,
              std::vector<Text>{Message(TextId::MsgFileChanged, Language::Russian, {file})});
    EXPECT_EQ(desk.wb.LastImport()->kind, ImportOutcome::Kind::FileChanged);
    EXPECT_TRUE(fs.Attempts(MemoryFileSystem::Op::Write).empty());
    EXPECT_EQ(fs.AllFiles(), before);
    EXPECT_FALSE(fs.FolderExists("C:\\Tool\\Orion7"));
    EXPECT_EQ(desk.wb.WorkingFolder(), "C:\\Tool\\");
    EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Kept"));
    EXPECT_EQ(desk.wb.ImportFile(whole), CommandResult::Done);
    EXPECT_EQ(desk.wb.LeftList().Count(), 3000u);
  }
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  fs.SetReadSize(1000);

  // A reading that fails half-way: the import stops before it writes.
  class FailingRead final : public ForwardingFileSystem {
   public:
    using ForwardingFileSystem::ForwardingFileSystem;
    Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) override {
      class Reader final : public FileReader {
       public:
        Reader(std::unique_ptr<FileReader> inner, std::string_view path)
            : inner_(std::move(inner)), path_(path) {}
        Result<size_t> Read(std::span<char> into) override {
          if (reads_++ > 2) return Status::Failed(Step::Read, path_);
          return inner_->Read(into);
        }
        uint64_t SizeWhenOpened() const override { return inner_->SizeWhenOpened(); }

       private:
        std::unique_ptr<FileReader> inner_;
        std::string path_;
        int reads_ = 0;
      };
      Result<std::unique_ptr<FileReader>> inner = ForwardingFileSystem::OpenToRead(path);
      if (!inner) return inner;
      return std::unique_ptr<FileReader>(std::make_unique<Reader>(std::move(*inner), path));
    }
  } failing(fs);
  fs.PutFile("C:\\Reports\\turn6.rep", MakeReport("Orion7", 6, rows));
  Desk other(failing);
  ASSERT_TRUE(other.wb.Start("C:\\Tool\\Tarnix.exe"));
  const std::vector<std::string> files = fs.AllFiles();
  EXPECT_EQ(PlatformErrorOf([&] { other.wb.ImportFile("C:\\Reports\\turn6.rep"); }),
            "Cannot open file C:\\Reports\\turn6.rep");
  EXPECT_EQ(fs.AllFiles(), files);
  EXPECT_FALSE(fs.FolderExists("C:\\Tool\\Orion7\\006"));
}

// An import over orders keeps both lists it replaces as backups, or, when
// the second backup cannot be written, neither: the backups stay the pair
// they were.
TEST_F(WorkbenchTest, TheBackupsOfAnImportAreWrittenAsOnePair) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  // Generate has left backups of its own. They differ from the present lists, so a half-written
  // new pair could be told from the old one.
  const std::string leftBackup = temp.Read("Orion7/012/ts0.da~");
  const std::string ordersBackup = temp.Read("Orion7/012/ts1.da~");
  const std::string left = temp.Read("Orion7/012/ts0.dat");
  const std::string orders = temp.Read("Orion7/012/ts1.dat");
  // ts1.da~ is the second of the two backups, so the failure comes when ts0.da~ has had its turn.
  fs.unwritableNames = {"ts1.da~"};
  EXPECT_EQ(PlatformErrorOf([&] { Choose(FixturePath("orion7_turn12.rep")); }),
            "Cannot create file " + temp.At("Orion7/012/ts1.da~") + ". " +
                std::string(FailingFileSystem::kRefused));
  EXPECT_EQ(temp.Read("Orion7/012/ts0.da~"), leftBackup);
  EXPECT_EQ(temp.Read("Orion7/012/ts1.da~"), ordersBackup);
  // The lists are untouched as well: the import does not replace them while their backups are not
  // in place.
  EXPECT_EQ(temp.Read("Orion7/012/ts0.dat"), left);
  EXPECT_EQ(temp.Read("Orion7/012/ts1.dat"), orders);
  EXPECT_EQ(LinesOf(wb.OrdersList()), LinesOf(LineList::FromBytes(orders)));
}

// A turn folder belongs to the game that made it: a report of another game
// whose name leads to the same folder is refused, and nothing changes.
TEST_F(WorkbenchTest, ATurnFolderOfAnotherGameIsRefused) {
  temp.Write("Orion7/012/Tarnix.ini",
             "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Vega\r\nTurn=012\r\n");
  temp.Write("Orion7/012/ts0.dat", "Hawk X1\r\n");
  temp.Write("Orion7/012/ts1.dat", "T Hawk X1\r\n");
  temp.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(Start());
  const auto files = Snapshot();
  EXPECT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Refused);
  const std::string folder = temp.At("Orion7/012/");
  EXPECT_EQ(desk.notifier.events,
            std::vector<Text>{"\xc2\xcd\xc8\xcc\xc0\xcd\xc8\xc5!  \xca\xe0\xf2\xe0\xeb\xee\xe3 " +
                              Cp(folder) +
                              " \xef\xf0\xe8\xed\xe0\xe4\xeb\xe5\xe6\xe8\xf2 "
                              "\xe4\xf0\xf3\xe3\xee\xe9 \xe8\xe3\xf0\xe5: Vega  !!!"});
  EXPECT_EQ(Snapshot(), files);
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Alpha"));
  EXPECT_EQ(wb.InfoLine(), "");
}

// Where the disk folds letter case, a game whose name differs from an
// existing game's only in case would share its folders: it is refused. The
// memory disk folds case, as Windows does.
TEST(WorkbenchImportTest, AGameWhoseFolderGoesByAnotherNameIsRefused) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  fs.PutFile("C:\\Reports\\orion.rep", MakeReport("Orion7", 5, {"Scout 1 2"}));
  fs.PutFile("C:\\Reports\\upper.rep", MakeReport("ORION7", 6, {"Drone 1 2"}));
  Desk desk(fs);
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  ASSERT_EQ(desk.wb.ImportFile("C:\\Reports\\orion.rep"), CommandResult::Done);
  const std::vector<std::string> files = fs.AllFiles();
  EXPECT_EQ(desk.wb.ImportFile("C:\\Reports\\upper.rep"), CommandResult::Refused);
  ASSERT_EQ(desk.notifier.events.size(), 1u);
  EXPECT_NE(desk.notifier.events[0].find("C:\\Tool\\ORION7\\006\\"), Text::npos);
  EXPECT_TRUE(desk.notifier.events[0].ends_with(": Orion7  !!!")) << desk.notifier.events[0];
  EXPECT_EQ(fs.AllFiles(), files);
  EXPECT_FALSE(fs.FolderExists("C:\\Tool\\Orion7\\006"));
  EXPECT_EQ(desk.wb.WorkingFolder(), "C:\\Tool\\Orion7\\005\\");
  EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Scout"));
}

#ifndef _WIN32
// On a disk that keeps letter case apart, so are the games.
TEST_F(WorkbenchTest, GamesThatDifferInCaseAloneAreKeptApartWhereTheDiskDoes) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(wb.ImportFile(temp.Write("in/a.rep", MakeReport("Orion7", 5, {"Scout 1"}))),
            CommandResult::Done);
  ASSERT_EQ(wb.ImportFile(temp.Write("in/b.rep", MakeReport("ORION7", 5, {"Drone 1"}))),
            CommandResult::Done);
  EXPECT_EQ(temp.Read("Orion7/005/ts0.dat"), "Scout\r\n");
  EXPECT_EQ(temp.Read("ORION7/005/ts0.dat"), "Drone\r\n");
}
#endif

// Every file of a memory disk below the folder, with its bytes.
std::map<std::string, std::string> FilesBelow(const MemoryFileSystem& fs, std::string_view folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : fs.AllFiles()) {
    if (name.starts_with(folder)) files[name] = *fs.GetFile(name);
  }
  return files;
}

// A report or a list re-saved as UTF-8, with or without a byte-order mark,
// imports to the same folder and files as the code page 1251 file, whatever
// parts the reads split it into.
TEST(WorkbenchImportTest, AUtf8FileImportsAsItsCp1251Twin) {
  const std::string report = FixtureBytes("orion_cp1251.rep");
  const std::string list = "\xd0\xe0\xe7\xe2\xe5\xe4\xf7\xe8\xea 1\r\n\xa8\xe6-2\r\n";
  for (const auto& [name, cp1251] :
       {std::pair{"C:\\Reports\\t7.rep", report}, std::pair{"C:\\Reports\\fleet.txt", list}}) {
    SCOPED_TRACE(name);
    std::optional<std::map<std::string, std::string>> twin;
    for (const size_t readSize : {size_t{1}, size_t{2}, size_t{5}, size_t{0}}) {
      for (const std::string& bytes :
           {cp1251, Cp1251ToUtf8(Cp(cp1251)), "\xef\xbb\xbf" + Cp1251ToUtf8(Cp(cp1251))}) {
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 4)) + " in reads of " +
                     std::to_string(readSize));
        MemoryFileSystem fs("C");
        fs.PutFile("C:\\Tool\\Tarnix.exe", "");
        fs.PutFile(name, bytes);
        fs.SetReadSize(readSize);
        Desk desk(fs);
        ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
        EXPECT_EQ(desk.wb.ImportFile(name), CommandResult::Done);
        EXPECT_TRUE(desk.notifier.events.empty());
        const std::map<std::string, std::string> files = FilesBelow(fs, "C:\\Tool\\");
        if (!twin) twin = files;
        EXPECT_EQ(files, *twin);
      }
    }
    // Орион's folder, its 1251 name in the info file; the types in 1251.
    const std::string folder = std::string(name).ends_with(".rep")
                                   ? "C:\\Tool\\\xd0\x9e\xd1\x80\xd0\xb8\xd0\xbe\xd0\xbd\\007\\"
                                   : "C:\\Tool\\";
    ASSERT_TRUE(twin->contains(folder + "ts0.dat"));
    const LineList left = LineList::FromBytes(twin->at(folder + "ts0.dat"));
    EXPECT_EQ(left.Get(0), "\xd0\xe0\xe7\xe2\xe5\xe4\xf7\xe8\xea");
    if (folder != "C:\\Tool\\") {
      const std::vector<IniEntry> ini = IniEntries(twin->at(folder + "Tarnix.ini"));
      EXPECT_NE(std::find(ini.begin(), ini.end(), IniEntry{"GAME", "Name", "\xce\xf0\xe8\xee\xed"}),
                ini.end());
    }
  }
}

// A name that code page 1251 cannot hold, in a report or a list saved as
// UTF-8, refuses the import with a message naming its line; nothing is made
// or written. Elsewhere in the file such a character does not matter.
TEST(WorkbenchImportTest, ANameThatCp1251CannotHoldRefusesTheImport) {
  const std::string check = "\xe2\x9c\x93";
  const std::string scout = "\xd0\xa0\xd0\xb0\xd0\xb7";  // Раз
  const struct {
    const char* file;
    std::string bytes;
    const char* message;  // UTF-8; empty: imported
  } cases[] = {
      {"C:\\Reports\\game.rep", "\xef\xbb\xbf\r\n" + MakeReport("Or" + check, 1, {scout}),
       "ВНИМАНИЕ!  В строке 2 (Or?) есть знак, которого нет в кодировке 1251  !!!"},
      {"C:\\Reports\\type.rep", MakeReport("Orion", 1, {scout, "Ha" + check + "wk 1"}),
       "ВНИМАНИЕ!  В строке 8 (Ha?wk) есть знак, которого нет в кодировке 1251  !!!"},
      // Not accepted as a report, the table still counts.
      {"C:\\Reports\\bad.rep", "x\r\n" + MakeReport("Orion", 1, {"Ha" + check}),
       "ВНИМАНИЕ!  В строке 8 (Ha?) есть знак, которого нет в кодировке 1251  !!!"},
      {"C:\\Reports\\list.txt", scout + "\r\n" + check + "\r\n",
       "ВНИМАНИЕ!  В строке 2 (?) есть знак, которого нет в кодировке 1251  !!!"},
      {"C:\\Reports\\other.rep",
       "Me" + check + " " + MakeReport("Orion", 1, {scout + " " + check}) + check, ""},
      {"C:\\Reports\\other.txt", scout + " " + check + "\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    MemoryFileSystem fs("C");
    fs.PutFile("C:\\Tool\\Tarnix.exe", "");
    fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
    fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha X\r\n");
    fs.PutFile(c.file, c.bytes);
    Desk desk(fs);
    ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
    const std::vector<std::string> files = fs.AllFiles();
    fs.ClearLog();
    const CommandResult result = desk.wb.ImportFile(c.file);
    if (std::string_view(c.message).empty()) {
      EXPECT_EQ(result, CommandResult::Done);
      EXPECT_EQ(desk.wb.LeftList().Get(0), "\xd0\xe0\xe7");
      continue;
    }
    EXPECT_EQ(result, CommandResult::Refused);
    EXPECT_EQ(desk.notifier.events, std::vector<Text>{Utf8ToCp1251(c.message)});
    EXPECT_EQ(fs.AllFiles(), files);
    EXPECT_TRUE(fs.Log().empty()) << "no folder made, no file written";
    EXPECT_EQ(*fs.GetFile("C:\\Tool\\ts0.dat"), "Alpha\r\n");
    EXPECT_EQ(desk.wb.WorkingFolder(), "C:\\Tool\\");
    EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Alpha"));
    EXPECT_EQ(LinesOf(desk.wb.OrdersList()), Split("T Alpha X"));
    ASSERT_TRUE(desk.wb.LastImport().has_value());
    EXPECT_EQ(desk.wb.LastImport()->kind, ImportOutcome::Kind::NotInCp1251);
  }
}

// List files that an editor saved with a byte-order mark are read without
// it, and written back without it.
TEST(WorkbenchImportTest, ListFilesAreReadWithoutTheirByteOrderMark) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  // The literal is split after the mark because "D" is a hex digit: written together, it would be
  // read as part of the last escape.
  fs.PutFile("C:\\Tool\\ts0.dat",
             "\xef\xbb\xbf"
             "Drone\r\nHawk\r\n");
  // A file of nothing but the mark must count as empty. Read as text, it would be one line of
  // orders, and Generate would take the folder for one that was renamed before.
  fs.PutFile("C:\\Tool\\ts1.dat", "\xef\xbb\xbf");
  Desk desk(fs);
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Drone;Hawk"));
  EXPECT_TRUE(desk.wb.OrdersList().Empty());
  ASSERT_EQ(desk.wb.Generate(), CommandResult::Done);
  // With no orders yet, Generate leaves the plain type lines in ts1.da~, which shows their bytes
  // without the mark and before any random name is added.
  EXPECT_EQ(*fs.GetFile("C:\\Tool\\ts1.da~"), "Drone\r\nHawk\r\n");
  // The random name differs from run to run of the generator, so the start of the line is enough;
  // a mark written back would stand before "Drone" and fail this.
  EXPECT_TRUE(fs.GetFile("C:\\Tool\\ts0.dat")->starts_with("Drone "));
  EXPECT_TRUE(fs.GetFile("C:\\Tool\\ts1.dat")->starts_with("T Drone "));
}

}  // namespace
}  // namespace tarnix
