// SPDX-License-Identifier: MIT
#include "tests/support/window_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <utility>

#include "core/base/encoding.h"
#include "core/files/host_filesystem.h"
#include "tests/support/expectations.h"
#include "tests/support/orion7.h"
#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include "core/base/windows_lean.h"
#endif

namespace tarnix::testing {
namespace {

using Lines = std::vector<std::string>;

// The code page 1251 bytes of a UTF-8 text, as a file holds them.
std::string Cp1251Bytes(std::string_view utf8) { return Bytes(Utf8ToCp1251(utf8)); }

#ifdef _WIN32
// Only the code differs between the platforms; the expected wording comes from SystemReason, so a
// scenario need not spell it out.
constexpr unsigned long kFileNotFound = ERROR_FILE_NOT_FOUND;
#else
constexpr unsigned long kFileNotFound = ENOENT;
#endif

// The reason after a platform message where the test's file system refused.
const std::string kRefused = ". " + std::string(FailingFileSystem::kRefused);
const std::string kNotAReport = "ВНИМАНИЕ!  Это не отчет ZETT  !!!";
const std::string kNotOurFolder = "Шалишь, милок. Это не наш каталог ...";
const std::string kCountsDiffer =
    "ВНИМАНИЕ!  Кол-во строк в левом списке <> кол-во строк в правом списке";
const std::string kReadOnlyDisk =
    "Эту программу нельзя запускать на диске \"Только для чтения\" !!!";
// The time in brackets is not the report's own, which is 11 March 2003. AWholeTurn moves the
// test's clock and sees this time follow it.
const std::string kOrion7Info = "Game: Orion7  Turn=012  [20.12.2026 04:18:18]";
// When a command has a result of its own to tell, its sentence follows this one after a blank, as
// CopyGivesWhatTs1DatHoldsNow expects.
const std::string kFilesChanged = "Другая программа изменила списки в каталоге: показаны новые.";

// A random type name: 16 characters of '.', '_' and '-'.
const std::string kName = "[._-]{16}";

// Compares line by line, each line with the regular expression at the same index. The literal
// parts of a pattern are read as regular expressions too, so a type name with a character such as
// '.' would need escaping.
bool Matches(const Lines& lines, const Lines& patterns) {
  if (lines.size() != patterns.size()) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    // regex_match must use up the whole line: "T Alpha " with 16 of the allowed characters passes,
    // with 15 or 17 it fails.
    if (!std::regex_match(lines[i], std::regex(patterns[i]))) return false;
  }
  return true;
}

// Puts the lines into one text for a failure message. The '|' after each line keeps empty lines
// visible: {"A", ""} gives "A||".
std::string Joined(const Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "|";
  return out;
}

// The word of an order line after its last blank.
std::string Last(const std::string& order) { return order.substr(order.rfind(' ') + 1); }

// Answers the index of the first row with this caption, or -1 when there is none, so a comparison
// with highlightedRow fails instead of reading past the rows.
int RowOf(const WindowSight& seen, const std::string& caption) {
  const auto at = std::find(seen.folderRows.begin(), seen.folderRows.end(), caption);
  return at == seen.folderRows.end() ? -1 : static_cast<int>(at - seen.folderRows.begin());
}

// The name is joined to the prefix "Start" in WindowScenarios. The two file texts are bytes as
// they lie on the disk, in code page 1251, while the shown lines are UTF-8, so a Cyrillic case
// checks the conversion as well.
struct StartCase {
  const char* name;
  std::string left;    // empty: no ts0.dat
  std::string orders;  // empty: no ts1.dat
  Lines shownLeft;
  Lines shownOrders;
};

// Writes the list files before the start, since the start is what loads them, then checks the
// lists and the folder rows. The info line must stay empty although a turn folder with an info
// file lies below: the start does not go down into it.
void StartShowsTheProgramFoldersLists(WindowDriver& window, const StartCase& c) {
  if (!c.left.empty()) window.Write("ts0.dat", c.left);
  if (!c.orders.empty()) window.Write("ts1.dat", c.orders);
  // A game/turn folder of an earlier run lies below the program folder.
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());

  ASSERT_TRUE(window.Start());
  const WindowSight seen = window.Sight();
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.left, c.shownLeft);
  EXPECT_EQ(seen.orders, c.shownOrders);
  EXPECT_EQ(seen.info, "");
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_TRUE(seen.errors.empty());

  // The folder list stands at the program folder, its row highlighted, with
  // the root and every ancestor above it and the game folder below it.
  const std::string folder = window.Folder();
  const char separator = folder.back();
  // The folder ends with a separator, so the search starts one character before it. For
  // "/tmp/t-1/" (9 characters) rfind from index 7 finds the separator at 4, nameAt is 5, and the 3
  // characters from there give "t-1".
  const size_t nameAt = folder.rfind(separator, folder.size() - 2) + 1;
  const std::string programFolder = folder.substr(nameAt, folder.size() - 1 - nameAt);
  ASSERT_FALSE(seen.folderRows.empty());
  // The first row is the path up to and including its first separator: "/" on POSIX, "C:\" for a
  // Windows drive.
  EXPECT_EQ(seen.folderRows.front(), folder.substr(0, folder.find(separator) + 1));
  EXPECT_EQ(seen.currentRow, programFolder);
  EXPECT_EQ(seen.highlightedRow, RowOf(seen, programFolder));
  EXPECT_EQ(seen.folderRows.back(), "Orion7");
  // One row for each separator and one for the game folder: "/tmp/t-1/" has three separators for
  // "/", "tmp" and "t-1", and "Orion7" makes four rows. This holds because Orion7 is the sole
  // subfolder written here.
  EXPECT_EQ(seen.folderRows.size(),
            static_cast<size_t>(std::count(folder.begin(), folder.end(), separator)) + 1);
}

void StartOnAReadOnlyDiskRefuses(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\n");
  // Set before Start, because the refusal is part of starting: Start answers false, and one
  // message is left with no window shown.
  window.Files().readOnly = true;

  EXPECT_FALSE(window.Start());
  const WindowSight seen = window.Sight();
  EXPECT_EQ(seen.messages, Lines{kReadOnlyDisk});
  EXPECT_FALSE(seen.shown);
}

void StartWithAnUnreadableListOpensWithWhatWasLoaded(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\nBeta\r\n");
  window.Write("ts1.dat", "T Alpha X\r\n");
  // The file exists and has a line in it; the refusal comes from the test's file system. The
  // expected result is thus an error and an empty orders box, with the left list still loaded from
  // ts0.dat.
  window.Files().unreadableNames = {"ts1.dat"};

  ASSERT_TRUE(window.Start());
  const WindowSight seen = window.Sight();
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.errors, Lines{"Cannot open file " + window.At("ts1.dat") + kRefused});
  EXPECT_EQ(seen.left, (Lines{"Alpha", "Beta"}));
  EXPECT_EQ(seen.orders, Lines{});
}

// One file chosen in the open dialog and what the window and the disk must hold afterwards. The
// extension of the file decides how it is read, so the same bytes appear in ImportCases under two
// names with different results.
struct ImportCase {
  const char* name;
  std::string file;
  std::string content;
  Lines shownLeft;
  std::string shownInfo;
  Lines messages;
  // Ends with '/' or is empty, because the file names are appended to it directly.
  std::string listFolder;  // where ts0.dat and ts1.dat go, below the program folder
  std::string currentRow;  // the folder list's current row afterwards; empty: unchanged
};

// Starts with old lists in the program folder so that a box or file left over from them would
// show. One body serves both outcomes: a recognised report moves the work to its game/turn folder,
// and other files fill the lists of the program folder.
void ImportAsksTheDialogAndFillsTheLists(WindowDriver& window, const ImportCase& c) {
  window.Write("ts0.dat", "Old\r\n");
  window.Write("ts1.dat", "T Old X\r\n");
  const std::string chosen = window.Write("reports/" + c.file, c.content);
  ASSERT_TRUE(window.Start());
  // Read before the import, since afterwards the list may have moved and the old row could no
  // longer be told.
  const std::string currentRow = c.currentRow.empty() ? window.Sight().currentRow : c.currentRow;
  window.AnswerFile(chosen);

  window.Click(FormCommand::Import);

  const WindowSight seen = window.Sight();
  EXPECT_EQ(seen.dialogs, 1u);
  EXPECT_EQ(seen.left, c.shownLeft);
  EXPECT_EQ(seen.orders, Lines{});
  EXPECT_EQ(seen.info, c.shownInfo);
  EXPECT_EQ(seen.messages, c.messages);
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_EQ(seen.currentRow, currentRow);
  // Read gives an empty text for a missing file too, so the existence is checked first; the next
  // check then means an empty file.
  EXPECT_TRUE(window.Exists(c.listFolder + "ts1.dat"));
  EXPECT_EQ(window.Read(c.listFolder + "ts1.dat"), "");
  // The left file must hold just the shown lines, converted back to code page 1251 and each ended
  // with CR LF.
  EXPECT_EQ(window.Read(c.listFolder + "ts0.dat"), Cp1251Bytes(CrlfBytes(c.shownLeft)));
  EXPECT_EQ(window.Bench().WorkingFolder(), window.At(c.listFolder));
}

void CancelledImportChangesNothing(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha X\r\n");
  window.Write("ts1.dat", "T Alpha X\r\n");
  ASSERT_TRUE(window.Start());
  // Taken after the start, so that files the start itself may write do not count as changes of the
  // import.
  const Lines files = window.Snapshot();
  // No value stands for a dialog closed without a choice. The count of one dialog below shows that
  // the question was put at all.
  window.AnswerFile(std::nullopt);

  window.Click(FormCommand::Import);

  const WindowSight seen = window.Sight();
  EXPECT_EQ(seen.dialogs, 1u);
  EXPECT_EQ(seen.left, Lines{"Alpha X"});
  EXPECT_EQ(seen.orders, Lines{"T Alpha X"});
  EXPECT_EQ(window.Snapshot(), files);
  EXPECT_TRUE(seen.messages.empty());
}

// Runs three commands in one window, with a failure in the first and in the third, to show that an
// error ends its own command and leaves the window usable. The errors add up over the window's
// life, so later checks count them and look at the last one.
void PlatformErrorsAreShownAndTheWindowGoesOn(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());

  // A chosen file that has gone before it is read changes nothing.
  window.AnswerFile(window.At("gone.txt"));
  window.Click(FormCommand::Import);
  WindowSight seen = window.Sight();
  EXPECT_EQ(seen.errors, Lines{"Cannot open file " + window.At("gone.txt") + ". " +
                               SystemReason(kFileNotFound)});
  EXPECT_EQ(seen.left, Lines{"Alpha"});
  EXPECT_TRUE(seen.shown);

  // A backup that cannot be written stops the generate command at once.
  window.AnswerFile(window.Write("types.txt", "Alpha\r\nBeta\r\n"));
  window.Click(FormCommand::Import);
  EXPECT_EQ(window.Sight().left, (Lines{"Alpha", "Beta"}));
  // The name is refused from here on, so the import above still succeeds and the generate command
  // is the first to meet it.
  window.Files().unwritableNames = {"ts1.da~"};
  window.Click(FormCommand::Generate);
  seen = window.Sight();
  ASSERT_EQ(seen.errors.size(), 2u);
  EXPECT_EQ(seen.errors.back(), "Cannot create file " + window.At("ts1.da~") + kRefused);
  // The orders box shows what ts1.dat holds: no bare type names to copy
  // into the game as orders.
  EXPECT_EQ(seen.orders, Lines{});
  // Empty because the import emptied it and the generate command stopped at the backup, before the
  // orders were written.
  EXPECT_EQ(window.Read("ts1.dat"), "");

  // The next command works.
  window.Files().unwritableNames.clear();
  window.Click(FormCommand::Restore);
  seen = window.Sight();
  // The left lines have one word each, as the generate command never gave them new names. The old
  // and the new name of each order are therefore the same.
  EXPECT_EQ(seen.orders, (Lines{"T Alpha Alpha", "T Beta Beta"}));
  // Still the two errors of before: the restore added none.
  EXPECT_EQ(seen.errors.size(), 2u);
}

// Follows two types through a generate, a cancelled restore, a confirmed restore and a second
// generate. Each step starts from the files the step before left, so the order of the clicks
// matters.
void GenerateThenRestore(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\nBeta\r\n");
  ASSERT_TRUE(window.Start());

  window.Click(FormCommand::Generate);
  const Lines orders = window.Sight().orders;
  ASSERT_TRUE(Matches(orders, {"T Alpha " + kName, "T Beta " + kName})) << Joined(orders);
  const std::string alpha = Last(orders[0]);
  const std::string beta = Last(orders[1]);
  // Sixteen places with three possible characters give 43,046,721 names, so two random names are
  // hardly ever equal by chance. Equal names would leave two types that the orders cannot tell
  // apart.
  EXPECT_NE(alpha, beta);
  // Each left line now pairs the old name with the new one; the restore needs both to write the
  // way back.
  EXPECT_EQ(window.Sight().left, (Lines{"Alpha " + alpha, "Beta " + beta}));
  EXPECT_EQ(window.Read("ts1.dat"), CrlfBytes(orders));
  // The backup holds the bare type names, the state before the new names were added.
  EXPECT_EQ(window.Read("ts1.da~"), "Alpha\r\nBeta\r\n");
  EXPECT_TRUE(window.Sight().messages.empty());

  // The orders are pending: "<--" asks whether the game applied them;
  // Cancel changes nothing.
  window.Click(FormCommand::Restore);
  WindowSight seen = window.Sight();
  // No answer was set before the click, and the scenario counts on the question then being
  // cancelled.
  ASSERT_EQ(seen.questions.size(), 1u);
  EXPECT_NE(seen.questions[0].find("Игра их выполнила?"), std::string::npos);
  EXPECT_EQ(seen.orders, orders);
  EXPECT_EQ(window.Read("ts1.dat"), CrlfBytes(orders));

  // An answer must be set before the click, because the question is asked and answered while Click
  // is still running.
  window.AnswerQuestion(Answer::Yes);
  window.Click(FormCommand::Restore);
  seen = window.Sight();
  // The order turns round: "T Alpha new" becomes "T new Alpha", and the left list loses its second
  // word.
  EXPECT_EQ(seen.orders, (Lines{"T " + alpha + " Alpha", "T " + beta + " Beta"}));
  EXPECT_EQ(seen.left, (Lines{"Alpha", "Beta"}));
  EXPECT_EQ(window.Read("ts0.dat"), "Alpha\r\nBeta\r\n");

  // The restore was not sent: "-->" answered No starts again from the
  // names the game saw, the lists before kept as backups.
  window.AnswerQuestion(Answer::No);
  window.Click(FormCommand::Generate);
  seen = window.Sight();
  // The old names in these orders are the random ones, not "Alpha" and "Beta": with the restore
  // unsent, the types still bear the random names in the game.
  EXPECT_TRUE(Matches(seen.orders, {"T " + alpha + " " + kName, "T " + beta + " " + kName}))
      << Joined(seen.orders);
  EXPECT_EQ(window.Read("ts0.da~"), "Alpha\r\nBeta\r\n");
  // The questions add up over the whole scenario: the cancelled restore, the confirmed restore and
  // this generate.
  EXPECT_EQ(seen.questions.size(), 3u);
}

void GenerateWithDifferentLineCountsWarns(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha X1\r\nBeta X2\r\nGamma X3\r\n");
  window.Write("ts1.dat", "T Alpha X1\r\nT Beta X2\r\n");
  ASSERT_TRUE(window.Start());

  // ts1.dat already holds orders when the window opens, so the generate command asks about them
  // first. Yes makes it go on from the new names, X1 and X2.
  window.AnswerQuestion(Answer::Yes);
  window.Click(FormCommand::Generate);

  const WindowSight seen = window.Sight();
  EXPECT_EQ(seen.messages, Lines{kCountsDiffer});
  EXPECT_TRUE(Matches(seen.orders, {"T X1 " + kName, "T X2 " + kName}));
  // With three types and two orders the lines cannot be paired, so the left list must stay as it
  // was, although new orders were written for X1 and X2.
  EXPECT_EQ(seen.left, (Lines{"Alpha X1", "Beta X2", "Gamma X3"}));
}

void CopyPutsTheWholeOrdersOnTheClipboard(WindowDriver& window) {
  std::string orders;
  // A long text, so that a copy cut short would show: the lines take 10 characters besides the
  // number, which makes 2000 + 490 = 2490 bytes for the 200 of them.
  for (int i = 0; i < 200; ++i) orders += "T Type" + std::to_string(i) + " X\r\n";
  const std::string expected = orders + "T Ёлка Щука\r\n";
  // The file holds code page 1251 and the clipboard is compared in UTF-8, so the Cyrillic last
  // line checks the conversion on the way.
  window.Write("ts1.dat", Cp1251Bytes(expected));
  ASSERT_TRUE(window.Start());
  window.SetClipboard("before");

  window.Click(FormCommand::Copy);

  EXPECT_EQ(window.Clipboard(), expected);
  // The whole text stays selected: from the first line to the end of the last.
  const WindowSight seen = window.Sight();
  // The selection ends with the last line's text, so the two bytes of the final CR LF are taken
  // off.
  EXPECT_EQ(seen.ordersSelected, expected.substr(0, expected.size() - 2));
  EXPECT_TRUE(seen.messages.empty());
}

void CopyOfAnEmptyOrdersListLeavesTheClipboard(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\n");
  // No ts1.dat was written, so the orders box is empty, and a copy of it must not wipe what the
  // user had on the clipboard.
  ASSERT_TRUE(window.Start());
  window.SetClipboard("before");

  window.Click(FormCommand::Copy);

  EXPECT_EQ(window.Clipboard(), "before");
}

void AListsSelectionLastsUntilTheListChanges(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\nBeta\r\n");
  ASSERT_TRUE(window.Start());
  window.SelectAllLeft();

  // "Домой" leaves the lists as they were, and so the selection.
  window.Click(FormCommand::Home);
  // Two lines with the line break between them and none after the last.
  EXPECT_EQ(window.Sight().leftSelected, "Alpha\r\nBeta");

  // "-->" rewrites the left list: what was selected is gone.
  window.Click(FormCommand::Generate);
  const WindowSight seen = window.Sight();
  EXPECT_TRUE(Matches(seen.left, {"Alpha " + kName, "Beta " + kName}));
  // The new text is longer than the old; a selection kept by position would now cover other
  // characters, so it must be empty.
  EXPECT_EQ(seen.leftSelected, "");
}

// Walks into the turn folder row by row, by the Enter key or by a double click, and shows that
// moving and reading are separate: the lists, the info line and the working folder change with the
// OpenFolder command, not before. The program folder has a list of its own, so the two sources can
// be told apart.
void EnteringAFolderFeedsRead(WindowDriver& window, bool byKeyboard) {
  window.Write("ts0.dat", "Home\r\n");
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  window.Write("Orion7/012/ts0.dat", "Drone X1\r\n");
  window.Write("Orion7/012/ts1.dat", "T Drone X1\r\n");
  ASSERT_TRUE(window.Start());

  window.EnterRow("Orion7", byKeyboard);
  WindowSight seen = window.Sight();
  EXPECT_EQ(seen.currentRow, "Orion7");
  EXPECT_EQ(seen.folderRows.back(), "012");
  // Moving in the folder list changes neither the lists nor the info line.
  EXPECT_EQ(seen.left, Lines{"Home"});
  EXPECT_EQ(seen.info, "");
  EXPECT_EQ(window.Bench().WorkingFolder(), window.Folder());

  window.EnterRow("012", byKeyboard);
  EXPECT_EQ(window.Sight().currentRow, "012");
  window.Click(FormCommand::OpenFolder);
  seen = window.Sight();
  EXPECT_TRUE(seen.messages.empty());
  // Built from the folder's info file: Name, Turn with its leading zero, and DateTime.
  EXPECT_EQ(seen.info, "Game: Orion7  Turn=012  [06.09.2003 14:35:10]");
  EXPECT_EQ(seen.left, Lines{"Drone X1"});
  EXPECT_EQ(seen.orders, Lines{"T Drone X1"});

  // The next import's dialog starts in the opened folder.
  window.AnswerFile(std::nullopt);
  window.Click(FormCommand::Import);
  EXPECT_EQ(window.Sight().dialogFolder, window.At("Orion7/012/"));
}

void SingleClickOnlyHighlights(WindowDriver& window) {
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  ASSERT_TRUE(window.Start());

  window.EnterRow("Orion7", false);
  // A single click moves the highlight but not the current folder. The OpenFolder command below
  // tells the two apart: it must refuse Orion7, which has no info file, where 012 would have been
  // read.
  window.ClickRow("012");
  WindowSight seen = window.Sight();
  EXPECT_EQ(seen.highlightedRow, RowOf(seen, "012"));
  EXPECT_EQ(seen.folderRows.back(), "012");  // not entered

  // "Прочитать" reads the current folder, Orion7, which is not a working folder.
  window.Click(FormCommand::OpenFolder);
  seen = window.Sight();
  EXPECT_EQ(seen.messages, Lines{kNotOurFolder});
  EXPECT_EQ(seen.info, "");
  // A refused read leaves the working folder where the start put it.
  EXPECT_EQ(window.Bench().WorkingFolder(), window.Folder());
}

// Opens a turn folder, sends the folder list home and then generates, to show that the list's
// place and the working folder are two separate things.
void HomeMovesOnlyTheFolderList(WindowDriver& window) {
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  window.Write("Orion7/012/ts0.dat", "Drone\r\n");
  ASSERT_TRUE(window.Start());
  const std::string home = window.Sight().currentRow;
  window.EnterRow("Orion7", false);
  window.EnterRow("012", false);
  window.Click(FormCommand::OpenFolder);
  const std::string opened = window.Sight().info;
  EXPECT_FALSE(opened.empty());
  // A folder made meanwhile shows once the list goes home.
  window.Write("Vega/003/Tarnix.ini", Orion7Info());

  window.Click(FormCommand::Home);

  const WindowSight seen = window.Sight();
  EXPECT_EQ(seen.currentRow, home);
  EXPECT_EQ(seen.highlightedRow, RowOf(seen, home));
  EXPECT_EQ(seen.folderRows.back(), "Vega");
  // The info line still tells of the opened turn folder, since that is where the next command
  // works.
  EXPECT_EQ(seen.info, opened);
  // The working folder is still the game/turn folder: generate writes there.
  window.Click(FormCommand::Generate);
  EXPECT_TRUE(
      std::regex_match(window.Read("Orion7/012/ts1.dat"), std::regex("T Drone " + kName + "\r\n")));
  // The program folder had no ts1.dat, so a generate that followed the folder list home would have
  // left one here.
  EXPECT_FALSE(window.Exists("ts1.dat"));
}

// A click on a button or a drop that comes while the open dialog of an
// import is open reaches the window while the import reads the report's
// header, and is refused: the import runs alone.
void CommandsDuringAnImportAreRefused(WindowDriver& window, FormCommand meanwhile) {
  window.Write("ts0.dat", "Alpha X1\r\n");
  window.Write("ts1.dat", "T Alpha X1\r\n");
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  const std::string report = window.Write("turn12.rep", Orion7Report());
  const std::string other = window.Write("other.txt", "Other\r\n");
  ASSERT_TRUE(window.Start());
  // The list is put in the turn folder first, so that a Home command wrongly accepted would move
  // it away from "012", where the import also ends.
  window.EnterRow("Orion7", false);
  window.EnterRow("012", false);
  window.SetClipboard("before");
  window.AnswerFile(report);
  // FormCommand::None stands for the drop of a file, which has no button. The dropped file holds
  // the one type "Other", which would show in the left list if it were imported.
  if (meanwhile == FormCommand::None) {
    window.WhileTheDialogIsOpen(Meanwhile::Drop, FormCommand::None, other);
  } else {
    window.WhileTheDialogIsOpen(Meanwhile::Click, meanwhile);
  }

  window.Click(FormCommand::Import);

  const WindowSight seen = window.Sight();
  // One entry for the one thing tried meanwhile; true means that it was refused.
  EXPECT_EQ(seen.meanwhile, std::vector<bool>{true});
  EXPECT_EQ(window.Clipboard(), "before");
  // A second import let in would have opened a second dialog.
  EXPECT_EQ(seen.dialogs, 1u);
  EXPECT_EQ(seen.unexpectedDialogs, 0);
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_EQ(seen.left, (Lines{"Drone", "Big"}));
  EXPECT_EQ(seen.orders, Lines{});
  EXPECT_EQ(seen.info, kOrion7Info);
  EXPECT_EQ(seen.currentRow, "012");
  EXPECT_EQ(window.Read("Orion7/012/ts0.dat"), "Drone\r\nBig\r\n");
  // The generate command leaves a backup with this name, so its absence in both folders shows that
  // it did not run in either.
  EXPECT_FALSE(window.Exists("Orion7/012/ts1.da~"));
  EXPECT_FALSE(window.Exists("ts1.da~"));
  // The import went to the report's turn folder, so the program folder's own list must be as it
  // was.
  EXPECT_EQ(window.Read("ts0.dat"), "Alpha X1\r\n");
}

// The user's close while an import reads a report header waits for the
// import's end: every file it writes is written while the window stands.
void ACloseDuringAnImportWaitsForItsEnd(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha X1\r\n");
  const std::string report = window.Write("turn12.rep", Orion7Report());
  ASSERT_TRUE(window.Start());
  window.AnswerFile(report);
  window.WhileTheDialogIsOpen(Meanwhile::Close);
  // The files the import writes after the header was read (not the
  // journals of its groups), with whether the window still stood then.
  std::vector<std::pair<std::string, bool>> writes;
  // The hook runs just before a file is written and notes whether the window is still shown at
  // that moment; looking after the click would come too late.
  window.Files().beforeWrite = [&](std::string_view path) {
    // A path without a separator gives npos, and npos + 1 is 0, so the whole path is taken as the
    // name.
    const std::string name(path.substr(path.find_last_of("/\\") + 1));
    if (!name.starts_with(".tarnix-")) writes.emplace_back(name, window.Sight().shown);
  };

  window.Click(FormCommand::Import);

  // The hook refers to the local variable "writes", so it must be gone before this function ends.
  window.Files().beforeWrite = nullptr;
  EXPECT_FALSE(window.Sight().shown) << "closed once the import ended";
  // Without this check the loop below would pass with nothing written at all.
  ASSERT_FALSE(writes.empty());
  const std::pair<std::string, bool> orders{"ts1.dat", true};
  // ts1.dat must be among the files seen, each written while the window stood.
  EXPECT_NE(std::find(writes.begin(), writes.end(), orders), writes.end());
  for (const auto& [file, standing] : writes) EXPECT_TRUE(standing) << file;
  EXPECT_EQ(window.Read("Orion7/012/ts0.dat"), "Drone\r\nBig\r\n");
  EXPECT_TRUE(window.Exists("Orion7/012/ts1.dat"));
  EXPECT_TRUE(window.Sight().messages.empty());
}

void ADroppedFileIsImported(WindowDriver& window) {
  const std::string types = window.Write("types.txt", "Alpha 1\r\nBeta 2\r\n");
  ASSERT_TRUE(window.Start());

  window.Drop(types);

  const WindowSight seen = window.Sight();
  // The file is a .txt, so the first word of each line is kept, as with a file chosen in the
  // dialog.
  EXPECT_EQ(seen.left, (Lines{"Alpha", "Beta"}));
  EXPECT_EQ(window.Read("ts0.dat"), "Alpha\r\nBeta\r\n");
  EXPECT_EQ(seen.dialogs, 0u);
  EXPECT_TRUE(seen.errors.empty());
}

void ClosingAsksNothingAndWritesNothing(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());
  // Leaves pending orders behind, the state in which other commands ask the user something, so the
  // close is tried where a question would be most likely.
  window.Click(FormCommand::Generate);
  const Lines files = window.Snapshot();

  EXPECT_TRUE(window.Close());

  const WindowSight seen = window.Sight();
  EXPECT_FALSE(seen.shown);
  // The snapshot holds names and contents, so a new, a missing and a rewritten file would all
  // show.
  EXPECT_EQ(window.Snapshot(), files);
  EXPECT_TRUE(seen.messages.empty());
}

// A whole turn: the report imported through the dialog, "-->", the orders
// copied, "<--", and the game/turn folder opened again.
void AWholeTurn(WindowDriver& window) {
  const std::string report = window.Write("reports/turn12.rep", Orion7Report());
  ASSERT_TRUE(window.Start());
  const std::string home = window.Sight().currentRow;

  window.AnswerFile(report);
  window.Click(FormCommand::Import);
  // The turn folder did not exist before: the import makes it from the header's game and turn,
  // "Orion7" and 12, the latter written as "012".
  WindowSight seen = window.Sight();
  EXPECT_EQ(seen.info, kOrion7Info);
  EXPECT_EQ(seen.left, (Lines{"Drone", "Big"}));
  EXPECT_EQ(seen.currentRow, "012");

  // The clock moves on before each command that writes, so the time in the info line can tell
  // which command wrote last.
  window.Clock().now = "20.12.2026 04:20:00";
  window.Click(FormCommand::Generate);
  const Lines orders = window.Sight().orders;
  ASSERT_TRUE(Matches(orders, {"T Drone " + kName, "T Big " + kName})) << Joined(orders);

  window.SetClipboard("before");
  window.Click(FormCommand::Copy);
  EXPECT_EQ(window.Clipboard(), CrlfBytes(orders));
  EXPECT_EQ(window.Read("Orion7/012/ts1.dat"), CrlfBytes(orders));

  window.Clock().now = "20.12.2026 04:21:00";
  window.AnswerQuestion(Answer::Yes);
  window.Click(FormCommand::Restore);
  // Worked out from the orders seen earlier, because the random names differ from run to run.
  const Lines back = {"T " + Last(orders[0]) + " Drone", "T " + Last(orders[1]) + " Big"};
  EXPECT_EQ(window.Sight().orders, back);
  EXPECT_EQ(window.Read("Orion7/012/ts0.dat"), "Drone\r\nBig\r\n");

  // Home, then back into the game/turn folder and "Прочитать".
  window.Click(FormCommand::Home);
  EXPECT_EQ(window.Sight().currentRow, home);
  window.EnterRow("Orion7", false);
  window.EnterRow("012", false);
  window.Click(FormCommand::OpenFolder);
  seen = window.Sight();
  EXPECT_TRUE(seen.messages.empty());
  // The restore's time, not the 04:20:00 of the generate command. It is read back from the info
  // file, so this also shows that the restore stored it.
  EXPECT_EQ(seen.info, "Game: Orion7  Turn=012  [20.12.2026 04:21:00]");
  EXPECT_EQ(seen.left, (Lines{"Drone", "Big"}));
  EXPECT_EQ(seen.orders, back);
  EXPECT_TRUE(seen.errors.empty());
}

// The messages and the strip in English; the files do not change with the
// language.
void InEnglish(WindowDriver& window) {
  ASSERT_TRUE(window.Start(Language::English));
  // The .rep name makes it be read as a report, but it has neither a header nor a ship-type table:
  // hence the message and a count of 0 types, though "Alpha" stands in the text.
  window.AnswerFile(window.Write("notes.rep", "Just notes\r\nAlpha\r\n"));
  window.Click(FormCommand::Import);
  const WindowSight seen = window.Sight();
  EXPECT_EQ(seen.messages, Lines{"ATTENTION!  This is not a ZETT report  !!!"});
  EXPECT_EQ(seen.status, "Not a report: 0 types read into the program folder.");
  // The list goes to the program folder because no game or turn could be read from the file.
  EXPECT_EQ(window.Read("ts1.dat"), "");
}

// Another program (the command line, an editor) changes the working
// folder's files while the window stands: the window shows them once it is
// activated again, and not before; an activation with nothing changed
// changes nothing.
void ActivationShowsWhatAnotherProgramWrote(WindowDriver& window) {
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  window.Write("Orion7/012/ts0.dat", "Drone\r\nBig\r\n");
  ASSERT_TRUE(window.Start());
  window.EnterRow("Orion7", false);
  window.EnterRow("012", false);
  window.Click(FormCommand::OpenFolder);
  const std::string opened = window.Sight().status;
  window.Activate();
  // An unchanged status line shows that the activation found nothing new; otherwise it would hold
  // the note about changed files.
  EXPECT_EQ(window.Sight().status, opened);

  std::string info = Orion7Info();
  // Both times have 19 characters, so the rest of the file stays as it is.
  info.replace(info.find("06.09.2003 14:35:10"), 19, "20.12.2026 05:00:00");
  window.Write("Orion7/012/ts0.dat", "Drone X1\r\nBig X2\r\n");
  window.Write("Orion7/012/ts1.dat", "T Drone X1\r\nT Big X2\r\n");
  window.Write("Orion7/012/Tarnix.ini", info);
  // The disk has already changed, but the window has not been activated, so it still shows the old
  // lists.
  EXPECT_EQ(window.Sight().left, (Lines{"Drone", "Big"})) << "shown once the window is activated";
  window.Activate();

  const WindowSight seen = window.Sight();
  EXPECT_EQ(seen.left, (Lines{"Drone X1", "Big X2"}));
  EXPECT_EQ(seen.orders, (Lines{"T Drone X1", "T Big X2"}));
  EXPECT_EQ(seen.info, "Game: Orion7  Turn=012  [20.12.2026 05:00:00]");
  EXPECT_EQ(seen.status, kFilesChanged);
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_TRUE(seen.messages.empty());
}

// The copy puts on the clipboard what ts1.dat holds when it is pressed,
// also after another program changed it, and nothing where it cannot be
// read.
void CopyGivesWhatTs1DatHoldsNow(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha X\r\n");
  window.Write("ts1.dat", "T Alpha X\r\n");
  ASSERT_TRUE(window.Start());
  window.SetClipboard("before");
  // The window is not activated after these writes, so it still shows the old lists when the copy
  // is pressed; the copy itself has to look at the disk.
  window.Write("ts0.dat", "Alpha Y\r\nBeta Z\r\n");
  window.Write("ts1.dat", "T X Y\r\nT Beta Z\r\n");

  window.Click(FormCommand::Copy);
  WindowSight seen = window.Sight();
  EXPECT_EQ(window.Clipboard(), "T X Y\r\nT Beta Z\r\n");
  EXPECT_EQ(seen.left, (Lines{"Alpha Y", "Beta Z"}));
  EXPECT_EQ(seen.orders, (Lines{"T X Y", "T Beta Z"}));
  EXPECT_EQ(seen.ordersSelected, "T X Y\r\nT Beta Z");
  // Both facts stand in one line: first that the files had changed, then the two orders copied.
  EXPECT_EQ(seen.status, kFilesChanged + " В буфер обмена скопированы 2 строки приказов.");

  window.Write("ts1.dat", "T Y W\r\n");
  // The file is changed and then refused, so the copy cannot know the new orders. The clipboard
  // must keep the earlier text, and the orders box must not go on showing lines that may be out of
  // date.
  window.Files().unreadableNames = {"ts1.dat"};
  window.Click(FormCommand::Copy);
  seen = window.Sight();
  EXPECT_EQ(window.Clipboard(), "T X Y\r\nT Beta Z\r\n");
  EXPECT_EQ(seen.errors, Lines{"Cannot open file " + window.At("ts1.dat") + kRefused});
  EXPECT_EQ(seen.orders, Lines{});
}

// The question about pending orders waits for the player with the folder
// let go: another program's command may work there meanwhile. Asked again
// of the lists that program left, "-->" starts from them; cancelled, "<--"
// changes nothing and shows them.
void TheQuestionIsAskedWithTheFolderLetGo(WindowDriver& window) {
  window.Write("ts0.dat", "Alpha\r\nBeta\r\n");
  ASSERT_TRUE(window.Start());
  window.Click(FormCommand::Generate);
  bool freeWhileAsked = false;
  window.WhileTheQuestionIsAsked([&] {
    // A second file system object plays the other program and tries to lock the folder itself.
    HostFileSystem other;
    // With a patience of 0 the lock is granted at once or not at all, so ok() means that the
    // window did not hold it. The lock object ends with this statement, so it is released again
    // before the writes below.
    freeWhileAsked = other.LockFolder(window.Folder(), std::chrono::milliseconds(0)).ok();
    window.Write("ts0.dat", "Gamma X1\r\n");
    window.Write("ts1.dat", "T Gamma X1\r\n");
  });
  // Two answers are needed: one for the question about the first orders and one for the question
  // asked again about the lists that the other program wrote meanwhile.
  window.AnswerQuestion(Answer::Yes);
  window.AnswerQuestion(Answer::Yes);

  window.Click(FormCommand::Generate);
  WindowSight seen = window.Sight();
  EXPECT_TRUE(freeWhileAsked);
  EXPECT_EQ(seen.questions.size(), 2u);
  // Starts from X1, the new name in the other program's order "T Gamma X1", and not from the names
  // that the first generate made.
  ASSERT_TRUE(Matches(seen.orders, {"T X1 " + kName})) << Joined(seen.orders);
  EXPECT_EQ(seen.left, Lines{"Gamma " + Last(seen.orders[0])});
  EXPECT_EQ(window.Read("ts1.dat"), CrlfBytes(seen.orders));

  window.WhileTheQuestionIsAsked([&] {
    window.Write("ts0.dat", "Delta Y1\r\n");
    window.Write("ts1.dat", "T Delta Y1\r\n");
  });
  // One answer is enough here: a cancelled question is not asked again, so the total goes from 2
  // to 3.
  window.AnswerQuestion(Answer::Cancel);
  window.Click(FormCommand::Restore);
  seen = window.Sight();
  EXPECT_EQ(seen.questions.size(), 3u);
  EXPECT_EQ(seen.left, Lines{"Delta Y1"});
  EXPECT_EQ(seen.orders, Lines{"T Delta Y1"});
  EXPECT_EQ(window.Read("ts1.dat"), "T Delta Y1\r\n");
  EXPECT_TRUE(seen.errors.empty());
}

// clang-format off
std::vector<StartCase> StartCases() {
  // The second case uses 'Ё', which code page 1251 keeps at A8, apart from the run of the other
  // Russian letters from C0 to FF; a conversion that handled just that run would fail here.
  return {
      {"FirstStartNoListFiles", "", "", {}, {}},
      {"BothListFilesCyrillicInCodePage1251", Cp1251Bytes("Альфа X\r\nЁж\r\n"), "T X Y\r\n",
       {"Альфа X", "Ёж"}, {"T X Y"}}};
}

std::vector<ImportCase> ImportCases() {
  // The first and the third case import the same bytes. As turn12.rep they give the two ship types
  // in the turn folder; as turn12.txt they give the first word of each of the 11 lines, with ""
  // for the blank ones, in the program folder. The odd report has a ship-type table but no valid
  // header, so its type is read after the message.
  return {
      {"ReportExtensionInLowerCase", "turn12.rep", Orion7Report(), {"Drone", "Big"}, kOrion7Info,
       {}, "Orion7/012/", "012"},
      {"ReportWhoseHeaderIsNotRecognised", "odd.REP",
       "Hello\r\n\r\nYour Ship Types\r\nName\r\nScout 1\r\n", {"Scout"}, "", {kNotAReport},
       "", ""},
      {"ReportSavedAsATextFile", "turn12.txt", Orion7Report(),
       {"", "Zorgans", "KORVAXIS", "Size:", "", "Your", "Name", "Drone", "Big", "", "Your"}, "",
       {}, "", ""},
      {"TextFileFirstWordsBlankLinesKeptCyrillic", "types.txt",
       Cp1251Bytes("Ёрш 1 2\r\n\r\nBeta\tx\r\n"), {"Ёрш", "", "Beta"}, "", {}, "", ""},
      {"TextFileSavedAsUtf8WithAByteOrderMark", "types.txt",
       "\xEF\xBB\xBF" "Ёрш 1 2\r\n\r\nBeta\tx\r\n", {"Ёрш", "", "Beta"}, "", {}, "", ""}};
}
// clang-format on

template <typename Case, typename Run>
void AddCases(std::vector<WindowScenario>& scenarios, const std::string& prefix,
              const std::vector<Case>& cases, Run run) {
  for (const Case& c : cases) {
    // The case is copied into the function, because the vector passed in is a temporary that is
    // gone before the scenarios run.
    scenarios.push_back({prefix + c.name, [c, run](WindowDriver& window) { run(window, c); }});
  }
}

}  // namespace

std::string WindowDriver::At(const std::string& relative) {
  return Folder() + InHostStyle(relative);
}

std::string WindowDriver::Write(const std::string& relative, const std::string& bytes) {
  // The path goes through the core's bytes, so a name with Cyrillic letters reaches the disk in
  // the same form as the program's own files.
  const std::filesystem::path path = HostPathOf(At(relative));
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream is closed at the end of this statement, so the bytes are on their way to
  // the file before the window can be told to read it. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
  return At(relative);
}

std::string WindowDriver::Read(const std::string& relative) {
  std::ifstream file(HostPathOf(At(relative)), std::ios::binary);
  // A missing file gives an empty text; a scenario that must tell it from an empty file asks
  // Exists as well.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool WindowDriver::Exists(const std::string& relative) {
  return std::filesystem::exists(HostPathOf(At(relative)));
}

// Gives one "path=bytes" text for each regular file below the folder, so two snapshots are equal
// when the same files hold the same bytes. Folders without files do not show.
std::vector<std::string> WindowDriver::Snapshot() {
  const std::filesystem::path root = HostPathOf(Folder());
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // Written with '/' on each platform, which is the form that Read takes.
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    files.push_back(relative + "=" + Read(relative));
  }
  // The iterator gives the entries in no fixed order, so they are sorted before two snapshots can
  // be compared.
  std::sort(files.begin(), files.end());
  return files;
}

// Looks up the first button with this command in the form's table and answers its name, or an
// empty text when there is none. The kind is checked as well, so another kind of control with the
// same command is passed over.
std::string ButtonOf(FormCommand command) {
  for (const FormControl& control : Form1Controls) {
    if (control.kind == ControlKind::Button && control.command == command) {
      return std::string(control.name);
    }
  }
  return {};
}

// Builds the full list of scenarios: first the table-driven starts and imports, then the single
// ones, then those repeated for each way of entering a folder and each command. Nothing runs here;
// each entry holds a name and a function that takes the driver.
std::vector<WindowScenario> WindowScenarios() {
  std::vector<WindowScenario> scenarios;
  AddCases(scenarios, "Start", StartCases(), StartShowsTheProgramFoldersLists);
  AddCases(scenarios, "Import", ImportCases(), ImportAsksTheDialogAndFillsTheLists);
  const std::pair<const char*, void (*)(WindowDriver&)> single[] = {
      {"StartOnAReadOnlyDiskRefuses", StartOnAReadOnlyDiskRefuses},
      {"StartWithAnUnreadableListOpensWithWhatWasLoaded",
       StartWithAnUnreadableListOpensWithWhatWasLoaded},
      {"CancelledImportChangesNothing", CancelledImportChangesNothing},
      {"PlatformErrorsAreShownAndTheWindowGoesOn", PlatformErrorsAreShownAndTheWindowGoesOn},
      {"GenerateThenRestore", GenerateThenRestore},
      {"GenerateWithDifferentLineCountsWarns", GenerateWithDifferentLineCountsWarns},
      {"CopyPutsTheWholeOrdersOnTheClipboard", CopyPutsTheWholeOrdersOnTheClipboard},
      {"CopyOfAnEmptyOrdersListLeavesTheClipboard", CopyOfAnEmptyOrdersListLeavesTheClipboard},
      {"AListsSelectionLastsUntilTheListChanges", AListsSelectionLastsUntilTheListChanges},
      {"SingleClickOnlyHighlights", SingleClickOnlyHighlights},
      {"HomeMovesOnlyTheFolderList", HomeMovesOnlyTheFolderList},
      {"ACloseDuringAnImportWaitsForItsEnd", ACloseDuringAnImportWaitsForItsEnd},
      {"ADroppedFileIsImported", ADroppedFileIsImported},
      {"ClosingAsksNothingAndWritesNothing", ClosingAsksNothingAndWritesNothing},
      {"AWholeTurn", AWholeTurn},
      {"InEnglish", InEnglish},
      {"ActivationShowsWhatAnotherProgramWrote", ActivationShowsWhatAnotherProgramWrote},
      {"CopyGivesWhatTs1DatHoldsNow", CopyGivesWhatTs1DatHoldsNow},
      {"TheQuestionIsAskedWithTheFolderLetGo", TheQuestionIsAskedWithTheFolderLetGo},
  };
  for (const auto& [name, run] : single) scenarios.push_back({name, run});
  for (const bool byKeyboard : {false, true}) {
    // The flag is captured by value, as the loop variable is gone when the scenario runs.
    scenarios.push_back(
        {byKeyboard ? "EnteringAFolderByEnterFeedsRead" : "EnteringAFolderByDoubleClickFeedsRead",
         [byKeyboard](WindowDriver& window) { EnteringAFolderFeedsRead(window, byKeyboard); }});
  }
  for (const FormCommand command :
       {FormCommand::Import, FormCommand::Copy, FormCommand::Generate, FormCommand::Restore,
        FormCommand::OpenFolder, FormCommand::Home, FormCommand::None}) {
    // None has no button to be named after and gets "Drop". The others take their button's name
    // from the form, which keeps the scenario names distinct as long as the button names are.
    const std::string what = command == FormCommand::None ? "Drop" : ButtonOf(command);
    scenarios.push_back({"DuringAnImport" + what + "IsRefused", [command](WindowDriver& window) {
                           CommandsDuringAnImportAreRefused(window, command);
                         }});
  }
  return scenarios;
}

}  // namespace tarnix::testing
