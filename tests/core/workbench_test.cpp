// The commands of a turn through Workbench, on real temporary folders (and on
// the memory file system where a Windows drive is needed).
#include "workbench.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files.h"
#include "memory_filesystem.h"
#include "platform_error.h"
#include "temp_folder.h"
#include "workbench_fakes.h"

namespace tarnix {
namespace {

using ::tarnix::testing::Desk;
using ::tarnix::testing::DrawsFor;
using ::tarnix::testing::FakeNotifier;
using ::tarnix::testing::HostBytes;
using ::tarnix::testing::MemoryFileSystem;
using ::tarnix::testing::ScriptedRandom;
using ::tarnix::testing::TempFolder;

std::string FixturePath(const std::string& name) {
  return std::string(TARNIX_FIXTURES) + "/workbench/" + name;
}

// Binary mode keeps "\r\n" as two bytes on platforms that translate line ends in text mode; the
// counts and copies made from a fixture depend on that. A fixture that cannot be opened gives an
// empty string, not an error.
std::string FixtureBytes(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "a;b;c" -> {"a", "b", "c"}; "" -> no lines.
std::vector<Text> Split(std::string_view list) {
  std::vector<Text> lines;
  // Without this return an empty text would give one empty line. The tables need the difference:
  // "" stands for a list with no lines at all.
  if (list.empty()) return lines;
  size_t at = 0;
  for (;;) {
    const size_t end = list.find(';', at);
    // The last piece is taken with a length of npos, which substr reads as "up to the end".
    // Neighbouring separators give an empty line and so does one at the end: "a;;b" becomes a, "",
    // b, and "a;" becomes a, "".
    lines.emplace_back(list.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return lines;
    at = end + 1;
  }
}

// The bytes of a list file built line by line.
std::string Bytes(const std::vector<Text>& lines) {
  // The last line gets its "\r\n" too, so a file whose final line lacks one has to be written out
  // as a literal. No lines give no bytes.
  std::string out;
  for (const Text& line : lines) out += line + "\r\n";
  return out;
}

// A random name is exactly sixteen characters drawn from '.', '_' and '-'. Sixteen dots pass;
// fifteen dots, or a single letter among them, do not.
bool IsRandomName(std::string_view name) {
  return name.size() == 16 && name.find_first_not_of("._-") == std::string_view::npos;
}

// The defaulted comparison goes over section, key and value, which lets a test compare a whole
// vector of entries with one EXPECT_EQ. Case and spaces count.
struct IniEntry {
  Text section, key, value;
  friend bool operator==(const IniEntry&, const IniEntry&) = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows "[GAME] Turn=012"
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const IniEntry& e) {
  return out << "[" << e.section << "] " << e.key << "=" << e.value;
}

// The entries of an ini file in the order they stand in it.
std::vector<IniEntry> IniEntries(const std::string& bytes) {
  std::vector<IniEntry> entries;
  Text section;
  const LineList lines = LineList::FromBytes(bytes);
  for (const Text& line : lines.Lines()) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      // For "[GAME]" the bracket is found at 5, so substr(1, 4) gives GAME. The name then applies
      // to each entry below it until the next section line; entries before the first section get
      // an empty section name.
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    // The first '=' divides the line, so a value may contain further ones: "Turn=012" has it at 4
    // and gives the key Turn and the value 012. Lines other than sections and empty lines are
    // expected to hold an '='. Nothing is trimmed, so stray spaces show up in a comparison.
    const size_t eq = line.find('=');
    entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
  }
  return entries;
}

// A report with a valid header for the game and turn, and a ship-type table.
std::string MakeReport(std::string_view game, int turn, const std::vector<Text>& rows) {
  // The game name goes in unchanged, which lets a test put characters into the header that no
  // folder name may have. The turn is written without leading zeros, so turn 5 reads "Turn 5" and
  // the padding to 005 has to come from the import.
  std::string report = "Me KORVAXIS " + Text(game) + " Turn " + std::to_string(turn) +
                       " Tue Mar 11 09:15:40 2003\r\nKORVAXIS version 3.02\r\n"
                       "Size: 200 Planets: 150 Players: 12\r\n\r\nYour Ship Types\r\n"
                       "Name D A\r\n";
  for (const Text& row : rows) report += row + "\r\n";
  // The empty line after the rows closes the table.
  return report + "\r\n";
}

// No test sets the clock to this value; the expectations hold because the clock of a Desk shows it
// from the beginning. Changing it here means changing that clock as well. Later is assigned by the
// tests that need to tell two moments apart.
const Text Now = "06.09.2003 14:35:10";
const Text Later = "07.09.2003 10:00:00";

// GoogleTest builds a new object of this class for each test, so every test gets its own temporary
// folder, Desk and Workbench. A test writes its files first if they should be loaded and then
// calls Start, which nothing here does for it.
class WorkbenchTest : public ::testing::Test {
 protected:
  // The path is joined without a separator, so Folder() has to end with one. Tarnix.exe itself is
  // never created in the temporary folder: Start works from the path alone, and Snapshot can be
  // empty after it.
  bool Start() { return wb.Start(temp.Folder() + "Tarnix.exe"); }
  Text Prog() const { return temp.Folder(); }
  // Plays a user who picks a file: one answer is queued and Import takes it from the chooser.
  // Calling Import with nothing queued plays a cancelled dialog.
  CommandResult Choose(const std::string& path) {
    desk.chooser.answers.push_back(path);
    return wb.Import();
  }
  // Every file below the program folder with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path())) {
      const auto relative = HostBytes(std::filesystem::relative(entry.path(), temp.Path()));
      // Folders are recorded as well, under a fixed marker, so an empty folder left behind makes
      // two snapshots differ. The map sorts by relative path, which makes the comparison
      // independent of the order in which the directory is walked.
      files[relative] = entry.is_regular_file() ? temp.Read(relative) : "<folder>";
    }
    return files;
  }

  // The order of these members matters. Desk is built on fs and wb refers into desk, so each has
  // to be declared after the one it uses; destruction then runs the other way round and no
  // reference outlives its target.
  TempFolder temp;
  HostFileSystem fs;
  Desk desk{fs};
  Workbench& wb = desk.wb;
};

// ---------------------------------------------------------------- start-up

TEST_F(WorkbenchTest, FirstStartShowsTheProgramFolderWithEmptyLists) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(wb.ProgramFolder(), Prog());
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(wb.FolderListCurrent(), Prog());
  EXPECT_TRUE(wb.FolderHighlighted());
  EXPECT_EQ(wb.DialogInitialFolder(), Prog());
  EXPECT_TRUE(wb.LeftList().Empty());
  EXPECT_TRUE(wb.OrdersList().Empty());
  EXPECT_EQ(wb.InfoLine(), "");
  // Start has to seed the random source, and do so once; the names drawn by Generate come from it.
  EXPECT_EQ(desk.seeded.seeds, 1);
  EXPECT_TRUE(desk.notifier.events.empty());
  EXPECT_TRUE(Snapshot().empty()) << "the write probe leaves nothing behind";
}

TEST_F(WorkbenchTest, StartLoadsTheListFilesOfTheProgramFolderOnly) {
  temp.Write("ts0.dat", "Alpha X1\r\nBeta");
  temp.Write("ts1.dat", "T Alpha X1\r\n");
  temp.Write("Orion7/012/ts0.dat", "Other\r\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(wb.LeftList().Lines(), Split("Alpha X1;Beta"));
  EXPECT_EQ(wb.OrdersList().Lines(), Split("T Alpha X1"));
  EXPECT_EQ(wb.InfoLine(), "");
}

TEST(WorkbenchStartTest, ReadOnlyDriveRefusesAfterLoadingTheLists) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.SetReadOnly('C', true);
  Desk desk(fs);
  EXPECT_FALSE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  // Exactly one message is expected. The refusal is the last thing to happen, so the folder and
  // the left list checked below are already in place.
  EXPECT_EQ(desk.notifier.events, std::vector<Text>{MsgReadOnlyDisk});
  EXPECT_EQ(desk.wb.ProgramFolder(), "C:\\Tool\\");
  EXPECT_EQ(desk.wb.LeftList().Lines(), Split("Alpha"));
  EXPECT_EQ(fs.AllFiles(), (std::vector<Text>{"C:\\Tool\\Tarnix.exe", "C:\\Tool\\ts0.dat"}));
}

// ------------------------------------------------------------------ import

TEST_F(WorkbenchTest, ImportOfAReportMakesTheGameTurnFolder) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);

  ASSERT_EQ(desk.chooser.asked.size(), 1u);
  EXPECT_EQ(desk.chooser.asked[0].filter, OpenDialogFilter);
  EXPECT_EQ(desk.chooser.asked[0].defaultExtension, "TXT");
  EXPECT_EQ(desk.chooser.asked[0].initialFolder, Prog());

  // The report's turn 12 becomes the folder name 012 below the game's folder. From here on lists,
  // backups and the info file belong to this folder, not to the program folder.
  const Text game = temp.At("Orion7/012/");
  EXPECT_EQ(wb.WorkingFolder(), game);
  EXPECT_EQ(wb.FolderListCurrent(), game);
  EXPECT_EQ(wb.DialogInitialFolder(), Prog()) << "the import does not move the dialog";
  EXPECT_EQ(wb.InfoLine(), "Game: Orion7  Turn=012  [" + Now + "]");
  EXPECT_EQ(wb.LeftList().Lines(), Split("Scout;Cruiser;Dreadnought"));
  EXPECT_TRUE(wb.OrdersList().Empty());
  EXPECT_EQ(wb.ReportLines().Count(),
            LineList::FromBytes(FixtureBytes("orion7_turn12.rep")).Count());
  EXPECT_GE(desk.events.calls, 4) << "messages are processed while the header is read";
  EXPECT_TRUE(desk.notifier.events.empty());

  EXPECT_EQ(temp.Read("Orion7/012/ts0.dat"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  // Read also gives an empty string for a file that does not exist, as the rename table shows
  // where no ts1.dat is there. Only together with Exists does the next check prove that an empty
  // orders file was written.
  EXPECT_TRUE(temp.Exists("Orion7/012/ts1.dat"));
  EXPECT_EQ(temp.Read("Orion7/012/ts1.dat"), "");
  EXPECT_FALSE(temp.Exists("ts0.dat")) << "nothing is written in the program folder";

  // Written as byte escapes, the expected text stays the same whatever encoding this source is
  // saved in. The info file is compared byte for byte, with no conversion.
  const Text about =
      "Korvaxis. \xcf\xe5\xf0\xe5\xe8\xec\xe5\xed\xee\xe2\xe0\xed\xe8\xe5 \xf2\xe8\xef\xee\xe2 "
      "\xea\xee\xf0\xe0\xe1\xeb\xe5\xe9 \xf1\xeb\xf3\xf7\xe0\xe9\xed\xfb\xec "
      "\xee\xe1\xf0\xe0\xe7\xee\xec (\xe2\xee\xe5\xed\xed\xe0\xff "
      "\xf5\xe8\xf2\xf0\xee\xf1\xf2\xfc)";
  // The order counts here, since IniEntries keeps the order of the file: ABOUT, then GAME, then
  // WORK. The spelling YesOfCouse is deliberate data: OpenFolder looks for this exact word, and a
  // folder marked with YesOfCourse is refused further down.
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
      {"WORK", "DateTime", Now},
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
  // On a drive-letter path the new folders are joined with backslashes and the result ends with
  // one. Turn 5 becomes 005, and the info file below has to carry the same padded form.
  EXPECT_EQ(desk.wb.WorkingFolder(), "C:\\Tool\\Orion7\\005\\");
  EXPECT_EQ(fs.GetFile("C:\\Tool\\Orion7\\005\\ts0.dat"), "Scout\r\nCruiser\r\n");
  EXPECT_EQ(fs.GetFile("C:\\Tool\\Orion7\\005\\ts1.dat"), "");
  EXPECT_EQ(ReadIniText(fs, "C:\\Tool\\Orion7\\005\\Tarnix.ini", "GAME", "Turn", ""), "005");
  EXPECT_EQ(ReadIniText(fs, "C:\\Tool\\Orion7\\005\\Tarnix.ini", "ABOUT", "ItsMe", ""),
            "YesOfCouse");
}

TEST_F(WorkbenchTest, GameTurnFolderFollowsTheTurnAndTheExtensionInAnyCase) {
  // Three digits are a minimum width, not a fixed one: 7 gives 007 and 0 gives 000, while 1234
  // keeps its four digits. The file names vary the case of the extension, and d.x.rep shows that
  // the part after the last dot decides.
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
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path =
        temp.Write(std::string("in/") + c.file, MakeReport("Orion7", c.turn, {"Hawk"}));
    EXPECT_EQ(wb.ImportFile(path), CommandResult::Done);
    // Each pass starts with the working folder of the previous one. The new folder must still be
    // made below the program folder, not nested as Orion7/007/Orion7/000.
    EXPECT_EQ(wb.WorkingFolder(), temp.At(c.folder));
    EXPECT_EQ(temp.Read(std::string(c.folder) + "ts0.dat"), "Hawk\r\n");
  }
}

TEST_F(WorkbenchTest, GameNamesThatCannotBeOneFolderAreNotAReport) {
  // Refused are names with a separator or a colon, names of dots alone, and names with a control
  // character (0x01 and 0x1f stand for the range's two ends). A dot is harmless beside other
  // characters, hence "..x" and "Orion.7", and bytes above 0x7f are accepted. The hex escapes end
  // before the "i" because it is no hex digit.
  struct Case {
    Text game;
    bool accepted;
  } cases[] = {
      {"Or\\ion", false},   {"Or/ion", false},
      {"Or:ion", false},    {".", false},
      {"...", false},       {"Or\x01ion", false},
      {"Or\x1fion", false}, {"..x", true},
      {"Orion.7", true},    {"\xce\xf0\xe8\xee\xed", true},
  };
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    desk.notifier.events.clear();
    const auto path = temp.Write("in/game.rep", MakeReport(c.game, 3, {"Hawk 1 0", "Eagle 2 1"}));
    const CommandResult result = wb.ImportFile(path);
    EXPECT_EQ(wb.LeftList().Lines(), Split("Hawk;Eagle")) << "the table is read either way";
    if (c.accepted) {
      EXPECT_EQ(result, CommandResult::Done);
      EXPECT_EQ(wb.WorkingFolder(), temp.At(c.game + "/003/"));
      EXPECT_TRUE(desk.notifier.events.empty());
    } else {
      EXPECT_EQ(result, CommandResult::Refused);
      EXPECT_EQ(desk.notifier.events, std::vector<Text>{MsgNotAReport});
      EXPECT_EQ(wb.WorkingFolder(), Prog());
      EXPECT_EQ(wb.InfoLine(), "");
      // A refused header does not discard the table. It is saved in the program folder, where the
      // working folder has stayed, together with an empty orders list.
      EXPECT_EQ(temp.Read("ts0.dat"), "Hawk\r\nEagle\r\n");
      EXPECT_EQ(temp.Read("ts1.dat"), "");
    }
  }
  // Only the accepted names made folders (besides the input folder).
  std::set<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
    // The program folder also holds the ts0.dat and ts1.dat of the refused names, so plain files
    // are passed over. A set makes the order of the directory walk irrelevant.
    if (entry.is_directory()) folders.insert(HostBytes(entry.path().filename()));
  }
  EXPECT_EQ(folders, (std::set<std::string>{"in", "..x", "Orion.7", "\xce\xf0\xe8\xee\xed"}));
}

TEST_F(WorkbenchTest, ReportWithoutAHeaderStillGivesItsTableInTheProgramFolder) {
  ASSERT_TRUE(Start());
  // The folder list is moved to a place that differs from the program folder, so that a later
  // change would be noticed. The path goes in without a final separator and comes back with one.
  wb.EnterFolder(temp.At("elsewhere"));
  EXPECT_EQ(Choose(FixturePath("not_a_report.rep")), CommandResult::Refused);
  EXPECT_EQ(desk.notifier.events, std::vector<Text>{MsgNotAReport});
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(wb.FolderListCurrent(), temp.At("elsewhere/")) << "the folder list is not moved";
  EXPECT_EQ(wb.LeftList().Lines(), Split("Hawk;Eagle"));
  EXPECT_EQ(temp.Read("ts0.dat"), "Hawk\r\nEagle\r\n");
  EXPECT_EQ(temp.Read("ts1.dat"), "");
  // Without a game and turn there is nothing to record, so this import leaves no info file.
  EXPECT_FALSE(temp.Exists("Tarnix.ini"));
}

TEST_F(WorkbenchTest, EmptyReportSavesEmptyListsWithoutAMessage) {
  const auto path = temp.Write("in/empty.rep", "");
  // The old line proves that an empty result really replaces the file: if saving were skipped for
  // an empty list, "Old" would survive.
  temp.Write("ts0.dat", "Old\r\n");
  ASSERT_TRUE(Start());
  // An empty report counts as done, unlike one with lines but no valid header, which is refused
  // with a message. The header is not even looked for, so no messages are processed.
  EXPECT_EQ(wb.ImportFile(path), CommandResult::Done);
  EXPECT_TRUE(desk.notifier.events.empty());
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
  // An empty line gives an empty entry instead of being dropped, so the entries keep the positions
  // of the lines they came from.
  EXPECT_EQ(wb.LeftList().Lines(), Split("Scout;;Cruiser;Frigate;;Drone"));
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(temp.Read("ts0.dat"), "Scout\r\n\r\nCruiser\r\nFrigate\r\n\r\nDrone")
      << "the last line had no line end and is written back without one";
  EXPECT_EQ(temp.Read("ts1.dat"), "");

  EXPECT_EQ(wb.ImportFile(reportAsText), CommandResult::Done);
  const LineList report = LineList::FromBytes(FixtureBytes("orion7_turn12.rep"));
  // Read as a report, this file would give three ship types. Here the list has one entry for every
  // line of the file, and the entries checked below include words from the header.
  ASSERT_EQ(wb.LeftList().Count(), report.Count());
  EXPECT_EQ(wb.LeftList().Get(1), "Zorgans");
  EXPECT_EQ(wb.LeftList().Get(2), "KORVAXIS");
  EXPECT_EQ(wb.LeftList().Get(14), "Cruiser");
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
  // These have to be copies. References would follow the lists, and the checks below would compare
  // each list with itself.
  const LineList left = wb.LeftList(), orders = wb.OrdersList();
  const Text info = wb.InfoLine(), working = wb.WorkingFolder();

  EXPECT_EQ(wb.Import(), CommandResult::Nothing);  // no answer queued: cancelled
  EXPECT_EQ(desk.chooser.asked.size(), 2u);
  EXPECT_EQ(wb.LeftList(), left);
  EXPECT_EQ(wb.OrdersList(), orders);
  EXPECT_EQ(wb.InfoLine(), info);
  EXPECT_EQ(wb.WorkingFolder(), working);
  EXPECT_EQ(Snapshot(), files);
}

TEST_F(WorkbenchTest, ReimportReusesTheFolderAndKeepsBackupsAndOtherKeys) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  // A key the program does not write itself. It survives only if the second import updates the
  // existing info file instead of making a new one.
  WriteIniText(fs, temp.At("Orion7/012/Tarnix.ini"), "USER", "Note", "mine");
  const std::string leftBackup = temp.Read("Orion7/012/ts0.da~");
  const std::string ordersBackup = temp.Read("Orion7/012/ts1.da~");

  // Another time is needed here, since with the same one an info file left untouched would look
  // like an updated one.
  desk.clock.now = Later;
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_EQ(temp.Read("Orion7/012/ts0.dat"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_EQ(temp.Read("Orion7/012/ts1.dat"), "");
  // The import replaces both lists but does not touch the backups, so they still hold what
  // Generate saved. They are compared with copies taken before the second import.
  EXPECT_EQ(temp.Read("Orion7/012/ts0.da~"), leftBackup);
  EXPECT_EQ(temp.Read("Orion7/012/ts1.da~"), ordersBackup);
  const Text ini = temp.At("Orion7/012/Tarnix.ini");
  EXPECT_EQ(ReadIniText(fs, ini, "WORK", "DateTime", ""), Later);
  EXPECT_EQ(ReadIniText(fs, ini, "USER", "Note", ""), "mine");
  EXPECT_EQ(wb.InfoLine(), "Game: Orion7  Turn=012  [" + Later + "]");
}

TEST_F(WorkbenchTest, FileThatCannotBeOpenedStopsTheImportWithListsEmptied) {
  temp.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  const auto files = Snapshot();
  for (const char* name : {"missing.rep", "missing.txt"}) {
    SCOPED_TRACE(name);
    const Text path = temp.At(name);
    // The try block is used because the message is checked, not just the type. ADD_FAILURE reports
    // a missing exception without ending the test, so the state after the call is still examined.
    try {
      wb.ImportFile(path);
      ADD_FAILURE() << "no error raised";
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
    // By the time the file is opened, the import has gone back to the program folder and emptied
    // the boxes and the info line. Nothing on disk has changed: the program folder's ts0.dat still
    // holds Alpha although the left list is empty.
    EXPECT_EQ(wb.WorkingFolder(), Prog());
    EXPECT_TRUE(wb.LeftList().Empty());
    EXPECT_TRUE(wb.OrdersList().Empty());
    EXPECT_EQ(wb.InfoLine(), "");
    EXPECT_EQ(Snapshot(), files);
  }
}

TEST_F(WorkbenchTest, GameFolderThatCannotBeMadeStopsAtTheFirstInfoWrite) {
  // A plain file that bears the game's name blocks the folder, because no directory can be made
  // under that path.
  temp.Write("Orion7", "a file where the game folder should go");
  ASSERT_TRUE(Start());
  const auto files = Snapshot();
  const Text ini = temp.At("Orion7/012/Tarnix.ini");
  try {
    Choose(FixturePath("orion7_turn12.rep"));
    ADD_FAILURE() << "no error raised";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
  }
  // The working folder is switched before the info file is written, so it already names a folder
  // that does not exist. The left list and the folder list come later in the import and are not
  // reached.
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_TRUE(wb.LeftList().Empty());
  EXPECT_EQ(wb.FolderListCurrent(), Prog());
  EXPECT_EQ(wb.InfoLine(), "");
  EXPECT_EQ(Snapshot(), files);
}

TEST_F(WorkbenchTest, ListFileThatCannotBeWrittenStopsTheImport) {
  // A directory with the list file's name cannot be opened as a file for writing. Start has to
  // cope with it as well and must still succeed.
  std::filesystem::create_directory(temp.Path() / "ts0.dat");
  ASSERT_TRUE(Start());
  try {
    Choose(FixturePath("types.txt"));
    ADD_FAILURE() << "no error raised";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + temp.At("ts0.dat"));
  }
  // The left list is filled before it is saved, so the box shows the new lines despite the error.
  // ts0.dat is saved first; the stop there means that ts1.dat is never begun.
  EXPECT_EQ(wb.LeftList().Lines(), Split("Scout;;Cruiser;Frigate;;Drone"));
  EXPECT_FALSE(temp.Exists("ts1.dat"));
}

TEST_F(WorkbenchTest, CommandsDuringTheHeaderReadingAreRefused) {
  ASSERT_TRUE(Start());
  // Written after Start, so this line is on disk but not in the orders box. The import itself
  // saves to Orion7/012, and a refused command that wrote to the program folder would overwrite
  // this file.
  temp.Write("ts1.dat", "T Alpha X1\r\n");
  std::vector<CommandResult> results;
  int pumps = 0;
  // The hook runs inside Import, each time messages are processed while the header is read. It
  // plays a user who presses other buttons in the middle of the import: each command must return
  // Busy and leave the lists and folders alone.
  desk.events.hook = [&] {
    ++pumps;
    EXPECT_TRUE(wb.Importing());
    const LineList left = wb.LeftList(), orders = wb.OrdersList();
    const Text working = wb.WorkingFolder(), current = wb.FolderListCurrent();
    desk.chooser.answers.push_back(FixturePath("types.txt"));
    results.push_back(wb.Import());
    results.push_back(wb.ImportFile(FixturePath("types.txt")));
    results.push_back(wb.Generate());
    results.push_back(wb.Restore());
    results.push_back(wb.OpenFolder());
    results.push_back(wb.Home());
    // A refused Import does not take its answer from the queue. Dropping it here keeps the answers
    // from piling up over the calls.
    desk.chooser.answers.clear();
    EXPECT_EQ(wb.LeftList(), left);
    EXPECT_EQ(wb.OrdersList(), orders);
    EXPECT_EQ(wb.WorkingFolder(), working);
    EXPECT_EQ(wb.FolderListCurrent(), current);
  };
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  EXPECT_FALSE(wb.Importing());
  // The comparison below is built from the size of results itself and would hold for an empty
  // vector too. This assertion rules that out: four calls of the hook give at least 24 results.
  ASSERT_GE(pumps, 4);
  EXPECT_EQ(results, std::vector<CommandResult>(results.size(), CommandResult::Busy));
  EXPECT_EQ(desk.chooser.asked.size(), 1u) << "the refused import never asked the dialog";
  EXPECT_TRUE(desk.notifier.events.empty());
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_EQ(wb.LeftList().Lines(), Split("Scout;Cruiser;Dreadnought"));
  EXPECT_EQ(temp.Read("ts1.dat"), "T Alpha X1\r\n") << "no refused command wrote a file";
  EXPECT_FALSE(temp.Exists("ts0.dat"));
}

// --------------------------------------------------------- rename commands
// Tokens "X1", "X2", ... in the tables below stand for random type names.
bool IsToken(std::string_view word) {
  // "X1" and "X12" are tokens. "X" alone is too short and "X1a" has a character that is no digit,
  // so both are ordinary words.
  return word.size() >= 2 && word[0] == 'X' &&
         word.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// A fixed random name for a token of a "before" column.
Text FixedName(std::string_view token) {
  // The number is written in base 3 with '.', '_' and '-' as the digits 0, 1 and 2, filled from
  // the right. X5 is 1*3 + 2 and gives fourteen dots followed by "_-". Different numbers therefore
  // give different names, and each result passes IsRandomName.
  int n = std::stoi(Text(token.substr(1)));
  Text name(16, '.');
  for (size_t i = 16; i-- > 0 && n > 0; n /= 3) name[i] = "._-"[n % 3];
  return name;
}

// Every single space divides, so two in a row give an empty word between them, and a tab stays
// part of its word. Unlike Split, an empty line gives one empty word; it therefore matches an
// empty line and not a line of tabs.
std::vector<Text> Words(std::string_view line) {
  std::vector<Text> words;
  size_t at = 0;
  for (;;) {
    const size_t end = line.find(' ', at);
    words.emplace_back(line.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return words;
    at = end + 1;
  }
}

// The lines with every token replaced by its fixed name; the tokens are
// bound to those names.
std::vector<Text> WithFixedNames(std::string_view list, std::map<Text, Text>& names) {
  std::vector<Text> lines;
  for (const Text& line : Split(list)) {
    Text built;
    bool first = true;
    for (const Text& word : Words(line)) {
      // A flag is used rather than a test for an empty result, because an empty first word would
      // otherwise lose the space after it. The line comes out with the same spaces it went in
      // with.
      if (!first) built += ' ';
      first = false;
      if (IsToken(word)) {
        // Binding a token again is harmless, since its name depends on the number alone. Passing
        // one map for both lists is what ties the X1 of the left list to the X1 of the orders.
        names[word] = FixedName(word);
        built += names[word];
      } else {
        built += word;
      }
    }
    lines.push_back(built);
  }
  return lines;
}

// Whether the lines match the pattern: a bound token must be its name; a new
// token must be a random name that no other token stands for, and is bound.
::testing::AssertionResult Matches(std::string_view pattern, const std::vector<Text>& lines,
                                   std::map<Text, Text>& names) {
  // With an empty pattern Split gives no lines, so "" matches an empty list and nothing else. A
  // pattern such as ";T X2 X5" asks for an empty first line.
  const std::vector<Text> expected = Split(pattern);
  if (expected.size() != lines.size()) {
    return ::testing::AssertionFailure() << lines.size() << " lines, expected " << expected.size();
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<Text> want = Words(expected[i]), got = Words(lines[i]);
    auto fail = [&] {
      return ::testing::AssertionFailure()
             << "line " << i << " is \"" << lines[i] << "\", expected \"" << expected[i] << "\"";
    };
    if (want.size() != got.size()) return fail();
    for (size_t w = 0; w < want.size(); ++w) {
      if (!IsToken(want[w])) {
        if (want[w] != got[w]) return fail();
        continue;
      }
      if (const auto bound = names.find(want[w]); bound != names.end()) {
        if (bound->second != got[w]) return fail();
        continue;
      }
      if (!IsRandomName(got[w])) return fail();
      // A token met for the first time must not share its name with one bound earlier. Without
      // this loop a Generate that handed out an old name again would still match, as "T X1 X3"
      // would accept the same name twice.
      for (const auto& [token, name] : names) {
        if (name == got[w]) return fail() << " (" << want[w] << " equals " << token << ")";
      }
      // The binding stays in the caller's map, so a later call can check that the left list shows
      // the very name that the orders introduced.
      names[want[w]] = got[w];
    }
  }
  return ::testing::AssertionSuccess();
}

// One row gives both lists before the command and everything expected after it. Take "generate,
// later case": the order "T Alpha X1" says the type is now called X1, so the next order is "T X1
// X3" and the left line becomes "Alpha X3". Tokens of the before columns stand for fixed names; X3
// appears only afterwards and must be a new random name.
struct RenameCase {
  const char* name;
  bool generate;  // else restore
  const char* leftBefore;
  const char* ordersBefore;
  CommandResult result;
  const char* ordersAfter;
  const char* leftAfter;
  const char* ordersBackup;  // nullptr: not written
  const char* leftBackup;    // nullptr: not written
};

const CommandResult Done = CommandResult::Done;
const CommandResult Refused = CommandResult::Refused;
const CommandResult Nothing = CommandResult::Nothing;

// Lists are written as lines separated by ';'.
const RenameCase RenameCases[] = {
    {"generate, first-time case", true, "Alpha;Beta", "", Done, "T Alpha X1;T Beta X2",
     "Alpha X1;Beta X2", "Alpha;Beta", "Alpha;Beta"},
    {"generate, later case", true, "Alpha X1", "T Alpha X1", Done, "T X1 X3", "Alpha X3",
     "T Alpha X1", "Alpha X1"},
    {"generate, later case, order of two words", true, "Alpha", "T Alpha", Done, "T Alpha X4",
     "Alpha X4", "T Alpha", "Alpha"},
    {"generate, first-time case, left line with a current name", true, "Alpha X7", "", Done,
     "T X7 X8", "Alpha X8", "Alpha X7", "Alpha X7"},
    {"restore", false, "Alpha X3", "T X1 X3", Done, "T X3 Alpha", "Alpha", nullptr, nullptr},
    {"generate keeps empty lines in their places", true, "Alpha X1;;Beta X2",
     "T Alpha X1;;T Beta X2", Done, "T X1 X3;;T X2 X4", "Alpha X3;;Beta X4",
     "T Alpha X1;;T Beta X2", "Alpha X1;;Beta X2"},
    {"generate, left list longer than the orders", true, "Alpha;Beta;Gamma", "T Alpha X1;T Beta X2",
     Refused, "T X1 X3;T X2 X4", "Alpha;Beta;Gamma", "T Alpha X1;T Beta X2", nullptr},
    {"generate, left list empty", true, "", "T Alpha X1", Refused, "T X1 X2", "", "T Alpha X1",
     nullptr},
    {"generate, both lists empty", true, "", "", Nothing, "", "", nullptr, nullptr},
    {"restore, empty left list", false, "", "T Alpha X1", Nothing, "T Alpha X1", "", nullptr,
     nullptr},
    // An empty left line gives an empty orders line, so the lists stay paired.
    {"restore keeps empty left lines paired", false, "Alpha X1;;Beta X2", "T Alpha X1;;T Beta X2",
     Done, "T X1 Alpha;;T X2 Beta", "Alpha;;Beta", nullptr, nullptr},
    // A type without a current name is renamed to its own name.
    {"restore of a type without a current name", false, "Alpha;Beta X2", "T Beta X2", Done,
     "T Alpha Alpha;T X2 Beta", "Alpha;Beta", nullptr, nullptr},
    // A left line of tabs names no type: no order, and the line stays as it was.
    {"restore, left line of tabs", false, "Alpha X1;\t\t;Beta X2", "T Alpha X1;;T Beta X2", Done,
     "T X1 Alpha;;T X2 Beta", "Alpha;\t\t;Beta", nullptr, nullptr},
    // Lines that name no present name give no order and keep their left line.
    {"generate, first-time line of tabs", true, "Alpha;\t\t;Beta", "", Done,
     "T Alpha X1;;T Beta X2", "Alpha X1;\t\t;Beta X2", "Alpha;\t\t;Beta", "Alpha;\t\t;Beta"},
    {"generate, later order of one word", true, "Alpha X1;Beta X2", "T;T Beta X2", Done, ";T X2 X5",
     "Alpha X1;Beta X5", "T;T Beta X2", "Alpha X1;Beta X2"},
};

// Combining the fixture with the parameter interface gives each row its own temporary folder and
// Workbench, so no row sees the files of another.
class RenameTableTest : public WorkbenchTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTableTest, ListsFilesAndMessages) {
  const RenameCase& c = GetParam();
  std::map<Text, Text> names;
  const std::vector<Text> left = WithFixedNames(c.leftBefore, names);
  const std::vector<Text> orders = WithFixedNames(c.ordersBefore, names);
  // A list without lines is left out altogether. Such a row tests a folder without that file, not
  // one with an empty file.
  if (!left.empty()) temp.Write("ts0.dat", Bytes(left));
  if (!orders.empty()) temp.Write("ts1.dat", Bytes(orders));
  ASSERT_TRUE(Start());

  EXPECT_EQ(c.generate ? wb.Generate() : wb.Restore(), c.result);
  EXPECT_TRUE(Matches(c.ordersAfter, wb.OrdersList().Lines(), names));
  EXPECT_TRUE(Matches(c.leftAfter, wb.LeftList().Lines(), names));
  // The names drawn by a command are remembered just while it runs. Names of an earlier command
  // must not restrict the next one through this list.
  EXPECT_TRUE(wb.RunNames().Empty());

  // The beep comes before the message, and the comparison includes that order.
  const std::vector<Text> countMessage = {FakeNotifier::BeepEvent, MsgLineCountsDiffer};
  EXPECT_EQ(desk.notifier.events, c.result == Refused ? countMessage : std::vector<Text>{});
  if (c.result == Nothing) {
    EXPECT_EQ(temp.Exists("ts1.dat"), !orders.empty());
    EXPECT_EQ(temp.Read("ts1.dat"), Bytes(orders));
    EXPECT_FALSE(temp.Exists("Tarnix.ini"));
  } else {
    // This branch covers Refused as well as Done. When the line counts differ, the new orders,
    // their backup and the time stamp are already written; what the refusal holds back is the left
    // list and its backup.
    EXPECT_EQ(temp.Read("ts1.dat"), Bytes(wb.OrdersList().Lines()));
    // The program folder's info file gets the WORK section alone.
    EXPECT_EQ(IniEntries(temp.Read("Tarnix.ini")),
              (std::vector<IniEntry>{{"WORK", "DateTime", Now}}));
  }
  // After a refusal ts0.dat must still match the left list the row started with, although ts1.dat
  // has been replaced.
  EXPECT_EQ(temp.Read("ts0.dat"), c.result == Done ? Bytes(wb.LeftList().Lines()) : Bytes(left));
  EXPECT_EQ(temp.Exists("ts0.dat"), c.result == Done || !left.empty());

  // WithFixedNames needs a map to write to, but its bindings are not wanted here. The fixed names
  // depend on the tokens alone, so a separate map still gives the bytes written before the
  // command.
  std::map<Text, Text> unused;
  EXPECT_EQ(temp.Exists("ts1.da~"), c.ordersBackup != nullptr);
  if (c.ordersBackup != nullptr) {
    EXPECT_EQ(temp.Read("ts1.da~"), Bytes(WithFixedNames(c.ordersBackup, unused)));
  }
  EXPECT_EQ(temp.Exists("ts0.da~"), c.leftBackup != nullptr);
  if (c.leftBackup != nullptr) {
    EXPECT_EQ(temp.Read("ts0.da~"), Bytes(WithFixedNames(c.leftBackup, unused)));
  }
}

// GoogleTest accepts no spaces or punctuation in the name of a case, so just letters and digits
// are kept: "generate, later case" becomes generatelatercase. Names in the table must still differ
// after that, since GoogleTest requires them to be unique.
Text CaseName(const ::testing::TestParamInfo<RenameCase>& param) {
  Text name;
  for (const char* p = param.param.name; *p != '\0'; ++p) {
    // The cast is needed because isalnum is undefined for a negative value other than EOF, which a
    // plain char may hold.
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameTableTest, ::testing::ValuesIn(RenameCases), CaseName);

TEST_F(WorkbenchTest, CourseOfATurnAcrossTwoRuns) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  const Text game = "Orion7/012/";
  // One map serves the whole test. Names bound in an early step are still known in a late one, so
  // X4 to X9 must each differ from all names before them, even across the two runs.
  std::map<Text, Text> names;

  // First-time case.
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  EXPECT_TRUE(Matches("T Scout X1;T Cruiser X2;T Dreadnought X3", wb.OrdersList().Lines(), names));
  EXPECT_TRUE(Matches("Scout X1;Cruiser X2;Dreadnought X3", wb.LeftList().Lines(), names));
  // In the first-time case there are no orders yet, and the left list takes their place before the
  // backup is made. That is why both backups hold the same plain names.
  EXPECT_EQ(temp.Read(game + "ts1.da~"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_EQ(temp.Read(game + "ts0.da~"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_EQ(temp.Read(game + "ts1.dat"), wb.OrdersText());
  EXPECT_EQ(temp.Read(game + "ts0.dat"), wb.LeftList().ToBytes());
  EXPECT_EQ(wb.OrdersText(), Bytes(wb.OrdersList().Lines())) << "the copy gives every line";

  // Later case.
  const std::string orders1 = temp.Read(game + "ts1.dat"), left1 = temp.Read(game + "ts0.dat");
  desk.clock.now = Later;
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  // The names assigned by the first orders are now the current ones, so X1 moves from the end of
  // its line to the middle. The left list keeps the original name and swaps X1 for X4.
  EXPECT_TRUE(Matches("T X1 X4;T X2 X5;T X3 X6", wb.OrdersList().Lines(), names));
  EXPECT_TRUE(Matches("Scout X4;Cruiser X5;Dreadnought X6", wb.LeftList().Lines(), names));
  EXPECT_EQ(temp.Read(game + "ts1.da~"), orders1);
  EXPECT_EQ(temp.Read(game + "ts0.da~"), left1);
  EXPECT_EQ(ReadIniText(fs, temp.At(game + "Tarnix.ini"), "WORK", "DateTime", ""), Later);
  EXPECT_EQ(wb.InfoLine(), "Game: Orion7  Turn=012  [" + Now + "]")
      << "the info line shows the import's time until the folder is opened again";

  // Restore writes no backups.
  const std::string orders2 = temp.Read(game + "ts1.dat"), left2 = temp.Read(game + "ts0.dat");
  ASSERT_EQ(wb.Restore(), CommandResult::Done);
  // Restore turns the last names back into the original ones and strips them from the left list.
  // The backups checked next are still those of the second Generate.
  EXPECT_TRUE(Matches("T X4 Scout;T X5 Cruiser;T X6 Dreadnought", wb.OrdersList().Lines(), names));
  EXPECT_EQ(wb.LeftList().Lines(), Split("Scout;Cruiser;Dreadnought"));
  EXPECT_EQ(temp.Read(game + "ts1.da~"), orders1);
  EXPECT_EQ(temp.Read(game + "ts0.da~"), left1);
  EXPECT_EQ(temp.Read(game + "ts1.dat"), wb.OrdersText());
  EXPECT_EQ(temp.Read(game + "ts0.dat"), "Scout\r\nCruiser\r\nDreadnought\r\n");

  // A new run starts in the program folder, then opens the game/turn folder.
  const std::string orders3 = temp.Read(game + "ts1.dat");
  ::tarnix::testing::SeededRandom otherSeed(777);  // a new run draws other names
  // Both Desks work on the same files, but each has its own Workbench. The second is given its own
  // random source, because one that repeated the draws of the first would bring back X1 to X3 and
  // fail the match.
  Desk next(fs, &otherSeed);
  ASSERT_TRUE(next.wb.Start(temp.At("Tarnix.exe")));
  EXPECT_TRUE(next.wb.LeftList().Empty());
  next.wb.EnterFolder(temp.At("Orion7/012"));
  ASSERT_EQ(next.wb.OpenFolder(), CommandResult::Done);
  EXPECT_EQ(next.wb.WorkingFolder(), temp.At(game));
  // Opening a folder moves the start of the file dialog to it, which an import does not do.
  EXPECT_EQ(next.wb.DialogInitialFolder(), temp.At(game));
  EXPECT_EQ(next.wb.InfoLine(), "Game: Orion7  Turn=012  [" + Later + "]");
  EXPECT_EQ(next.wb.LeftList(), wb.LeftList());
  EXPECT_EQ(next.wb.OrdersList(), wb.OrdersList());

  // Generate again: the later case takes the initial names from the restore orders.
  ASSERT_EQ(next.wb.Generate(), CommandResult::Done);
  // The restore orders ended with Scout, Cruiser and Dreadnought. Those are the current names now,
  // and they stand in the middle of the new orders.
  EXPECT_TRUE(
      Matches("T Scout X7;T Cruiser X8;T Dreadnought X9", next.wb.OrdersList().Lines(), names));
  EXPECT_TRUE(Matches("Scout X7;Cruiser X8;Dreadnought X9", next.wb.LeftList().Lines(), names));
  EXPECT_EQ(temp.Read(game + "ts1.da~"), orders3);
  EXPECT_EQ(temp.Read(game + "ts0.da~"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_FALSE(temp.Exists("ts0.dat")) << "nothing of the turn went to the program folder";
}

TEST_F(WorkbenchTest, NamesOfOneRunAreDrawnAgainWhenTheyRepeat) {
  const Text a = "................", b = "________________", c = "-._-._-._-._-._-";
  std::vector<uint32_t> script;
  // The script offers a, a, b, a, b, c. One takes a; Two is offered a again and then takes b;
  // Three is offered a and b, both used, and takes c. Six names are drawn for three types.
  for (const Text* name : {&a, &a, &b, &a, &b, &c}) {
    const auto draws = DrawsFor(*name);
    script.insert(script.end(), draws.begin(), draws.end());
  }
  ScriptedRandom scripted(script);
  Desk own(fs, &scripted);
  temp.Write("ts0.dat", "One\r\nTwo\r\nThree\r\n");
  ASSERT_TRUE(own.wb.Start(temp.At("Tarnix.exe")));
  ASSERT_EQ(own.wb.Generate(), CommandResult::Done);
  EXPECT_EQ(own.wb.OrdersList().Lines(),
            (std::vector<Text>{"T One " + a, "T Two " + b, "T Three " + c}));
  // One entry is recorded per character drawn, so six names of sixteen characters give 96.
  EXPECT_EQ(scripted.bounds.size(), 6u * 16u) << "three repeats were drawn again";
}

TEST_F(WorkbenchTest, ListFileThatCannotBeWrittenStopsTheGenerate) {
  temp.Write("ts0.dat", "Alpha\r\n");
  std::filesystem::create_directory(temp.Path() / "ts1.dat");
  ASSERT_TRUE(Start());
  try {
    wb.Generate();
    ADD_FAILURE() << "no error raised";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + temp.At("ts1.dat"));
  }
  std::map<Text, Text> names;
  EXPECT_EQ(temp.Read("ts1.da~"), "Alpha\r\n") << "the backup before the failing step stays";
  // The new orders are already in their box, while the left list and ts0.dat still show the old
  // state. Saving ts1.dat comes after the orders backup and before the time stamp and the left
  // list.
  EXPECT_TRUE(Matches("T Alpha X1", wb.OrdersList().Lines(), names));
  EXPECT_EQ(wb.LeftList().Lines(), Split("Alpha"));
  EXPECT_EQ(temp.Read("ts0.dat"), "Alpha\r\n");
  EXPECT_FALSE(temp.Exists("ts0.da~"));
  EXPECT_FALSE(temp.Exists("Tarnix.ini")) << "the time stamp comes after the failing save";
  EXPECT_TRUE(wb.RunNames().Empty());
}

// A file that cannot be written stops the command at its step: what the
// command changed in the lists and wrote before that step stays.
struct StopCase {
  const char* name;
  bool generate;  // else restore
  // The name of the file that gets replaced by a directory. The expected message is error followed
  // by the full path of this file.
  const char* failing;
  const char* error;
  const char* ordersAfter;
  const char* leftAfter;
  std::vector<std::string> written;  // the files written before the stop
};

// The rows follow the order of the writes, so written grows from row to row. Generate writes
// ts1.da~, ts1.dat, Tarnix.ini, ts0.da~ and ts0.dat; Restore writes ts1.dat, ts0.dat and last
// Tarnix.ini. The stop of Generate at ts1.dat has its own test above. Reordering the steps of a
// command means changing these rows.
const StopCase StopCases[] = {
    {"generate at the orders backup",
     true,
     "ts1.da~",
     "Cannot create file ",
     "Alpha;Beta",
     "Alpha;Beta",
     {}},
    {"generate at the time stamp",
     true,
     "Tarnix.ini",
     "Unable to write to ",
     "T Alpha X1;T Beta X2",
     "Alpha;Beta",
     {"ts1.da~", "ts1.dat"}},
    {"generate at the left backup",
     true,
     "ts0.da~",
     "Cannot create file ",
     "T Alpha X1;T Beta X2",
     "Alpha;Beta",
     {"ts1.da~", "ts1.dat", "Tarnix.ini"}},
    {"generate at the left list",
     true,
     "ts0.dat",
     "Cannot create file ",
     "T Alpha X1;T Beta X2",
     "Alpha X1;Beta X2",
     {"ts1.da~", "ts1.dat", "Tarnix.ini", "ts0.da~"}},
    {"restore at the orders",
     false,
     "ts1.dat",
     "Cannot create file ",
     "T X1 Alpha;T X2 Beta",
     "Alpha;Beta",
     {}},
    {"restore at the left list",
     false,
     "ts0.dat",
     "Cannot create file ",
     "T X1 Alpha;T X2 Beta",
     "Alpha;Beta",
     {"ts1.dat"}},
    {"restore at the time stamp",
     false,
     "Tarnix.ini",
     "Unable to write to ",
     "T X1 Alpha;T X2 Beta",
     "Alpha;Beta",
     {"ts1.dat", "ts0.dat"}},
};

class StopTableTest : public WorkbenchTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTableTest, WhatWasDoneBeforeTheFailingStepStays) {
  const StopCase& c = GetParam();
  std::map<Text, Text> names;
  // The generate command starts in the first-time case, the restore command
  // from a generated pair.
  const std::vector<Text> left =
      WithFixedNames(c.generate ? "Alpha;Beta" : "Alpha X1;Beta X2", names);
  const std::vector<Text> orders = WithFixedNames(c.generate ? "" : "T Alpha X1;T Beta X2", names);
  temp.Write("ts0.dat", Bytes(left));
  if (!orders.empty()) temp.Write("ts1.dat", Bytes(orders));
  ASSERT_TRUE(Start());
  // This comes after Start, so the lists are already loaded when their file is replaced. Removing
  // a file that does not exist is no error, which suits rows whose target has not been written
  // yet.
  std::filesystem::remove(temp.Path() / c.failing);
  std::filesystem::create_directory(temp.Path() / c.failing);
  // Taken after the replacement, so the blocking directory is part of the expected state.
  auto before = Snapshot();

  try {
    c.generate ? wb.Generate() : wb.Restore();
    ADD_FAILURE() << "no error raised";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), c.error + temp.At(c.failing));
  }
  EXPECT_TRUE(Matches(c.ordersAfter, wb.OrdersList().Lines(), names));
  EXPECT_TRUE(Matches(c.leftAfter, wb.LeftList().Lines(), names));
  EXPECT_TRUE(wb.RunNames().Empty());
  EXPECT_TRUE(desk.notifier.events.empty());

  // The files written hold what the command had at that step; no other file
  // changed.
  const std::map<std::string, std::string> contents = {
      {"ts1.da~", Bytes(c.generate ? left : orders)},
      {"ts1.dat", Bytes(wb.OrdersList().Lines())},
      {"Tarnix.ini", "[WORK]\r\nDateTime=" + Now + "\r\n"},
      {"ts0.da~", Bytes(left)},
      {"ts0.dat", Bytes(wb.LeftList().Lines())},
  };
  // The expected state is the old snapshot plus the files this row lists as written. Comparing it
  // with a full new snapshot also shows that no further file was changed or created. A name that
  // contents does not know makes at() throw.
  for (const std::string& file : c.written) before[file] = contents.at(file);
  EXPECT_EQ(Snapshot(), before);
}

// A lambda does the work of CaseName here, because the parameter type is a different one. The same
// rule holds: the names must stay distinct once punctuation is removed.
INSTANTIATE_TEST_SUITE_P(Cases, StopTableTest, ::testing::ValuesIn(StopCases),
                         [](const ::testing::TestParamInfo<StopCase>& param) {
                           Text name;
                           for (const char* p = param.param.name; *p != '\0'; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST(WorkbenchRenameTest, FailedSaveLeavesTheOldFile) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.PutFile("C:\\Tool\\ts1.da~", "old backup\r\n");
  Desk desk(fs);
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  // Set after Start, so that the failing write is the first one of Generate and not the write
  // probe of the start-up.
  fs.FailNextWrite();
  EXPECT_THROW(desk.wb.Generate(), PlatformError);
  // The orders backup is the first file Generate writes. Its old content has to survive the failed
  // write, and ts1.dat must not have been started.
  EXPECT_EQ(fs.GetFile("C:\\Tool\\ts1.da~"), "old backup\r\n");
  EXPECT_FALSE(fs.GetFile("C:\\Tool\\ts1.dat").has_value());
}

// ------------------------------------------------------ opening a folder

TEST_F(WorkbenchTest, FoldersWithoutTheMarkerAreRefused) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  // This brings the working folder back to the program folder, so the next Generate leaves an info
  // file there that has no ABOUT section.
  ASSERT_EQ(wb.ImportFile(FixturePath("types.txt")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);  // an info file with WORK alone
  ASSERT_TRUE(temp.Exists("Tarnix.ini"));
  // Two near misses: here the section is right but the word is spelled differently, and in the
  // next file the word is right but stands under GAME.
  temp.Write("Other/001/Tarnix.ini", "[ABOUT]\r\nItsMe=YesOfCourse\r\n");
  temp.Write("Other/002/Tarnix.ini", "[GAME]\r\nItsMe=YesOfCouse\r\n");
  std::filesystem::create_directories(temp.Path() / "Empty");

  const LineList left = wb.LeftList(), orders = wb.OrdersList();
  const Text info = wb.InfoLine();
  // The empty name is the program folder itself, whose info file has WORK alone. Orion7 has no
  // info file of its own; the one in its subfolder 012 must not count for it.
  for (const char* folder : {"", "Orion7", "Other/001", "Other/002", "Empty"}) {
    SCOPED_TRACE(folder);
    desk.notifier.events.clear();
    wb.EnterFolder(temp.At(folder));
    EXPECT_EQ(wb.OpenFolder(), CommandResult::Refused);
    EXPECT_EQ(desk.notifier.events, std::vector<Text>{MsgNotOurFolder});
    EXPECT_EQ(wb.WorkingFolder(), Prog());
    EXPECT_EQ(wb.DialogInitialFolder(), Prog());
    EXPECT_EQ(wb.InfoLine(), info);
    EXPECT_EQ(wb.LeftList(), left);
    EXPECT_EQ(wb.OrdersList(), orders);
  }
}

TEST_F(WorkbenchTest, MarkerInAnyCaseOpensAndMissingFilesKeepTheBoxes) {
  temp.Write("ts1.dat", "T Scout X\r\n");
  ASSERT_TRUE(Start());
  const LineList orders = wb.OrdersList();
  // The list must hold a line, or the later check that the orders box keeps its content would
  // prove nothing.
  ASSERT_EQ(orders.Count(), 1u);

  // The marker is given in lower case with spaces around it and must still be recognised. There is
  // no WORK section, so the time in the info line stays empty and shows as "[]".
  temp.Write("Hand/007/Tarnix.ini",
             "[ABOUT]\r\nItsMe=  yesofcouse  \r\n[GAME]\r\nName=Hand\r\nTurn=007\r\n");
  temp.Write("Hand/007/ts0.dat", "Hawk\r\nEagle");
  wb.EnterFolder(temp.At("Hand/007/"));
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Done);
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Hand/007/"));
  EXPECT_EQ(wb.DialogInitialFolder(), temp.At("Hand/007/"));
  EXPECT_EQ(wb.InfoLine(), "Game: Hand  Turn=007  []");
  EXPECT_EQ(wb.LeftList().Lines(), Split("Hawk;Eagle"));
  EXPECT_EQ(wb.OrdersList(), orders) << "no ts1.dat: the orders box keeps its lines";
  EXPECT_TRUE(desk.notifier.events.empty());
}

TEST(WorkbenchOpenTest, ListFileThatCannotBeReadStopsAfterTheFolderWasTaken) {
  struct Case {
    const char* unreadable;
    std::vector<Text> left, orders;  // the boxes after the stop
  } cases[] = {
      {"ts0.dat", {"Home"}, {"T Home X"}},
      {"ts1.dat", {"Drone X1"}, {"T Home X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unreadable);
    MemoryFileSystem fs("C");
    fs.PutFile("C:\\Tool\\ts0.dat", "Home\r\n");
    fs.PutFile("C:\\Tool\\ts1.dat", "T Home X\r\n");
    fs.PutFile("C:\\Tool\\Orion7\\012\\Tarnix.ini",
               "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n"
               "[WORK]\r\nDateTime=06.09.2003 14:35:10\r\n");
    fs.PutFile("C:\\Tool\\Orion7\\012\\ts0.dat", "Drone X1\r\n");
    fs.PutFile("C:\\Tool\\Orion7\\012\\ts1.dat", "T Drone X1\r\n");
    const Text file = Text("C:\\Tool\\Orion7\\012\\") + c.unreadable;
    fs.SetUnreadable(file, true);
    Desk desk(fs);
    ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
    desk.wb.EnterFolder("C:\\Tool\\Orion7\\012");
    try {
      desk.wb.OpenFolder();
      ADD_FAILURE() << "no error raised";
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + file);
    }
    // The folder, the dialog's start and the info line are taken over before the lists are read,
    // and the error does not take them back.
    EXPECT_EQ(desk.wb.WorkingFolder(), "C:\\Tool\\Orion7\\012\\");
    EXPECT_EQ(desk.wb.DialogInitialFolder(), "C:\\Tool\\Orion7\\012\\");
    EXPECT_EQ(desk.wb.InfoLine(), "Game: Orion7  Turn=012  [06.09.2003 14:35:10]");
    EXPECT_EQ(desk.wb.LeftList().Lines(), c.left);
    EXPECT_EQ(desk.wb.OrdersList().Lines(), c.orders);
  }
}

TEST_F(WorkbenchTest, OpenFolderWithoutAHighlightedRowDoesNothing) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  // The import of a plain text file moves the working folder back to the program folder. Otherwise
  // Orion7/012 would be current already, and opening it would change nothing that could be seen.
  ASSERT_EQ(wb.ImportFile(FixturePath("types.txt")), CommandResult::Done);
  wb.EnterFolder(temp.At("Orion7/012/"));
  wb.SetFolderHighlighted(false);
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Nothing);
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_TRUE(desk.notifier.events.empty());
  wb.SetFolderHighlighted(true);
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Done);
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));

  // Sending the list home highlights the program folder's row again.
  wb.SetFolderHighlighted(false);
  EXPECT_EQ(wb.Home(), CommandResult::Done);
  EXPECT_TRUE(wb.FolderHighlighted());
  // Refused is the proof that the row is highlighted again: without a highlight the result would
  // be Nothing. The program folder has no info file here and so cannot be opened.
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Refused);
}

TEST_F(WorkbenchTest, HomeMovesOnlyTheFolderList) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  const Text info = wb.InfoLine();
  EXPECT_EQ(wb.Home(), CommandResult::Done);
  EXPECT_EQ(wb.FolderListCurrent(), Prog());
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_EQ(wb.InfoLine(), info);
  EXPECT_EQ(wb.DialogInitialFolder(), Prog());
  // Home has moved the folder list, but commands follow the working folder. The backup therefore
  // appears in Orion7/012, and no orders file is made in the program folder.
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  EXPECT_TRUE(temp.Exists("Orion7/012/ts1.da~"));
  EXPECT_FALSE(temp.Exists("ts1.dat"));
}

TEST_F(WorkbenchTest, OrdersTextIsTheWholeBox) {
  temp.Write("ts1.dat", "T A B\r\n\r\nT C D");
  ASSERT_TRUE(Start());
  // The empty line in the middle stays, and no line end is added after the last line. The text
  // equals the file byte for byte.
  EXPECT_EQ(wb.OrdersText(), "T A B\r\n\r\nT C D");
  // Importing a file empties the orders, which leaves nothing to copy.
  ASSERT_EQ(wb.ImportFile(FixturePath("types.txt")), CommandResult::Done);
  EXPECT_EQ(wb.OrdersText(), "");
}

}  // namespace
}  // namespace tarnix
