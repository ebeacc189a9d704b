// SPDX-License-Identifier: MIT
// tarnix-cli as a process: the files it leaves in a temporary program folder,
// what it prints, and its exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/fs.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/encoding.h"
#include "core/files/host_filesystem.h"
#include "core/files/native_path.h"
#include "core/texts/catalogue.h"
#ifdef _WIN32
#include "core/base/windows_lean.h"
#endif
#include "core/version.h"
#include "tests/cli/cli_process.h"
#include "tests/support/expectations.h"
#include "tests/support/orion7.h"
#include "tests/support/temp_folder.h"

namespace tarnix::testing {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// The code page 1251 bytes of a UTF-8 text, as the command line writes them.
std::string Cp1251Bytes(std::string_view utf8) { return Bytes(Utf8ToCp1251(utf8)); }

// The proc file system: under wine the host's /proc is Z:\\proc.
#ifdef _WIN32
const std::string kProcFs = "Z:\\proc";
const std::string kProcFsFolder = kProcFs + "\\";
#else
const std::string kProcFs = "/proc";
const std::string kProcFsFolder = kProcFs + "/";
#endif

// The end of every line that the command line prints.
#ifdef _WIN32
const std::string kEol = "\r\n";
#else
const std::string kEol = "\n";
#endif

// Tests of messages loop over both languages and name the language through WithLang, so their
// results do not hang on the locale of the machine that runs them.
const std::vector<Language> kLanguages{Language::English, Language::Russian};

const char* LanguageName(Language language) { return language == Language::English ? "en" : "ru"; }

// --lang with the language's name, then the arguments.
std::vector<std::string> WithLang(Language language, std::vector<std::string> args) {
  // The option goes to the front, so a faulty argument that follows is already reported in the
  // chosen language. A later --lang in `args` still counts, because the last one on the line
  // decides.
  args.insert(args.begin(), {"--lang", LanguageName(language)});
  return args;
}

// What a usage error prints on standard error: what was wrong, and where to
// look.
std::string UsageErrorText(Language language, const std::string& reason) {
  return "tarnix-cli: " + reason + kEol +
         (language == Language::English ? "Try 'tarnix-cli --help'."
                                        : "Подробнее: «tarnix-cli --help».") +
         kEol;
}

// Read during static initialisation, so TARNIX_FIXTURES must be set before the test program
// starts. The tests rely on its content: game Orion7, turn 12, and the types Drone, Hauler and
// Guardian in that order. A change to the fixture has to be followed in their expected lists.
const std::string kReportFixture = FixturesFolder() + "/cli/orion7_turn12.rep";

// The system's reason as the program puts it after a platform message.
std::string BecauseOf(unsigned long error) { return ". " + SystemReason(error); }
#ifdef _WIN32
// The system's error numbers differ by platform, and BecauseOf turns them into the text expected
// at the end of a message. Opening a name that does not exist gives this one.
constexpr unsigned long kNoSuchFile = ERROR_FILE_NOT_FOUND;
// Windows answers an attempt to write a file where a folder stands with access denied; POSIX has
// an error of its own for it.
constexpr unsigned long kAFolder = ERROR_ACCESS_DENIED;
#else
// The POSIX counterparts of the two Windows codes, under the same names so that the cases need no
// platform branches.
constexpr unsigned long kNoSuchFile = ENOENT;
constexpr unsigned long kAFolder = EISDIR;
#endif

// The messages of the tool as a UTF-8 terminal shows them: the Russian ones
// are the program's own, and stay as they always were.
const std::string kNotAReport = "ВНИМАНИЕ!  Это не отчет ZETT  !!!";
const std::string kNotOurFolder = "Шалишь, милок. Это не наш каталог ...";
const std::string kLineCountsDiffer =
    "ВНИМАНИЕ!  Кол-во строк в левом списке <> кол-во строк в правом списке";
// The type in the report is written "Ha✓wk". The character that code page 1251 lacks is shown as a
// question mark, and the line is counted from the top of the report, not from the top of the
// table.
const std::string kNotInCp1251Line8 =
    "ВНИМАНИЕ!  В строке 8 (Ha?wk) есть знак, которого нет в кодировке 1251  !!!";
const std::string kReadOnlyDisk =
    "Эту программу нельзя запускать на диске \"Только для чтения\" !!!";

// The read-only refusal of a program folder on standard error: the window's
// message, then a line of the command line's own on where to go instead.
std::string ReadOnlyRefusal(Language language, const std::string& folder) {
  return language == Language::English
             ? "This program cannot be run from a \"read-only\" disk !!!" + kEol +
                   "tarnix-cli: the program folder " + folder +
                   " cannot be written; give one that can be: --home DIR"
             : kReadOnlyDisk + kEol + "tarnix-cli: в каталог программы " + folder +
                   " нельзя писать; укажите тот, в который можно: --home КАТАЛОГ";
}

// Binary mode keeps CR LF as two bytes on Windows. A file that cannot be opened gives an empty
// string, not an error, so a missing fixture shows up later as a failed comparison.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(HostPathOf(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileLines(const TempFolder& home, const std::string& file) {
  return TextLines(home.Read(file), "\r\n");
}

// Every file of a folder (none below it) by name, with its bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[HostBytes(entry.path().filename())] = {std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>()};
  }
  return files;
}

// What import, generate, restore and show print after the info line.
std::vector<std::string> StateAfterInfo(const std::string& folder,
                                        const std::vector<std::string>& left,
                                        const std::vector<std::string>& orders) {
  // For a folder with one type and no orders this gives "Folder: ...", "Left list, 1 line:", "
  // Drone", "Orders list, 0 lines:". A count of 1 takes the singular and 0 the plural. An empty
  // list line is still printed, as the two spaces of the indent alone.
  std::vector<std::string> lines{"Folder: " + folder};
  lines.push_back("Left list, " + std::to_string(left.size()) +
                  (left.size() == 1 ? " line:" : " lines:"));
  for (const auto& line : left) lines.push_back("  " + line);
  lines.push_back("Orders list, " + std::to_string(orders.size()) +
                  (orders.size() == 1 ? " line:" : " lines:"));
  for (const auto& line : orders) lines.push_back("  " + line);
  return lines;
}

// Drops the info line, which holds a date and time that a test cannot know beforehand. Empty
// output stays empty, so the comparison that follows fails cleanly instead of erasing from an
// empty vector.
std::vector<std::string> AfterFirst(std::vector<std::string> lines) {
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// Takes the first line that starts with the key and an equals sign, whatever section it stands in:
// for the key Name, "Name=Orion7" is cut after five characters and gives "Orion7". A missing key
// gives a text that names it, so a failed comparison explains itself.
std::string IniValue(const std::string& ini, const std::string& key) {
  for (const auto& line : TextLines(ini, "\r\n")) {
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  }
  return "<missing " + key + ">";
}

// Lets a test pass relative names such as "." or "Orion7/012", which the child resolves against
// this folder and not against the test's own.
CliOptions InFolder(const TempFolder& folder) {
  CliOptions options;
  options.workingDirectory = folder.Path().string();
  return options;
}

CliOptions Executable(const std::string& path) {
  CliOptions options;
  options.executable = path;
  return options;
}

CliOptions StderrOnTerminal() {
  CliOptions options;
  options.stderrOnTerminal = true;
  return options;
}

// A new name is exactly 16 characters long and made of dots, underscores and hyphens. That allows
// 3 to the power of 16, or 43,046,721 names, so the tests check the form and compare names with
// each other but cannot expect fixed ones.
const std::string kNameChars = "[._-]{16}";

// The new names of orders "T <name> <new>", checked for their form.
std::vector<std::string> NewNames(const std::vector<std::string>& orders,
                                  const std::vector<std::string>& presentNames) {
  // For the present name Drone an order must read "T Drone " followed by the 16 characters; the
  // prefix is 8 long and the rest is the new name. The checks are EXPECTs, since a function that
  // returns a value cannot use ASSERT. The result may therefore be shorter than asked for, and
  // callers that index into it assert its size first.
  std::vector<std::string> names;
  EXPECT_EQ(orders.size(), presentNames.size());
  for (size_t i = 0; i < orders.size() && i < presentNames.size(); ++i) {
    const std::string prefix = "T " + presentNames[i] + " ";
    EXPECT_THAT(orders[i], StartsWith(prefix));
    // The min keeps substr from throwing when an order is shorter than its prefix; the name is
    // then empty and fails the pattern check below.
    const std::string name = orders[i].substr(std::min(prefix.size(), orders[i].size()));
    EXPECT_TRUE(std::regex_match(name, std::regex(kNameChars))) << name;
    names.push_back(name);
  }
  // The set drops duplicates, so a smaller size means that two types of one run were given the
  // same name.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
      << "new names repeat within one run";
  return names;
}

TEST(CliTurn, ImportGenerateOrdersRestoreAndShowWorkInTheGameTurnFolder) {
  TempFolder home;
  const std::string homeOption = "--home=" + home.Folder();
  const std::string folder = home.At("Orion7/012/");
  const std::vector<std::string> types{"Drone", "Hauler", "Guardian"};
  const std::string typesFile = "Drone\r\nHauler\r\nGuardian\r\n";

  {
    SCOPED_TRACE("import");
    const CliRun run = RunCli({homeOption, "import", kReportFixture});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(home.Read("Orion7/012/ts0.dat"), typesFile);
    EXPECT_TRUE(home.Exists("Orion7/012/ts1.dat"));
    EXPECT_EQ(home.Read("Orion7/012/ts1.dat"), "");
    const std::string ini = home.Read("Orion7/012/Tarnix.ini");
    EXPECT_EQ(IniValue(ini, "ItsMe"), "YesOfCouse");
    EXPECT_EQ(IniValue(ini, "Name"), "Orion7");
    EXPECT_EQ(IniValue(ini, "Turn"), "012");
    EXPECT_FALSE(home.Exists("ts0.dat")) << "an accepted report works in its own folder";

    const auto lines = TextLines(run.out, kEol);
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0], MatchesRegex("Info: Game: Orion7  Turn=012  \\[.+\\]"));
    EXPECT_EQ(AfterFirst(lines), StateAfterInfo(folder, types, {}));
  }

  std::vector<std::string> firstNames;
  {
    SCOPED_TRACE("generate, first time, FOLDER relative to the current directory");
    const CliRun run = RunCli({"generate", "Orion7/012", homeOption}, InFolder(home));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(home.Read("Orion7/012/ts1.da~"), typesFile);
    EXPECT_EQ(home.Read("Orion7/012/ts0.da~"), typesFile);
    const auto orders = FileLines(home, "Orion7/012/ts1.dat");
    firstNames = NewNames(orders, types);
    ASSERT_EQ(firstNames.size(), 3u);
    const std::vector<std::string> left{"Drone " + firstNames[0], "Hauler " + firstNames[1],
                                        "Guardian " + firstNames[2]};
    EXPECT_EQ(FileLines(home, "Orion7/012/ts0.dat"), left);
    EXPECT_EQ(AfterFirst(TextLines(run.out, kEol)), StateAfterInfo(folder, left, orders));
  }

  {
    SCOPED_TRACE("orders");
    const CliRun run = RunCli({homeOption, "orders", folder});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, home.Read("Orion7/012/ts1.dat"));
    EXPECT_THAT(run.out, StartsWith("T Drone "));
  }

  std::vector<std::string> secondNames;
  {
    SCOPED_TRACE("generate again renames from the current names");
    const std::string ordersBefore = home.Read("Orion7/012/ts1.dat");
    const std::string leftBefore = home.Read("Orion7/012/ts0.dat");
    // The orders made are pending: how to go on must be said.
    const CliRun undecided = RunCli({"--lang=en", homeOption, "generate", folder});
    EXPECT_EQ(undecided.status, 1);
    EXPECT_THAT(undecided.err,
                StartsWith("tarnix-cli: generate: the orders of this folder have not been "
                           "confirmed by a report yet; nothing changed."));
    EXPECT_THAT(undecided.err, HasSubstr("--applied"));
    EXPECT_EQ(home.Read("Orion7/012/ts1.dat"), ordersBefore);
    const CliRun run = RunCli({homeOption, "generate", "--applied", folder});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(home.Read("Orion7/012/ts1.da~"), ordersBefore);
    EXPECT_EQ(home.Read("Orion7/012/ts0.da~"), leftBefore);
    secondNames = NewNames(FileLines(home, "Orion7/012/ts1.dat"), firstNames);
    ASSERT_EQ(secondNames.size(), 3u);
    EXPECT_EQ(FileLines(home, "Orion7/012/ts0.dat"),
              (std::vector<std::string>{"Drone " + secondNames[0], "Hauler " + secondNames[1],
                                        "Guardian " + secondNames[2]}));
  }

  {
    SCOPED_TRACE("restore");
    const std::string backupOrders = home.Read("Orion7/012/ts1.da~");
    const CliRun run = RunCli({homeOption, "restore", "--applied", folder});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> orders{"T " + secondNames[0] + " Drone",
                                          "T " + secondNames[1] + " Hauler",
                                          "T " + secondNames[2] + " Guardian"};
    EXPECT_EQ(FileLines(home, "Orion7/012/ts1.dat"), orders);
    EXPECT_EQ(home.Read("Orion7/012/ts0.dat"), typesFile);
    EXPECT_EQ(home.Read("Orion7/012/ts1.da~"), backupOrders) << "restore writes no backup";
    EXPECT_EQ(AfterFirst(TextLines(run.out, kEol)), StateAfterInfo(folder, types, orders));
  }

  {
    SCOPED_TRACE("show");
    const CliRun run = RunCli({homeOption, "show", folder});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string when = IniValue(home.Read("Orion7/012/Tarnix.ini"), "DateTime");
    auto expected = StateAfterInfo(folder, types, FileLines(home, "Orion7/012/ts1.dat"));
    expected.insert(expected.begin(), "Info: Game: Orion7  Turn=012  [" + when + "]");
    EXPECT_EQ(TextLines(run.out, kEol), expected);
  }
}

// The next turn's report lists the renamed types under their new names; the
// import tells what it took over from turn 12, in the language of --lang and
// in the locale's encoding (that of --utf8 or --cp1251 when given), a new
// type's name of code page 1251 in it.
TEST(CliTurn, ImportOfTheNextTurnTellsWhatItCarriedOver) {
  TempFolder home;
  const std::string homeOption = "--home=" + home.Folder();
  ASSERT_EQ(RunCli({homeOption, "import", kReportFixture}).status, 0);
  ASSERT_EQ(RunCli({homeOption, "generate", home.At("Orion7/012")}).status, 0);
  const auto names =
      NewNames(FileLines(home, "Orion7/012/ts1.dat"), {"Drone", "Hauler", "Guardian"});
  ASSERT_EQ(names.size(), 3u);

  const std::string tug = "\xc1\xf3\xea\xf1\xe8\xf0";  // Буксир
  const std::string report =
      "Zorgans KORVAXIS Orion7 Turn 13 Tue Mar 18 09:15:40 2003\r\n"
      "KORVAXIS version 3.02-beta\r\nSize: 200  Planets: 150  Players: 12\r\n\r\n"
      "Your Ship Types\r\n\r\nN D A\r\n" +
      names[0] + " 1 0\r\nHauler 2 0\r\n" + tug + " 3 0\r\n\r\n";
  const std::string file = home.Write("turn13.rep", report);
  const std::string earlier = home.At("Orion7/012/");
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> russian{
      "Из " + earlier + " перенесены исходные имена: 1 тип",
      "Последние приказы игра не выполнила для 1 типа (он значится под прежним именем)",
      "1 новый тип (его нет в списках прежнего хода)", "Последние приказы не выполнены: Hauler",
      "Новый тип: Буксир"};
  for (const Case& c :
       {Case{{"--lang", "en"},
             {"Carried over from " + earlier + ": 1 type with its initial name",
              "The game did not apply the last orders for 1 type (listed under an earlier name)",
              "1 new type (not in the earlier turn's lists)", "Last orders not applied: Hauler",
              "New type: Буксир"}},
        Case{{"--lang", "ru"}, russian}, Case{{"--lang", "ru", "--utf8"}, russian},
        Case{{"--lang", "ru", "--cp1251"},
             {Cp1251Bytes("Из " + earlier + " перенесены исходные имена: 1 тип"),
              Cp1251Bytes("Последние приказы игра не выполнила для 1 типа (он значится под "
                          "прежним именем)"),
              Cp1251Bytes("1 новый тип (его нет в списках прежнего хода)"),
              Cp1251Bytes("Последние приказы не выполнены: Hauler"),
              Cp1251Bytes("Новый тип: ") + tug}}}) {
    SCOPED_TRACE(c.options.back());
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {homeOption, "import", file});
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FileLines(home, "Orion7/013/ts0.dat"),
              (std::vector<std::string>{"Drone " + names[0], "Hauler", tug}));
    const auto lines = TextLines(run.out, kEol);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()), c.lines);
  }

  // Turn 12's left list cannot be read (a pipe; on Windows held open by a
  // program that shares nothing): turn 13 is read all the same, without
  // the initial names, and standard error says why.
  const std::string left = home.At("Orion7/012/ts0.dat");
#ifdef _WIN32
  const HANDLE held = CreateFileW(WidePath(left).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
#else
  std::filesystem::remove(left);
  ASSERT_EQ(::mkfifo(left.c_str(), 0600), 0);
#endif
  for (const Language language : kLanguages) {
    SCOPED_TRACE(LanguageName(language));
    const CliRun blocked = RunCli(WithLang(language, {homeOption, "import", file}));
    EXPECT_EQ(blocked.status, 0);
    EXPECT_EQ(blocked.err,
              language == Language::English
                  ? "tarnix-cli: " + left +
                        " could not be read: the initial names it holds were not carried over" +
                        kEol
                  : "tarnix-cli: файл " + left +
                        " не прочитан: исходные имена из него не перенесены" + kEol);
    EXPECT_EQ(FileLines(home, "Orion7/013/ts0.dat"),
              (std::vector<std::string>{names[0], "Hauler", tug}));
  }
#ifdef _WIN32
  CloseHandle(held);
#endif
}

// Orders made and not sent: --again makes them anew from the names the game
// saw, keeping the unsent ones as ts1.da~. --applied and --again are for
// the two rename commands, one of them at a time.
TEST(CliTurn, AgainMakesTheOrdersAnewFromTheNamesTheGameSaw) {
  TempFolder home;
  const std::string homeOption = "--home=" + home.Folder();
  const std::string folder = home.At("Orion7/012/");
  ASSERT_EQ(RunCli({homeOption, "import", kReportFixture}).status, 0);
  ASSERT_EQ(RunCli({homeOption, "generate", folder}).status, 0);
  const std::string unsent = home.Read("Orion7/012/ts1.dat");

  const CliRun again = RunCli({homeOption, "--again", "generate", folder});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "");
  const auto orders = FileLines(home, "Orion7/012/ts1.dat");
  EXPECT_EQ(NewNames(orders, {"Drone", "Hauler", "Guardian"}).size(), 3u)
      << "renamed from the report's names, not from the unsent ones";
  EXPECT_EQ(home.Read("Orion7/012/ts1.da~"), unsent);

  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  for (const Case& c :
       {Case{{"generate", "--applied", "--again", folder},
             "--applied and --again cannot both be given"},
        Case{{"--again", "show", folder},
             "--applied and --again go with generate and restore only, not with show"}}) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> args{"--lang=en", homeOption};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, UsageErrorText(Language::English, c.reason));
  }
  EXPECT_EQ(FileLines(home, "Orion7/012/ts1.dat"), orders);
}

// Six turns on the command line with the slips players make: a rename and
// a restore the game did not apply, generate run twice, restore then
// generate. Every type keeps its initial name.
TEST(CliTurn, TurnsWithSlipsKeepEveryInitialName) {
  TempFolder home;
  const std::string homeOption = "--home=" + home.Folder();
  const auto read = [&](int turn, const std::vector<std::string>& names) {
    std::vector<std::string> rows;
    for (const std::string& name : names) rows.push_back(name + " 1");
    const std::string report =
        home.Write("t" + std::to_string(turn) + ".rep", MakeReport("Orion7", turn, rows));
    EXPECT_EQ(RunCli({homeOption, "import", report}).status, 0);
    return "Orion7/0" + std::to_string(turn) + "/";
  };
  const auto run = [&](std::vector<std::string> args, const std::string& folder) {
    args.insert(args.begin(), homeOption);
    args.push_back(home.At(folder));
    const CliRun done = RunCli(args);
    EXPECT_EQ(done.status, 0) << done.err;
    return FileLines(home, folder + "ts1.dat");
  };

  std::string turn = read(12, {"Alpha", "Beta"});
  const std::string a1 = NewNames(run({"generate"}, turn), {"Alpha", "Beta"}).at(0);

  // Turn 13: Beta's rename refused; generate, then again: not sent.
  turn = read(13, {a1, "Beta"});
  EXPECT_EQ(FileLines(home, turn + "ts0.dat"), (std::vector<std::string>{"Alpha " + a1, "Beta"}));
  run({"generate"}, turn);
  NewNames(run({"generate", "--again"}, turn), {a1, "Beta"});

  // Turn 14: nothing was sent. restore, then generate: applied.
  turn = read(14, {a1, "Beta"});
  EXPECT_EQ(FileLines(home, turn + "ts0.dat"), (std::vector<std::string>{"Alpha " + a1, "Beta"}));
  EXPECT_EQ(run({"restore"}, turn),
            (std::vector<std::string>{"T " + a1 + " Alpha", "T Beta Beta"}));
  NewNames(run({"--applied", "generate"}, turn), {"Alpha", "Beta"});

  // Turn 15: the restore applied, the renames after it not.
  turn = read(15, {"Alpha", "Beta"});
  EXPECT_EQ(FileLines(home, turn + "ts0.dat"), (std::vector<std::string>{"Alpha", "Beta"}));
  const auto given = NewNames(run({"generate"}, turn), {"Alpha", "Beta"});

  // Turn 16 applied; its restore refused, as turn 17 shows.
  turn = read(16, given);
  run({"restore"}, turn);
  turn = read(17, given);
  const std::vector<std::string> carried{"Alpha " + given[0], "Beta " + given[1]};
  EXPECT_EQ(FileLines(home, turn + "ts0.dat"), carried);
  EXPECT_EQ(run({"restore"}, turn),
            (std::vector<std::string>{"T " + given[0] + " Alpha", "T " + given[1] + " Beta"}));
}

// Orders edited by hand in the earlier turn are not used, and standard
// error says so; the types are found by the lists.
TEST(CliTurn, EarlierOrdersThatDoNotPairAreNotUsed) {
  TempFolder home;
  const std::string homeOption = "--home=" + home.Folder();
  ASSERT_EQ(RunCli({homeOption, "import", kReportFixture}).status, 0);
  ASSERT_EQ(RunCli({homeOption, "generate", home.At("Orion7/012")}).status, 0);
  const auto names =
      NewNames(FileLines(home, "Orion7/012/ts1.dat"), {"Drone", "Hauler", "Guardian"});
  ASSERT_EQ(names.size(), 3u);
  home.Write("Orion7/012/ts1.dat", "T Drone " + names[0] + "\r\n");
  const std::string report = home.Write(
      "turn13.rep", MakeReport("Orion7", 13, {names[0] + " 1", "Hauler 1", names[2] + " 1"}));
  const CliRun run = RunCli({"--lang=en", homeOption, "import", report});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "tarnix-cli: the orders in " + home.At("Orion7/012/") +
                         " do not pair with its list of types line by line: the types were "
                         "found by the lists alone" +
                         kEol);
  EXPECT_EQ(FileLines(home, "Orion7/013/ts0.dat"),
            (std::vector<std::string>{"Drone " + names[0], "Hauler", "Guardian " + names[2]}));
}

// The names in a folder but that of the folder lock's file (Windows), which
// a command leaves in every folder it works in.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = HostBytes(entry.path().filename());
    if (name != FolderLockFileName) names.push_back(name);
  }
  return names;
}

TEST(CliTurn, WithoutFolderTheProgramFolderIsTheWorkingFolder) {
  TempFolder home;
  const CliOptions inHome = InFolder(home);

  {
    SCOPED_TRACE("nothing to do in an empty program folder");
    const CliRun run = RunCli({"--home", ".", "generate"}, inHome);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(NamesIn(home.Path()), IsEmpty()) << "both lists empty: no file written";
  }
  {
    SCOPED_TRACE("import of a plain list");
    home.Write("fleet.txt", "Drone 1 2\r\n\r\n\tHauler\tx\r\n");
    const CliRun run = RunCli({"--home", ".", "import", "fleet.txt"}, inHome);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(home.Read("ts0.dat"), "Drone\r\n\r\nHauler\r\n");
    EXPECT_EQ(home.Read("ts1.dat"), "");
    EXPECT_FALSE(home.Exists("Tarnix.ini"));
    EXPECT_EQ(TextLines(run.out, kEol),
              (std::vector<std::string>{"Info: ", "Folder: " + home.Folder(), "Left list, 3 lines:",
                                        "  Drone", "  ", "  Hauler", "Orders list, 0 lines:"}));
  }
  {
    SCOPED_TRACE("generate in the program folder");
    const CliRun run = RunCli({"--home", home.Folder(), "generate"});
    EXPECT_EQ(run.status, 0);
    const auto orders = FileLines(home, "ts1.dat");
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[1], "") << "an empty line keeps its place";
    NewNames({orders[0], orders[2]}, {"Drone", "Hauler"});
    const std::string ini = home.Read("Tarnix.ini");
    EXPECT_THAT(ini, HasSubstr("[WORK]"));
    EXPECT_THAT(ini, Not(HasSubstr("ItsMe"))) << "the program folder never gets the marker";
  }
  {
    SCOPED_TRACE("start-up loads the lists of the program folder");
    const CliRun run = RunCli({"--home", home.Folder(), "show"});
    EXPECT_EQ(run.status, 0);
    auto expected =
        StateAfterInfo(home.Folder(), FileLines(home, "ts0.dat"), FileLines(home, "ts1.dat"));
    expected.insert(expected.begin(), "Info: ");
    EXPECT_EQ(TextLines(run.out, kEol), expected);
  }
}

#ifdef _WIN32
TEST(CliTurn, WithoutHomeTheProgramFolderIsTheFolderOfTheExecutable) {
  TempFolder place;
  std::filesystem::create_directory(place.Path() / "bin");
  const auto copy = place.Path() / "bin" / "tarnix-cli.exe";
  std::filesystem::copy_file(CliExecutable(), copy);
  const std::string list = place.Write("fleet.txt", "Scout\r\n");

  const CliRun run = RunCli({"import", list}, Executable(HostBytes(copy)));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(place.Read("bin/ts0.dat"), "Scout\r\n");
  EXPECT_THAT(run.out, HasSubstr("\nFolder: " + place.At("bin/") + kEol));
}
#else
// Without --home the games go to the user's data folder, made with its
// parents on first start, and nothing beside the executable.
TEST(CliTurn, WithoutHomeTheProgramFolderIsTheUsersDataFolder) {
  TempFolder place;
  std::filesystem::create_directory(place.Path() / "bin");
  const auto copy = place.Path() / "bin" / "tarnix-cli";
  std::filesystem::copy_file(TARNIX_CLI, copy);
  const std::string list = place.Write("fleet.txt", "Scout\r\n");
  struct Case {
    std::optional<std::string> dataHome;
    std::string folder;  // below the temporary folder
  };
  for (const Case& c : {Case{place.Folder() + "data", "data/tarnix/"},
                        Case{std::nullopt, "home/.local/share/tarnix/"},
                        Case{"relative/data", "home/.local/share/tarnix/"}}) {
    SCOPED_TRACE(c.folder);
    CliOptions options = Executable(HostBytes(copy));
    options.environment = {{"XDG_DATA_HOME", c.dataHome}, {"HOME", place.Folder() + "home"}};
    const CliRun run = RunCli({"import", list}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(place.Read(c.folder + "ts0.dat"), "Scout\r\n");
    EXPECT_THAT(run.out, HasSubstr("\nFolder: " + place.At(c.folder) + kEol));
    std::filesystem::remove_all(place.Path() / "data");
    std::filesystem::remove_all(place.Path() / "home");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.Path() / "bin"),
                          std::filesystem::directory_iterator()),
            1)
      << "only the executable in its folder";
}

TEST(CliTurn, WithoutHomeNorTheVariablesThereIsNoProgramFolder) {
  // With both variables removed no default folder can be worked out, which counts as a usage error
  // (2) and not as a platform error (3). The text is Russian because the run has no --lang and its
  // C.UTF-8 locale names no other language.
  const CliRun run = RunCli({"show"}, [] {
    CliOptions options;
    options.environment = {{"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}};
    return options;
  }());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, UsageErrorText(Language::Russian,
                                    "нет каталога программы: ни XDG_DATA_HOME, ни HOME не "
                                    "задают абсолютный путь; укажите --home КАТАЛОГ"));
}
#endif

// A --home folder that does not exist yet is made with its parents.
TEST(CliTurn, HomeIsMadeWithItsParentsWhenMissing) {
  TempFolder place;
  const std::string list = place.Write("fleet.txt", "Scout\r\n");
  // None of the three levels exists, and the output must name the full path with a slash added at
  // the end.
  const CliRun run = RunCli({"--home", place.At("games/korvaxis/tarnix"), "import", list});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(place.Read("games/korvaxis/tarnix/ts0.dat"), "Scout\r\n");
  EXPECT_THAT(run.out, HasSubstr("\nFolder: " + place.At("games/korvaxis/tarnix/") + kEol));
}

struct RefusalCase {
  std::string name;
  // Prepares the program folder and answers the arguments after --home.
  std::function<std::vector<std::string>(const TempFolder&)> prepare;
  std::string russian, english;  // the message
  bool printsState;              // the command did part of its work and shows the state
  std::function<void(const TempFolder&)> checkFiles;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on a
// failure, in place of a dump of the object's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CliRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CliRefusal, ShowsTheMessageOnStandardErrorAndExitsWithOne) {
  const RefusalCase& c = GetParam();
  for (const Language language : kLanguages) {
    SCOPED_TRACE(LanguageName(language));
    // A new folder for each language; the files that the first run saved would otherwise change
    // what the second one meets.
    TempFolder home;
    const std::vector<std::string> rest = c.prepare(home);
    std::vector<std::string> args;
    // A case that brings its own --home keeps it, as the read-only one does. The others get the
    // temporary folder.
    if (rest.empty() || rest[0] != "--home") args = {"--home", home.Folder()};
    args.insert(args.end(), rest.begin(), rest.end());

    const CliRun run = RunCli(WithLang(language, args));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, (language == Language::English ? c.english : c.russian) + kEol)
        << "the message alone, and no bell off a terminal";
    // A refusal can come before any work, and then standard output is empty, or after part of it,
    // and then the lists are shown although the exit status is 1.
    if (c.printsState) {
      EXPECT_THAT(run.out, HasSubstr("Folder: "));
    } else {
      EXPECT_EQ(run.out, "");
    }
    c.checkFiles(home);
  }
}

const std::string kNotOurFolderInEnglish = "Nice try, friend. This is not our folder ...";

// Unlike the reports that are accepted here, its first line lacks the word KORVAXIS before the
// game's name, so the header is refused. The table below it is still sound, and that is why Scout
// ends up in the program folder while no Orion7 folder is made.
const std::string kBadReport =
    "Zorgans Orion7 Turn 12 Tue Mar 11 09:15:40 2003\r\nKORVAXIS version 3.02\r\n"
    "Size: 200  Planets: 150  Players: 12\r\n\r\nYour Ship Types\r\nN  D\r\nScout 1\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Messages, CliRefusal,
    ::testing::Values(
        RefusalCase{"NotAReportStillSavesTheTableInTheProgramFolder",
                    [](const TempFolder& home) -> std::vector<std::string> {
                      return {"import", home.Write("bad.rep", kBadReport)};
                    },
                    kNotAReport, "ATTENTION!  This is not a ZETT report  !!!", true,
                    [](const TempFolder& home) {
                      EXPECT_EQ(home.Read("ts0.dat"), "Scout\r\n");
                      EXPECT_EQ(home.Read("ts1.dat"), "");
                      EXPECT_FALSE(home.Exists("Orion7"));
                    }},
        RefusalCase{"ProgramFolderIsNotOurFolder",
                    [](const TempFolder& home) -> std::vector<std::string> {
                      home.Write("ts0.dat", "Drone\r\n");
                      home.Write("Tarnix.ini", "[WORK]\r\nDateTime=today\r\n");
                      return {"show", home.Folder()};
                    },
                    kNotOurFolder, kNotOurFolderInEnglish, false, [](const TempFolder&) {}},
        RefusalCase{
            "GameFolderIsNotOurFolderAndTheCommandDoesNotRun",
            [](const TempFolder& home) -> std::vector<std::string> {
              EXPECT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
              return {"generate", home.Folder() + "Orion7"};
            },
            kNotOurFolder, kNotOurFolderInEnglish, false,
            [](const TempFolder& home) {
              EXPECT_EQ(home.Read("Orion7/012/ts1.dat"), "");
              EXPECT_FALSE(home.Exists("Orion7/012/ts1.da~"));
              EXPECT_FALSE(home.Exists("ts1.dat"));
            }},
        RefusalCase{"LineCountsDifferButTheOrdersAreSaved",
                    [](const TempFolder& home) -> std::vector<std::string> {
                      home.Write("ts0.dat", "A\r\nB\r\nC\r\n");
                      home.Write("ts1.dat", "T A x\r\nT B y\r\n");
                      return {"generate", "--applied"};
                    },
                    kLineCountsDiffer,
                    "ATTENTION!  Lines in the left list <> lines in the right list", true,
                    [](const TempFolder& home) {
                      EXPECT_EQ(home.Read("ts1.da~"), "T A x\r\nT B y\r\n");
                      NewNames(FileLines(home, "ts1.dat"), {"x", "y"});
                      EXPECT_EQ(home.Read("ts0.dat"), "A\r\nB\r\nC\r\n");
                      EXPECT_FALSE(home.Exists("ts0.da~"));
                    }},
        RefusalCase{"AUtf8TypeNameThatCp1251CannotHoldChangesNothing",
                    [](const TempFolder& home) -> std::vector<std::string> {
                      home.Write("ts0.dat", "Alpha\r\n");
                      return {"import",
                              home.Write("in/u.rep",
                                         "\xef\xbb\xbf" +
                                             MakeReport("Orion7", 3, {"Разведчик 1", "Ha✓wk 1"}))};
                    },
                    kNotInCp1251Line8,
                    "ATTENTION!  Line 8 (Ha?wk) holds a character that code page 1251 does not "
                    "have  !!!",
                    true,
                    [](const TempFolder& home) {
                      EXPECT_EQ(home.Read("ts0.dat"), "Alpha\r\n");
                      EXPECT_FALSE(home.Exists("ts1.dat"));
                      EXPECT_FALSE(home.Exists("Orion7"));
                    }},
        RefusalCase{
            "AUtf8GameNameThatCp1251CannotHoldChangesNothing",
            [](const TempFolder& home) -> std::vector<std::string> {
              return {"import", home.Write("in/g.rep", MakeReport("Орион✓", 3, {"Hawk 1"}))};
            },
            "ВНИМАНИЕ!  В строке 1 (Орион?) есть знак, которого нет в кодировке 1251  !!!",
            "ATTENTION!  Line 1 (Орион?) holds a character that code page 1251 does not have  !!!",
            true,
            [](const TempFolder& home) {
              EXPECT_FALSE(home.Exists("ts0.dat"));
              EXPECT_FALSE(home.Exists("Орион✓"));
              EXPECT_FALSE(home.Exists("Орион?"));
            }},
        RefusalCase{
            "AUtf8ListNameThatCp1251CannotHoldChangesNothing",
            [](const TempFolder& home) -> std::vector<std::string> {
              return {"import", home.Write("in/l.txt", "Разведчик ✓\r\n✓ Hawk\r\n")};
            },
            "ВНИМАНИЕ!  В строке 2 (?) есть знак, которого нет в кодировке 1251  !!!",
            "ATTENTION!  Line 2 (?) holds a character that code page 1251 does not have  !!!", true,
            [](const TempFolder& home) { EXPECT_FALSE(home.Exists("ts0.dat")); }},
        RefusalCase{"ReadOnlyDiskEndsAtStartUp",
                    [](const TempFolder&) -> std::vector<std::string> {
                      // procfs takes no new files, not even from root.
                      return {"--home", kProcFs, "show"};
                    },
                    ReadOnlyRefusal(Language::Russian, kProcFsFolder),
                    ReadOnlyRefusal(Language::English, kProcFsFolder), false,
                    [](const TempFolder&) {}}),
    [](const auto& test) { return test.param.name; });

#ifndef _WIN32
// A locale of the environment: its variables, the language tarnix-cli
// speaks there without --lang, and its encoding: UTF-8 or ASCII.
struct LocaleCase {
  std::string name;
  std::map<std::string, std::optional<std::string>> variables;
  Language spoken;
  bool utf8;
};

// One run in a locale: with --lang or without, standard output and
// standard error on a terminal or on pipes.
struct LocaleRun {
  LocaleCase locale;
  std::optional<Language> lang;
  bool onTerminal;
};

std::string RunName(const LocaleRun& c) {
  return c.locale.name + (c.lang ? std::string("Lang") + LanguageName(*c.lang) : "NoLang") +
         (c.onTerminal ? "OnATerminal" : "OnAPipe");
}

void PrintTo(const LocaleRun& c, std::ostream* os) { *os << RunName(c); }

// Every locale with and without --lang, on a terminal and on pipes.
// ru_RU.UTF-8 and de_DE.UTF-8 name a language alone: LC_CTYPE gives the
// encoding from a locale that is always there, installed or not.
std::vector<LocaleRun> LocaleRuns() {
  const std::vector<LocaleCase> locales{
      {"C", {{"LC_ALL", "C"}}, Language::English, false},
      {"Posix", {{"LANG", "POSIX"}}, Language::English, false},
      {"NothingSet", {}, Language::English, false},
      {"CUtf8", {{"LANG", "C.UTF-8"}}, Language::Russian, true},
      {"RussianUtf8", {{"LANG", "ru_RU.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}}, Language::Russian, true},
      {"RussianAscii", {{"LANG", "ru_RU.UTF-8"}, {"LC_CTYPE", "C"}}, Language::English, false},
      {"GermanUtf8", {{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}}, Language::English, true},
  };
  std::vector<LocaleRun> runs;
  for (const LocaleCase& locale : locales) {
    for (const std::optional<Language> lang :
         {std::optional<Language>(), std::optional(Language::Russian),
          std::optional(Language::English)}) {
      for (const bool onTerminal : {false, true}) runs.push_back({locale, lang, onTerminal});
    }
  }
  return runs;
}

class CliLocale : public ::testing::TestWithParam<LocaleRun> {
 protected:
  void SetUp() override {
    if (GetParam().onTerminal && !PseudoTerminalAvailable()) {
      GTEST_SKIP() << "no pseudo-terminal can be opened here";
    }
  }

  // The arguments after the run's --lang, if it has one.
  static std::vector<std::string> Args(std::vector<std::string> args) {
    return GetParam().lang ? WithLang(*GetParam().lang, std::move(args)) : args;
  }

  static CliRun Run(const std::vector<std::string>& args) {
    CliOptions options;
    options.locale.clear();
    options.environment = GetParam().locale.variables;
    options.stdoutOnTerminal = GetParam().onTerminal;
    options.stderrOnTerminal = GetParam().onTerminal;
    return RunCli(Args(args), options);
  }

  // A UTF-8 text in the locale's encoding: in ASCII each other character
  // is a '?'.
  static std::string Shown(std::string_view utf8) {
    if (GetParam().locale.utf8) return std::string(utf8);
    std::string ascii;
    while (!utf8.empty()) {
      const Utf8Character c = FirstUtf8Character(utf8);
      ascii += c.wellFormed && c.codePoint < 0x80 ? utf8[0] : '?';
      utf8.remove_prefix(c.length);
    }
    return ascii;
  }
};

// The help, a usage error and the messages are in the language of --lang,
// else in the user's where the locale's encoding can show it, else in
// English; in the locale's encoding on a terminal and on a pipe alike.
TEST_P(CliLocale, SpeaksALanguageTheLocaleShowsInItsEncoding) {
  const Language language = GetParam().lang.value_or(GetParam().locale.spoken);
  const bool english = language == Language::English;

  const CliRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, Shown(Say(TextId::CliHelp, language)));

  const CliRun usage = Run({"frobnicate"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err, Shown(UsageErrorText(language, english ? "unknown subcommand frobnicate"
                                                              : "неизвестная команда frobnicate")));

  const CliRun refused = Run({"--home", kProcFs, "show"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, Shown(ReadOnlyRefusal(language, kProcFsFolder) + kEol));
}

// The orders and the list lines are data: on a pipe the bytes as stored,
// whatever the locale; on a terminal shown in its encoding. The other lines
// are in the locale's encoding everywhere.
TEST_P(CliLocale, KeepsTheDataAsStoredOnAPipe) {
  TempFolder place;
  // Дрон, and the order that renames it to Сокол, in code page 1251.
  const std::string type = "\xc4\xf0\xee\xed";
  const std::string order = "T " + type + " \xd1\xee\xea\xee\xeb";
  place.Write("Игры/ts0.dat", type + "\r\n");
  place.Write("Игры/ts1.dat", order + "\r\n");
  const auto data = [&](const std::string& cp1251) {
    return GetParam().onTerminal ? Shown(Cp1251ToUtf8(Cp(cp1251))) : cp1251;
  };

  const CliRun orders = Run({"--home", place.At("Игры"), "orders"});
  EXPECT_EQ(orders.status, 0);
  EXPECT_EQ(orders.out, data(order + "\r\n"));
  EXPECT_EQ(orders.err, "");

  const CliRun show = Run({"--home", place.At("Игры"), "show"});
  EXPECT_EQ(show.status, 0);
  EXPECT_EQ(show.out, "Info: " + kEol + "Folder: " + Shown(place.At("Игры/")) + kEol +
                          "Left list, 1 line:" + kEol + "  " + data(type) + kEol +
                          "Orders list, 1 line:" + kEol + "  " + data(order) + kEol);
  EXPECT_EQ(place.Read("Игры/ts1.dat"), order + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Runs, CliLocale, ::testing::ValuesIn(LocaleRuns()),
                         [](const auto& test) { return RunName(test.param); });
#endif

TEST(CliMessages, TheCountMessageBeepsOnATerminal) {
  if (!PseudoTerminalAvailable()) GTEST_SKIP() << "no pseudo-terminal can be opened here";
  TempFolder home;
  home.Write("ts0.dat", "A\r\nB\r\n");
  home.Write("ts1.dat", "T A x\r\n");
  const CliRun run = RunCli({"--home", home.Folder(), "generate", "--applied"}, StderrOnTerminal());
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, StartsWith("\a"));
  EXPECT_THAT(run.err, HasSubstr(kLineCountsDiffer));
}

#ifdef __linux__
// What another process does to a file or a folder, as inotify tells it.
class PathEvents {
 public:
  PathEvents(const std::string& path, uint32_t events) : fd_(inotify_init1(IN_CLOEXEC)) {
    if (fd_ >= 0) watched_ = inotify_add_watch(fd_, path.c_str(), events) >= 0;
  }
  ~PathEvents() {
    if (fd_ >= 0) close(fd_);
  }
  PathEvents(const PathEvents&) = delete;
  PathEvents& operator=(const PathEvents&) = delete;
  bool Watching() const { return watched_; }

  // Hands each event to `enough` until it answers true; false after ten
  // seconds without an event. Like events that come while the last one is
  // unread are told once.
  bool WaitUntil(const std::function<bool(const inotify_event&)>& enough) {
    for (;;) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 10000) != 1) return false;
      alignas(inotify_event) char events[4096];
      const ssize_t n = read(fd_, events, sizeof events);
      if (n <= 0) return false;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (enough(*event)) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
  bool watched_ = false;
};

#endif

// What the command line says on standard error once it has waited a second
// for a folder that another program works in.
std::string WaitingLine(const std::string& folder) {
  return "tarnix-cli: waiting for the folder " + folder +
         ", which another program is working in (at most 5 minutes)" + kEol;
}

// The lists that show, generate and restore print: the lines under "Left
// list" and under "Orders list".
struct PrintedLists {
  std::vector<std::string> left;
  std::vector<std::string> orders;
};

PrintedLists PrintedListsOf(const std::string& out) {
  PrintedLists lists;
  std::vector<std::string>* into = nullptr;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("Left list, ")) {
      into = &lists.left;
    } else if (line.starts_with("Orders list, ")) {
      into = &lists.orders;
    } else if (into != nullptr && line.starts_with("  ")) {
      into->push_back(line.substr(2));
    }
  }
  return lists;
}

// Word `index` (from 1) of every line, one a line.
std::string Column(const std::vector<std::string>& lines, size_t index) {
  std::string column;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string word;
    for (size_t i = 0; i < index; ++i) {
      if (!(words >> word)) {
        word.clear();
        break;
      }
    }
    column += word + "\n";
  }
  return column;
}

// Sixteen commands at once on one folder of 20,000 types, four each of show,
// orders, generate --applied and restore --applied, in two rounds, the first
// started while another program holds the folder until all sixteen have said
// that they wait: none is refused (they wait for each other, longer than a
// patience of seconds would); every list printed pairs the left list
// with the orders line by line and every orders file printed is whole (none
// mixed); and none lost: every command that wrote started from names that
// one before it wrote, no two from the same new names, and the new names of
// every generate were started from by another command or are the folder's
// at the end. (Two restores in a row both start from the initial names and
// end at them: losing one would change nothing.)
TEST(CliProcesses, SixteenCommandsAtOnceOnOneFolderWaitForEachOther) {
  TempFolder home;
  std::vector<std::string> rows;
  for (int i = 0; i < 20000; ++i) rows.push_back("Type" + std::to_string(i) + " 1 2");
  const std::string report = home.Write("turn12.rep", MakeReport("Orion7", 12, rows));
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", report}).status, 0);
  const std::string folder = home.At("Orion7/012/");
  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate", folder}).status, 0);
  // The names each written state renamed to, the first state's among them;
  // the names each writing command started from, and the new names of every
  // generate.
  std::set<std::string> written = {Column(FileLines(home, "Orion7/012/ts1.dat"), 3)};
  const std::string initial = Column(rows, 1);
  std::map<std::string, int> startedFrom;
  std::vector<std::string> generated;
  const char* const kCommands[] = {"show", "orders", "generate", "restore"};
  HostFileSystem files;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // In the first round this test holds the folder until every command has
    // said that it waits.
    std::unique_ptr<FolderLock> held;
    if (round == 0) held = files.LockFolder(folder, std::chrono::milliseconds(0)).value_or(nullptr);
    ASSERT_EQ(held != nullptr, round == 0);
    std::mutex waitingMutex;
    size_t waiting = 0;
    std::vector<CliRun> runs(16);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < runs.size(); ++i) {
      threads.emplace_back([&, i] {
        std::vector<std::string> args{"--lang", "en",          "--cp1251",
                                      "--home", home.Folder(), kCommands[i % 4]};
        if (i % 4 >= 2) args.push_back("--applied");
        args.push_back(folder);
        CliOptions options;
        options.untilError = [&](const std::string& error) {
          if (error.find("waiting") == std::string::npos) return false;
          const std::lock_guard<std::mutex> count(waitingMutex);
          if (++waiting == runs.size()) held.reset();
          return true;
        };
        runs[i] = RunCli(args, options);
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < runs.size(); ++i) {
      const std::string command = kCommands[i % 4];
      SCOPED_TRACE(command);
      ASSERT_EQ(runs[i].status, 0) << runs[i].err;
      if (round == 0) {
        EXPECT_EQ(runs[i].err, WaitingLine(folder));
      }
      if (command == "orders") {
        // The orders file as stored: a CR LF after every order.
        const std::string& out = runs[i].out;
        EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')), rows.size());
        EXPECT_TRUE(out.starts_with("T ") && out.ends_with("\r\n")) << "printed whole";
        continue;
      }
      const PrintedLists lists = PrintedListsOf(runs[i].out);
      ASSERT_EQ(lists.left.size(), rows.size());
      ASSERT_EQ(lists.orders.size(), rows.size());
      // A left line ends with the name its order gives.
      std::vector<std::string> lastWords;
      for (const std::string& line : lists.left)
        lastWords.push_back(line.substr(line.rfind(' ') + 1));
      EXPECT_EQ(Column(lastWords, 1), Column(lists.orders, 3)) << "the two lists pair";
      if (command != "show") {
        ++startedFrom[Column(lists.orders, 2)];
        written.insert(Column(lists.orders, 3));
      }
      if (command == "generate") generated.push_back(Column(lists.orders, 3));
    }
  }
  for (const auto& [from, count] : startedFrom) {
    EXPECT_EQ(written.count(from), 1u) << "each started from names one before it wrote";
    if (from != initial) {
      EXPECT_EQ(count, 1) << "no two started from the same new names";
    }
  }
  const std::string last = Column(FileLines(home, "Orion7/012/ts1.dat"), 3);
  ASSERT_EQ(generated.size(), 8u);
  for (const std::string& names : generated) {
    EXPECT_TRUE(startedFrom.count(names) == 1 || names == last) << "a generate's work was lost";
  }
}

// Another program at work in the folder (this test, through the lock every
// program takes): the command waits, says so on standard error after a
// second, writes nothing meanwhile, and does its work once the folder is let
// go.
TEST(CliProcesses, ACommandWaitsForAFolderAnotherProgramHoldsAndSaysSo) {
  TempFolder home;
  home.Write("Orion7/012/Tarnix.ini", "[ABOUT]\r\nItsMe=YesOfCouse\r\n");
  home.Write("Orion7/012/ts0.dat", "Drone\r\n");
  const std::string folder = home.At("Orion7/012/");
  HostFileSystem files;
  std::unique_ptr<FolderLock> held =
      files.LockFolder(folder, std::chrono::milliseconds(0)).value_or(nullptr);
  ASSERT_NE(held, nullptr);
  CliOptions options;
  options.untilError = [&](const std::string& error) {
    if (error.find("waiting") == std::string::npos) return false;
    EXPECT_FALSE(home.Exists("Orion7/012/ts1.dat")) << "nothing is written while it waits";
    held.reset();
    return true;
  };
  const CliRun run = RunCli({"--lang", "en", "--home", home.Folder(), "generate", folder}, options);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, WaitingLine(folder));
  EXPECT_THAT(FileLines(home, "Orion7/012/ts1.dat"), ElementsAre(StartsWith("T Drone ")));
}

#ifndef _WIN32
// Output that cannot be written is a failure the command tells of, naming
// standard output and the system's reason: a full disk, a pipe whose reader
// has gone.
TEST(CliOutput, OutputThatCannotBeWrittenIsAPlatformError) {
  TempFolder home;
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
  const std::string folder = home.Folder() + "Orion7/012/";
  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate", folder}).status, 0);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  close(pipeEnds[0]);
  const struct {
    const char* name;
    int descriptor;
    const char* reason;
  } cases[] = {{"a full disk", full, "No space left on device"},
               {"a pipe without its reader", pipeEnds[1], "Broken pipe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.descriptor < 0) continue;
    for (const Language language : kLanguages) {
      for (const char* command : {"orders", "show"}) {
        CliOptions options;
        options.stdoutDescriptor = c.descriptor;
        const CliRun run =
            RunCli(WithLang(language, {"--home", home.Folder(), command, folder}), options);
        EXPECT_EQ(run.status, 3) << command;
        EXPECT_EQ(run.err, std::string("tarnix-cli: ") +
                               (language == Language::English
                                    ? "cannot write to standard output: "
                                    : "не удаётся записать в стандартный вывод: ") +
                               c.reason + "\n");
      }
    }
  }
  if (full >= 0) close(full);
  close(pipeEnds[1]);
}

// The command line makes no thread: a process limit of one task stops none
// of its commands. Root is held by no such limit, so the test says nothing
// there (CI runs it as an ordinary user too).
TEST(CliProcesses, EveryCommandRunsUnderALimitOfOneTask) {
  if (geteuid() == 0) GTEST_SKIP() << "root is not held by a process limit";
  TempFolder home;
  CliOptions limited;
  limited.wrapper = {"prlimit", "--nproc=1"};
  const std::string folder = home.Folder() + "Orion7/012/";
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"import", kReportFixture},
        {"generate", folder},
        {"restore", "--applied", folder},
        {"show", folder},
        {"orders", folder},
        {"header", kReportFixture}}) {
    std::vector<std::string> args{"--home", home.Folder()};
    args.insert(args.end(), command.begin(), command.end());
    const CliRun run = RunCli(args, limited);
    EXPECT_EQ(run.status, 0) << command[0] << ": " << run.err;
  }
  EXPECT_THAT(FileLines(home, "Orion7/012/ts1.dat"), ElementsAre(StartsWith("T "), _, _));
}

#ifdef __linux__
// A report that another program cuts short while it is read is never
// imported in part: the import is refused with the message that the file
// changed, and writes nothing, or, where it had read the whole report before
// the cut, takes every type. Round n cuts it once the import has read it
// n + 1 times, so that each round cuts it further in.
TEST(CliTurn, AReportCutShortWhileItIsImportedIsRefusedOrReadWhole) {
  TempFolder home;
  std::string big = MakeReport("Orion7", 12, {});
  big.resize(big.size() - 2);  // the table goes on
  size_t types = 0;
  for (; big.size() < (size_t{24} << 20); ++types) {
    big += "Type" + std::to_string(types) + " 1 2\r\n";
  }
  int refused = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    const std::string file = home.Write("turn12.rep", big);
    PathEvents reads(file, IN_ACCESS | IN_CLOSE_NOWRITE);
    ASSERT_TRUE(reads.Watching()) << file << ": " << std::strerror(errno);
    CliOptions options;
    options.whileRunning = [&file, &reads, round] {
      int times = 0;
      EXPECT_TRUE(reads.WaitUntil([&](const inotify_event& event) {
        return (event.mask & IN_CLOSE_NOWRITE) != 0 || ++times == 1 + round;
      })) << "the import never read "
          << file;
      std::filesystem::resize_file(file, 1000);
    };
    const CliRun run = RunCli({"--home", home.Folder(), "import", file}, options);
    if (run.status == 1) {
      ++refused;
      EXPECT_EQ(run.err, "ВНИМАНИЕ!  Файл " + file +
                             " изменился, пока его читали: ничего не записано. Прочитайте его "
                             "ещё раз  !!!" +
                             kEol);
      EXPECT_FALSE(home.Exists("Orion7/012/ts0.dat"));
    } else {
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(FileLines(home, "Orion7/012/ts0.dat").size(), types);
      std::filesystem::remove_all(home.Path() / "Orion7");
    }
  }
  // Most rounds cut the report long before the import has read its 24 MiB.
  EXPECT_GT(refused, 0);
}
#endif
#endif

#ifdef __linux__
#ifdef TARNIX_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr const char* kNoAddressLimitWhenSanitized =
    "a sanitized program's shadow memory is larger than any address-space limit";

// A report takes the memory its header and its names need, whatever its
// size: 2 GiB without a line end, and a valid header followed by 2 GiB of
// NULs, each read in an address space of 128 MiB. Both files are sparse: they
// take no room on the disk.
TEST(CliTurn, AReportOfGibibytesIsReadInLittleMemory) {
  if (kSanitized) GTEST_SKIP() << kNoAddressLimitWhenSanitized;
  TempFolder home;
  constexpr uintmax_t kGib = uintmax_t{1} << 30;
  const std::string noLineEnd = home.Write("nolines.rep", "");
  std::filesystem::resize_file(noLineEnd, 2 * kGib);
  const std::string report = MakeReport("Orion7", 12, {"Drone 1", "Scout 2"});
  const std::string nuls = home.Write("nuls.rep", report);
  std::filesystem::resize_file(nuls, report.size() + 2 * kGib);
  struct stat st {};
  ASSERT_EQ(stat(nuls.c_str(), &st), 0);
  if (static_cast<uintmax_t>(st.st_blocks) * 512 > kGib) {
    GTEST_SKIP() << "the temporary folder's file system has no sparse files";
  }
  CliOptions limited;
  limited.wrapper = {"prlimit", "--as=" + std::to_string(128 << 20)};
  const CliRun none = RunCli({"--home", home.Folder(), "import", noLineEnd}, limited);
  EXPECT_EQ(none.status, 1) << none.err;
  EXPECT_EQ(none.err, kNotAReport + kEol);
  const CliRun read = RunCli({"--home", home.Folder(), "import", nuls}, limited);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(FileLines(home, "Orion7/012/ts0.dat"), (std::vector<std::string>{"Drone", "Scout"}));
}
#endif

#ifdef __linux__
// A file too large for the memory there is refused naming it, with nothing
// written, instead of a run that stops at std::bad_alloc: a plain list of
// 100 MB, and a report whose table's names take nearly as much, each read
// in an address space of 96 MiB.
TEST(CliTurn, AFileTooLargeForTheMemoryIsRefusedNamingIt) {
  if (kSanitized) GTEST_SKIP() << kNoAddressLimitWhenSanitized;
  TempFolder home;
  TempFolder files;
  std::string rows;
  for (int i = 0; rows.size() < 100'000'000; ++i)
    rows += "Type" + std::to_string(10'000'000 + i) + " 1\r\n";
  std::string report = MakeReport("Orion7", 12, {});
  report.resize(report.size() - 2);  // the table goes on
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"types.txt", rows, "Not enough memory to hold it"},
      {"turn12.rep", report + rows, "Not enough memory for the ship types it lists"},
  };
  CliOptions limited;
  limited.wrapper = {"prlimit", "--as=" + std::to_string(96 << 20)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = files.Write(c.name, c.bytes);
    const CliRun run = RunCli({"--home", home.Folder(), "import", file}, limited);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Cannot open file " + file + ". " + c.reason + kEol);
    EXPECT_THAT(NamesIn(home.Path()), IsEmpty()) << "nothing written";
    std::filesystem::remove(file);
  }
}
#endif

#ifdef __linux__
// The two list files of a folder are replaced together or not at all, also
// when the second one refuses to be replaced after the first one could be:
// a file that may only be appended to, and another user's file in a shared
// folder whose sticky bit keeps others from replacing it. Only root can
// make either.
class CliListPair : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root makes these files";
    ASSERT_EQ(RunCli({"--home", home_.Folder(), "import", kReportFixture}).status, 0);
    ASSERT_EQ(RunCli({"--home", home_.Folder(), "generate", folder_}).status, 0);
    left_ = home_.Read("Orion7/012/ts0.dat");
    orders_ = home_.Read("Orion7/012/ts1.dat");
  }
  // Runs "-->" and expects it to stop at ts0.dat with both lists as they were.
  void ExpectGenerateToChangeNeitherList(const CliOptions& options) {
    const CliRun run =
        RunCli({"--home", home_.Folder(), "generate", "--applied", folder_}, options);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Cannot create file " + folder_ + "ts0.dat" + BecauseOf(EPERM) + kEol);
    EXPECT_EQ(home_.Read("Orion7/012/ts0.dat"), left_);
    EXPECT_EQ(home_.Read("Orion7/012/ts1.dat"), orders_);
    for (const auto& entry : std::filesystem::directory_iterator(home_.Path() / "Orion7/012")) {
      EXPECT_THAT(entry.path().filename().string(), Not(StartsWith(".tarnix-")))
          << "nothing of the group is left";
    }
  }
  // Runs "-->" and expects it to stop, naming `file` of the turn folder
  // after `message`, before any file of the folder changed.
  void ExpectGenerateToStopAt(const std::string& file, const std::string& message,
                              const CliOptions& options) {
    const auto before = FilesIn(home_.Path() / "Orion7/012");
    const CliRun run =
        RunCli({"--home", home_.Folder(), "generate", "--applied", folder_}, options);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, message + folder_ + file + BecauseOf(EPERM) + kEol);
    EXPECT_EQ(FilesIn(home_.Path() / "Orion7/012"), before)
        << "no file changed, nothing of the group is left";
  }
  // Makes the turn folder's files the player's (nobody's) in folders that
  // are shared and sticky, but `path`, which stays root's though anyone may
  // write it; answers the options that run the command as the player.
  CliOptions GiveToThePlayerInStickyFolders(const std::string& path) {
    for (const auto& folder :
         {home_.Path(), home_.Path() / "Orion7", home_.Path() / "Orion7/012"}) {
      EXPECT_EQ(chmod(folder.c_str(), 01777), 0);
    }
    for (const auto& entry : std::filesystem::directory_iterator(home_.Path() / "Orion7/012")) {
      EXPECT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(chown(path.c_str(), 0, 0), 0);
    EXPECT_EQ(chmod(path.c_str(), 0666), 0);
    CliOptions asPlayer;
    asPlayer.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    return asPlayer;
  }

  TempFolder home_;
  const std::string folder_ = home_.Folder() + "Orion7/012/";
  std::string left_, orders_;
};

TEST_F(CliListPair, AnAppendOnlyLeftListKeepsTheOrdersAsTheyWere) {
  const std::string left = folder_ + "ts0.dat";
  // Opened for reading, which is enough for the flag calls. The descriptor stays open so that the
  // same one can take the flag away again.
  const int fd = open(left.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  int flags = 0;
  // Reads the present flags, adds the append-only one and writes them back. The && stops at a
  // failed read, so flags that were not read are not written.
  const bool set = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= FS_APPEND_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (!set) {
    close(fd);
    GTEST_SKIP() << "this file system has no append-only files";
  }
  ExpectGenerateToChangeNeitherList({});
  // Must happen before the test ends: an append-only file cannot be deleted, not even by root, and
  // the temporary folder could not be cleared away.
  flags &= ~FS_APPEND_FL;
  EXPECT_EQ(ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
  close(fd);
}

TEST_F(CliListPair, AnotherUsersLeftListInAStickyFolderKeepsTheOrdersAsTheyWere) {
  // The folders are shared and sticky; the orders are the player's
  // (nobody's), the left list root's, though anyone may write it.
  for (const auto& path : {home_.Path(), home_.Path() / "Orion7", home_.Path() / "Orion7/012"}) {
    ASSERT_EQ(chmod(path.c_str(), 01777), 0);
  }
  for (const auto& entry : std::filesystem::directory_iterator(home_.Path() / "Orion7/012")) {
    ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
  }
  const std::string left = folder_ + "ts0.dat";
  ASSERT_EQ(chown(left.c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(left.c_str(), 0666), 0);
  CliOptions asPlayer;
  asPlayer.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  ExpectGenerateToChangeNeitherList(asPlayer);
}

// A file that may only be appended to, for as long as this lives.
class AppendOnlyFile {
 public:
  explicit AppendOnlyFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    made_ = fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0 &&
            (flags_ |= FS_APPEND_FL, ioctl(fd_, FS_IOC_SETFLAGS, &flags_) == 0);
  }
  ~AppendOnlyFile() {
    if (made_) {
      flags_ &= ~FS_APPEND_FL;
      EXPECT_EQ(ioctl(fd_, FS_IOC_SETFLAGS, &flags_), 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  AppendOnlyFile(const AppendOnlyFile&) = delete;
  AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;
  // False where the file system has no append-only files.
  bool Made() const { return made_; }

 private:
  int fd_;
  int flags_ = 0;
  bool made_ = false;
};

// Whichever file of "-->"'s group cannot be moved aside, the left list's
// backup as much as the info file whose time stamp goes with the lists,
// the command stops before a file changes and names that file with the
// system's reason.
struct UnmovableFile {
  const char* name;
  const char* file;     // of the turn folder
  const char* message;  // the platform text that names it
  bool sticky;          // another user's file in a sticky folder, else append-only
};

class CliUnmovableFile : public CliListPair, public ::testing::WithParamInterface<UnmovableFile> {};

TEST_P(CliUnmovableFile, GenerateStopsBeforeAFileChangesAndNamesIt) {
  const UnmovableFile& c = GetParam();
  const std::string path = folder_ + c.file;
  if (c.sticky) {
    ExpectGenerateToStopAt(c.file, c.message, GiveToThePlayerInStickyFolders(path));
    return;
  }
  const AppendOnlyFile appendOnly(path);
  if (!appendOnly.Made()) GTEST_SKIP() << "this file system has no append-only files";
  ExpectGenerateToStopAt(c.file, c.message, {});
}

INSTANTIATE_TEST_SUITE_P(Files, CliUnmovableFile,
                         ::testing::Values(UnmovableFile{"AppendOnlyLeftBackup", "ts0.da~",
                                                         "Cannot create file ", false},
                                           UnmovableFile{"AppendOnlyInfoFile", "Tarnix.ini",
                                                         "Unable to write to ", false},
                                           UnmovableFile{"AnotherUsersLeftBackupInAStickyFolder",
                                                         "ts0.da~", "Cannot create file ", true},
                                           UnmovableFile{"AnotherUsersInfoFileInAStickyFolder",
                                                         "Tarnix.ini", "Unable to write to ",
                                                         true}),
                         [](const auto& test) { return std::string(test.param.name); });
#endif

#ifdef _WIN32
// A viewer that holds the left list open without sharing its deletion keeps
// "-->" from replacing either list; a folder held through one drive letter
// is held through another that reaches it too.
TEST(CliListPair, AListHeldOpenWithoutDeleteSharingKeepsBothListsAsTheyWere) {
  TempFolder home;
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
  const std::string folder = home.Folder() + "Orion7\\012\\";
  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate", folder}).status, 0);
  const std::string left = home.Read("Orion7/012/ts0.dat");
  const std::string orders = home.Read("Orion7/012/ts1.dat");
  const HANDLE held = CreateFileW(WidePath(folder + "ts0.dat").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const CliRun run = RunCli({"--home", home.Folder(), "generate", "--applied", folder});
  CloseHandle(held);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err,
            "Cannot create file " + folder + "ts0.dat" + BecauseOf(ERROR_SHARING_VIOLATION) + kEol);
  EXPECT_EQ(home.Read("Orion7/012/ts0.dat"), left);
  EXPECT_EQ(home.Read("Orion7/012/ts1.dat"), orders);
}

// A viewer that holds the left list's backup or the info file open without
// sharing its deletion: "-->" stops before a file of the folder changes and
// names the file held.
TEST(CliListPair, AnyFileOfTheGroupHeldOpenIsTheOneNamed) {
  TempFolder home;
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
  const std::string folder = home.Folder() + "Orion7\\012\\";
  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate", folder}).status, 0);
  for (const auto& [file, message] : {std::pair{"ts0.da~", "Cannot create file "},
                                      std::pair{"Tarnix.ini", "Unable to write to "}}) {
    SCOPED_TRACE(file);
    const auto before = FilesIn(home.Path() / "Orion7" / "012");
    const HANDLE held = CreateFileW(WidePath(folder + file).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const CliRun run = RunCli({"--home", home.Folder(), "generate", "--applied", folder});
    CloseHandle(held);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, message + folder + file + BecauseOf(ERROR_SHARING_VIOLATION) + kEol);
    EXPECT_EQ(FilesIn(home.Path() / "Orion7" / "012"), before)
        << "no file changed, nothing of the group is left";
  }
}

// The folder lock is seen by every process that reaches the folder, by any
// path: the lock that another program takes through another drive letter for
// the same folder (as another machine reaches it through a share), through
// the file system's own lock or by a lock on the folder's lock file itself,
// keeps the command waiting, writing nothing, until it is let go. The lock
// file is one of ours, hidden.
TEST(CliProcesses, AFolderHeldThroughAnotherPathKeepsTheCommandWaiting) {
  TempFolder home;
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
  const std::string folder = home.Folder() + "Orion7\\012\\";
  if (!folder.starts_with("C:") || getenv("WINEPREFIX") == nullptr) {
    GTEST_SKIP() << "a second drive for C: is the wine prefix's (tools/wine-prefix.sh)";
  }
  const std::string other = "Y" + folder.substr(1);
  const DWORD attributes = GetFileAttributesW(WidePath(folder + ".tarnix-lock").c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "the import left the folder's lock file";
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  // Each holder takes the folder and answers how to let it go.
  const struct {
    const char* name;
    std::function<std::function<void()>()> hold;
  } holders[] = {
      {"the file system's lock",
       [&other]() -> std::function<void()> {
         HostFileSystem files;
         auto held = std::make_shared<std::unique_ptr<FolderLock>>(
             files.LockFolder(other, std::chrono::milliseconds(0)).value_or(nullptr));
         EXPECT_NE(*held, nullptr);
         return [held] { held->reset(); };
       }},
      {"a lock on the lock file",
       [&other]() -> std::function<void()> {
         const HANDLE file =
             CreateFileW(WidePath(other + ".tarnix-lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
         EXPECT_NE(file, INVALID_HANDLE_VALUE);
         OVERLAPPED at{};
         EXPECT_TRUE(
             LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
         return [file] {
           OVERLAPPED whole{};
           UnlockFileEx(file, 0, 1, 0, &whole);
           CloseHandle(file);
         };
       }},
  };
  for (const auto& holder : holders) {
    SCOPED_TRACE(holder.name);
    const std::string before = home.Read("Orion7/012/ts1.dat");
    std::function<void()> letGo = holder.hold();
    CliOptions options;
    options.untilError = [&](const std::string& error) {
      if (error.find("waiting") == std::string::npos) return false;
      EXPECT_EQ(home.Read("Orion7/012/ts1.dat"), before) << "nothing is written while it waits";
      letGo();
      letGo = nullptr;
      return true;
    };
    const CliRun run =
        RunCli({"--lang", "en", "--home", home.Folder(), "generate", "--applied", folder}, options);
    if (letGo) letGo();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, WaitingLine(folder));
    EXPECT_NE(home.Read("Orion7/012/ts1.dat"), before);
  }
}
#endif

// A failure of the file system and not a refusal by the program. The message is a function because
// it contains the temporary folder's path, which is known only at run time.
struct PlatformCase {
  std::string name;
  std::function<std::vector<std::string>(const TempFolder&)> prepare;
  std::function<std::string(const TempFolder&)> message;
  std::function<void(const TempFolder&)> checkFiles;
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

class CliPlatformError : public ::testing::TestWithParam<PlatformCase> {};

// The runs have no --lang, and the expected platform texts are English all the same, followed by
// the system's own reason. Standard output must be empty: unlike some refusals, these failures do
// not show the lists.
TEST_P(CliPlatformError, PrintsThePlatformTextAndExitsWithThree) {
  const PlatformCase& c = GetParam();
  TempFolder home;
  std::vector<std::string> args{"--home", home.Folder()};
  const auto rest = c.prepare(home);
  args.insert(args.end(), rest.begin(), rest.end());
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, c.message(home) + kEol);
  EXPECT_EQ(run.out, "");
  c.checkFiles(home);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliPlatformError,
    ::testing::Values(PlatformCase{"ImportOfAMissingFileWritesNothing",
                                   [](const TempFolder& home) -> std::vector<std::string> {
                                     home.Write("ts0.dat", "Old\r\n");
                                     return {"import", home.Folder() + "missing.rep"};
                                   },
                                   [](const TempFolder& home) {
                                     return "Cannot open file " + home.Folder() + "missing.rep" +
                                            BecauseOf(kNoSuchFile);
                                   },
                                   [](const TempFolder& home) {
                                     EXPECT_EQ(home.Read("ts0.dat"), "Old\r\n");
                                     EXPECT_FALSE(home.Exists("ts1.dat"));
                                   }},
                      PlatformCase{"HeaderOfAMissingFile",
                                   [](const TempFolder& home) -> std::vector<std::string> {
                                     return {"header", home.Folder() + "missing.rep"};
                                   },
                                   [](const TempFolder& home) {
                                     return "Cannot open file " + home.Folder() + "missing.rep" +
                                            BecauseOf(kNoSuchFile);
                                   },
                                   [](const TempFolder&) {}},
                      PlatformCase{"GenerateStopsAtTheListFileThatCannotBeWritten",
                                   [](const TempFolder& home) -> std::vector<std::string> {
                                     home.Write("ts0.dat", "A\r\n");
                                     std::filesystem::create_directory(home.Path() / "ts1.dat");
                                     return {"generate"};
                                   },
                                   [](const TempFolder& home) {
                                     return "Cannot create file " + home.Folder() + "ts1.dat" +
                                            BecauseOf(kAFolder);
                                   },
                                   [](const TempFolder& home) {
                                     EXPECT_FALSE(home.Exists("ts1.da~"))
                                         << "the backups go with the lists, or neither does";
                                     EXPECT_FALSE(home.Exists("ts0.da~"));
                                     EXPECT_EQ(home.Read("ts0.dat"), "A\r\n");
                                   }},
                      // The time stamp goes with the lists: a folder in the
                      // info file's place stops "-->" before a file changes.
                      PlatformCase{
                          "GenerateStopsAtAnInfoFileThatCannotBeWritten",
                          [](const TempFolder& home) -> std::vector<std::string> {
                            home.Write("ts0.dat", "A\r\n");
                            std::filesystem::create_directory(home.Path() / "Tarnix.ini");
                            return {"generate"};
                          },
                          [](const TempFolder& home) {
                            return "Unable to write to " + home.Folder() + "Tarnix.ini" +
                                   BecauseOf(kAFolder);
                          },
                          [](const TempFolder& home) {
                            EXPECT_EQ(home.Read("ts0.dat"), "A\r\n");
                            for (const char* name : {"ts1.dat", "ts0.da~", "ts1.da~", "ts0.seen"}) {
                              EXPECT_FALSE(home.Exists(name)) << name;
                            }
                            for (const auto& file : FilesIn(home.Path())) {
                              EXPECT_FALSE(file.first.ends_with(".new") ||
                                           file.first.ends_with(".kept") ||
                                           file.first.ends_with(".journal"))
                                  << "a file of the group left: " << file.first;
                            }
                          }},
                      PlatformCase{"ImportWhereAFileStandsInThePlaceOfTheGameFolder",
                                   [](const TempFolder& home) -> std::vector<std::string> {
                                     home.Write("Orion7", "not a folder");
                                     return {"import", kReportFixture};
                                   },
                                   [](const TempFolder& home) {
                                     return "Unable to write to " +
                                            home.At("Orion7/012/Tarnix.ini") + ". " +
                                            home.At("Orion7") + " is a file, not a folder";
                                   },
                                   [](const TempFolder& home) {
                                     EXPECT_EQ(home.Read("Orion7"), "not a folder");
                                   }}),
    [](const auto& test) { return test.param.name; });

// A read-only info file stops "-->" and "<--" before a file of the folder
// changes, and the message names it. Root writes through permission bits
// on Linux, so there this runs as an ordinary user (as CI runs it again).
TEST(CliPlatformError, AReadOnlyInfoFileStopsTheRenameCommandsBeforeAFileChanges) {
  TempFolder home;
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
  const std::string folder = home.At("Orion7/012/");
  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate", folder}).status, 0);
  const std::string ini = folder + "Tarnix.ini";
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesW(WidePath(ini).c_str(), FILE_ATTRIBUTE_READONLY));
  constexpr unsigned long kReadOnly = ERROR_ACCESS_DENIED;
#else
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  if (::access(ini.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that write anything";
  constexpr unsigned long kReadOnly = EACCES;
#endif
  for (const char* command : {"generate", "restore"}) {
    SCOPED_TRACE(command);
    const auto before = FilesIn(home.Path() / "Orion7" / "012");
    const CliRun run = RunCli({"--home", home.Folder(), command, "--applied", folder});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Unable to write to " + ini + BecauseOf(kReadOnly) + kEol);
    EXPECT_EQ(FilesIn(home.Path() / "Orion7" / "012"), before)
        << "no file changed, nothing of the group is left";
  }
#ifdef _WIN32
  EXPECT_TRUE(SetFileAttributesW(WidePath(ini).c_str(), FILE_ATTRIBUTE_NORMAL));
#endif
}

#ifndef _WIN32
// Root reads through permission bits; CI runs this again as an ordinary user.
TEST(CliPlatformError, AReportThisUserMayNotReadSaysSo) {
  TempFolder home;
  const std::string report = home.Write("r.rep", "KORVAXIS\n");
  ::chmod(report.c_str(), 0);
  if (::access(report.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that read anything";
  const CliRun run = RunCli({"--home", home.Folder(), "import", report});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "Cannot open file " + report + BecauseOf(EACCES) + kEol);
}
#endif

// The help names every command and option at the start of a line, and tells
// what each count of a carry-over means, in the player's words: in English,
// or in Russian as UTF-8.
void ExpectHelp(const std::string& text, Language language) {
  const bool english = language == Language::English;
  const std::vector<std::string> starts =
      english ? std::vector<std::string>{"  import FILE ",      "  generate [FOLDER] ",
                                         "  restore [FOLDER] ", "  show [FOLDER] ",
                                         "  orders [FOLDER] ",  "  header FILE ",
                                         "  --home DIR "}
              : std::vector<std::string>{"  import ФАЙЛ ",       "  generate [КАТАЛОГ] ",
                                         "  restore [КАТАЛОГ] ", "  show [КАТАЛОГ] ",
                                         "  orders [КАТАЛОГ] ",  "  header ФАЙЛ ",
                                         "  --home КАТАЛОГ "};
  for (const std::string& start : starts) EXPECT_THAT(text, HasSubstr(kEol + start));
  for (const std::string start : {"  --lang ru|en ", "  --utf8 ", "  --cp1251 ", "  --applied ",
                                  "  --again ", "  --version ", "  -h, --help "}) {
    EXPECT_THAT(text, HasSubstr(kEol + start));
  }
  const std::vector<std::string> counts =
      english
          ? std::vector<
                std::string>{"  Carried over from <folder>: <n> types with their initial names",
                             "  The game did not apply the last orders for <n> types "
                             "(listed under earlier names)",
                             "  <n> new types (not in the earlier turn's lists)"}
          : std::vector<std::string>{
                "  Из <каталог> перенесены исходные имена: <n> типов",
                "  Последние приказы игра не выполнила для <n> типов (они значатся под прежними "
                "именами)",
                "  <n> новых типов (их нет в списках прежнего хода)"};
  for (const std::string& count : counts) {
    EXPECT_THAT(text, HasSubstr(kEol + count + kEol + "      ")) << "explained below: " << count;
  }
  EXPECT_THAT(text, Not(HasSubstr("ReportHeader")));
}

TEST(CliUsage, HelpPrintsTheUsageOnStandardOutput) {
  for (const Language language : kLanguages) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"show", "--help"}, {"frobnicate", "-h"}}) {
      SCOPED_TRACE(std::string(LanguageName(language)) + " " + args[0] + " " + args.back());
      TempFolder home;
      std::vector<std::string> all{"--home", home.Folder(), "--utf8"};
      all.insert(all.end(), args.begin(), args.end());
      const CliRun run = RunCli(WithLang(language, all));
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      ExpectHelp(run.out, language);
      EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    }
  }
  // The English help names the window's read button by its English caption:
  // it is ASCII alone, which every locale shows.
  const std::string english = RunCli({"--lang", "en", "--help"}).out;
  EXPECT_THAT(english, HasSubstr("after its \"Open\"" + kEol));
  EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char b) { return b > 0; }))
      << "a byte beyond ASCII";
  // The Russian help into a file in the locale's encoding, as on a terminal;
  // in code page 1251 only when asked.
  const std::string russian = RunCli({"--help", "--lang=ru"}).out;
  EXPECT_THAT(russian, HasSubstr("«Прочитать»"));
  EXPECT_EQ(russian, RunCli({"--help", "--lang=ru", "--utf8"}).out);
  EXPECT_EQ(RunCli({"--help", "--lang=ru", "--cp1251"}).out, Cp1251Bytes(russian));
}

// Holds a faulty command line with the reason expected in both languages. The common frame around
// the reason comes from UsageErrorText.
struct UsageCase {
  std::string name;
  std::vector<std::string> args;  // after --lang; HOME stands for the program folder
  std::string english, russian;   // the reason
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CliUsageError : public ::testing::TestWithParam<UsageCase> {};

// Each line is told in the language of the --lang before it.
TEST_P(CliUsageError, PrintsWhatWasWrongAndExitsWithTwo) {
  for (const Language language : kLanguages) {
    SCOPED_TRACE(LanguageName(language));
    TempFolder home;
    std::vector<std::string> args = GetParam().args;
    for (auto& arg : args) {
      if (arg.starts_with("HOME")) arg = home.Path().string() + arg.substr(4);
    }
    const CliRun run = RunCli(WithLang(language, args), InFolder(home));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              UsageErrorText(language, language == Language::English ? GetParam().english
                                                                     : GetParam().russian));
    EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "nothing ran";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsageError,
    ::testing::Values(
        UsageCase{"NoSubcommand", {"--home", "HOME"}, "no subcommand given", "не указана команда"},
        UsageCase{"UnknownSubcommand",
                  {"frobnicate"},
                  "unknown subcommand frobnicate",
                  "неизвестная команда frobnicate"},
        UsageCase{"UnknownOptionBefore",
                  {"--bogus", "show"},
                  "unknown option --bogus",
                  "неизвестный параметр --bogus"},
        UsageCase{
            "UnknownOptionAfter", {"show", "-x"}, "unknown option -x", "неизвестный параметр -x"},
        UsageCase{
            "ImportWithoutFile", {"import"}, "import needs a FILE", "команде import нужен ФАЙЛ"},
        UsageCase{
            "HeaderWithoutFile", {"header"}, "header needs a FILE", "команде header нужен ФАЙЛ"},
        UsageCase{"TwoFolders",
                  {"show", "HOME", "HOME"},
                  "too many arguments for show",
                  "слишком много аргументов для команды show"},
        UsageCase{"AnEmptyFolder",
                  {"show", ""},
                  "an empty name is no file or folder",
                  "пустое имя — не файл и не каталог"},
        UsageCase{"HomeWithoutFolder",
                  {"show", "--home"},
                  "--home needs a folder",
                  "после --home нужен каталог"},
        UsageCase{"AnEmptyHome",
                  {"--home=", "show"},
                  "--home needs a folder",
                  "после --home нужен каталог"},
        UsageCase{"BothEncodings",
                  {"--utf8", "show", "--cp1251"},
                  "--utf8 and --cp1251 cannot both be given",
                  "--utf8 и --cp1251 нельзя указать вместе"},
        UsageCase{"LangOfAnotherLanguage",
                  {"show", "--lang", "de"},
                  "--lang takes ru or en",
                  "после --lang нужно ru или en"},
        UsageCase{"LangWithoutALanguage",
                  {"show", "--lang"},
                  "--lang takes ru or en",
                  "после --lang нужно ru или en"}),
    [](const auto& test) { return test.param.name; });

// The path in the line is the one given, in the terminal's encoding like
// every other path on standard error.
TEST(CliUsage, HomeThatIsAFileIsNoFolder) {
  TempFolder place;
  const std::string file = place.Write("игры", "not a folder");
  for (const Language language : kLanguages) {
    const CliRun run = RunCli(WithLang(language, {"--home", file, "show"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              UsageErrorText(language, language == Language::English
                                           ? "--home " + file + " is not a folder"
                                           : "--home " + file + ": это файл, а не каталог"));
  }
  EXPECT_EQ(place.Read("игры"), "not a folder");
}

// --version prints a line and does nothing else, wherever it stands; only
// --help wins over it.
TEST(CliUsage, VersionPrintsTheNameAndTheVersion) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                               {"generate", "--version"},
                                               {"--version", "frobnicate", "-x"}}) {
    SCOPED_TRACE(args.back());
    TempFolder home;
    std::vector<std::string> all{"--home", home.At("missing")};
    all.insert(all.end(), args.begin(), args.end());
    const CliRun run = RunCli(all);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "tarnix-cli (Tarnix) " TARNIX_VERSION + kEol + TARNIX_COPYRIGHT + kEol +
                           "MIT License" + kEol);
    EXPECT_FALSE(home.Exists("missing")) << "no start-up";
  }
  const CliRun both = RunCli({"--version", "--help", "--lang", "en"});
  EXPECT_EQ(both.status, 0);
  ExpectHelp(both.out, Language::English);
}

// The help's first line, in UTF-8 (--utf8), says which language a run speaks.
std::string UsageLine(Language language) {
  return language == Language::English
             ? "Usage: tarnix-cli [OPTIONS] COMMAND [FILE | FOLDER]"
             : "Использование: tarnix-cli [ПАРАМЕТРЫ] КОМАНДА [ФАЙЛ | КАТАЛОГ]";
}

// The options under test come after --help, and they must take effect all the same. Empty output
// gives a text of its own, so a failed run shows up in the comparison and not as an access to a
// missing line.
std::string HelpHeading(const std::vector<std::string>& args, const CliOptions& options = {}) {
  std::vector<std::string> all{"--utf8", "--help"};
  all.insert(all.end(), args.begin(), args.end());
  const auto lines = TextLines(RunCli(all, options).out, kEol);
  return lines.empty() ? "<no help>" : lines[0];
}

// The usage error of a line is told in the language of a --lang on it,
// before or after what is wrong, the last one if it has two; without one,
// and with one of another language, in the user's (HostLanguage), which the
// help without --lang speaks as well.
TEST(CliLanguage, AUsageErrorIsToldInTheLanguageOfLangWhereverItStands) {
  const std::string heading = HelpHeading({});
  const Language user =
      heading == UsageLine(Language::English) ? Language::English : Language::Russian;
  ASSERT_EQ(heading, UsageLine(user));
  struct Case {
    std::vector<std::string> args;
    std::optional<Language> language;  // the user's where not given
    std::string english, russian;
  };
  for (const Case& c : {
           Case{{"frobnicate", "--lang", "en"},
                Language::English,
                "unknown subcommand frobnicate",
                ""},
           Case{{"--bogus", "--lang=en"}, Language::English, "unknown option --bogus", ""},
           Case{{"--lang=en", "--lang", "ru", "show", "-x"},
                Language::Russian,
                "",
                "неизвестный параметр -x"},
           Case{{}, std::nullopt, "no subcommand given", "не указана команда"},
           Case{{"--lang", "de", "show"},
                std::nullopt,
                "--lang takes ru or en",
                "после --lang нужно ru или en"},
       }) {
    const Language language = c.language.value_or(user);
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              UsageErrorText(language, language == Language::English ? c.english : c.russian));
  }
}

// What scripts read is the same in both languages: the lines of show and
// header, the orders, and the exit status.
TEST(CliLanguage, WhatScriptsReadIsTheSameInBothLanguages) {
  TempFolder home;
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
  const std::string folder = home.At("Orion7/012/");
  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate", folder}).status, 0);
  struct Case {
    std::vector<std::string> command;
    int status;
    std::string start;  // of standard output
  };
  // The fourth command is refused, so it has status 1 and nothing on standard output; an empty
  // start matches any text, and the comparison of the two outputs then does the work.
  for (const Case& c : {Case{{"show", folder}, 0, "Info: Game: Orion7  Turn=012  ["},
                        Case{{"orders", folder}, 0, "T Drone "},
                        Case{{"header", kReportFixture}, 0, "FullReport: no" + kEol},
                        Case{{"show", home.Folder()}, 1, ""}}) {  // not our folder
    SCOPED_TRACE(c.command[0] + " " + c.command[1]);
    std::vector<std::string> args{"--home", home.Folder()};
    args.insert(args.end(), c.command.begin(), c.command.end());
    const CliRun english = RunCli(WithLang(Language::English, args));
    const CliRun russian = RunCli(WithLang(Language::Russian, args));
    EXPECT_EQ(english.status, c.status);
    EXPECT_EQ(russian.status, c.status);
    EXPECT_THAT(english.out, StartsWith(c.start));
    // The whole outputs are equal, the labels such as "Folder:" included, so a script need not
    // know the user's language.
    EXPECT_EQ(russian.out, english.out);
  }
}

#ifndef _WIN32
// The variables that a user's session might have, options placed after the command, and the
// language the tool is expected to speak.
struct EnvironmentCase {
  std::string name;
  std::map<std::string, std::optional<std::string>> variables;
  std::vector<std::string> after;  // options after the command
  Language language;
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class CliLanguageOfEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

// Without --lang the environment decides, as gettext reads it, for the help
// and for the workbench's messages alike; --lang wins over it.
// LC_CTYPE=C.UTF-8 gives every case the same terminal encoding whichever
// locales are installed; the language is not read from it.
TEST_P(CliLanguageOfEnvironment, SpeaksTheLanguageTheEnvironmentNames) {
  const EnvironmentCase& c = GetParam();
  CliOptions options;
  options.locale.clear();
  options.environment = c.variables;
  // Without it the Cyrillic texts might be converted for another terminal encoding and the
  // comparison would fail although the language was right.
  options.environment["LC_CTYPE"] = "C.UTF-8";
  // The help and the program's messages come from different parts of a run, so both are checked
  // against the same environment.
  EXPECT_EQ(HelpHeading(c.after, options), UsageLine(c.language));

  TempFolder home;
  std::vector<std::string> args{"--home", home.Folder(), "show", home.Folder()};
  args.insert(args.end(), c.after.begin(), c.after.end());
  const CliRun run = RunCli(args, options);
  // Naming the program folder as FOLDER is refused with a message that exists in both languages, a
  // quick way to hear which one is spoken.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            (c.language == Language::English ? kNotOurFolderInEnglish : kNotOurFolder) + kEol);
}

// Russian is the answer for a Russian locale, for the C locale and when nothing is set; another
// language such as German gives English. LANGUAGE goes before LANG and its first entry counts, so
// "en:ru" is English, but in the C locale it is ignored. The last two cases show --lang overriding
// LANG in both directions.
INSTANTIATE_TEST_SUITE_P(
    Variables, CliLanguageOfEnvironment,
    ::testing::Values(
        EnvironmentCase{"GermanLocale", {{"LANG", "de_DE.UTF-8"}}, {}, Language::English},
        EnvironmentCase{"RussianLocale", {{"LANG", "ru_RU.UTF-8"}}, {}, Language::Russian},
        EnvironmentCase{"CLocale", {{"LANG", "C"}}, {}, Language::Russian},
        EnvironmentCase{"NothingSet", {}, {}, Language::Russian},
        EnvironmentCase{"CUtf8AsTheTestsRun", {{"LC_ALL", "C.UTF-8"}}, {}, Language::Russian},
        EnvironmentCase{"LcAllBeforeLang",
                        {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
                        {},
                        Language::English},
        EnvironmentCase{"LanguageBeforeTheLocale",
                        {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ru"}},
                        {},
                        Language::Russian},
        EnvironmentCase{"LanguagesFirstEntry",
                        {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en:ru"}},
                        {},
                        Language::English},
        EnvironmentCase{"LanguageIgnoredInTheCLocale",
                        {{"LANG", "C"}, {"LANGUAGE", "en"}},
                        {},
                        Language::Russian},
        EnvironmentCase{"LangRussianOverAGermanLocale",
                        {{"LANG", "de_DE.UTF-8"}},
                        {"--lang", "ru"},
                        Language::Russian},
        EnvironmentCase{"LangEnglishOverARussianLocale",
                        {{"LANG", "ru_RU.UTF-8"}},
                        {"--lang=en"},
                        Language::English}),
    [](const auto& test) { return test.param.name; });
#endif

struct HeaderCase {
  std::string name;
  std::string report;
  std::vector<std::string> output;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class CliHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(CliHeader, PrintsTheFieldsInTheirOrderAndWhetherTheHeaderIsAccepted) {
  TempFolder place;
  // An empty report stands for the fixture on disk; the other cases write their own text into a
  // temporary file.
  const std::string file =
      GetParam().report.empty() ? kReportFixture : place.Write("report.txt", GetParam().report);
  const CliRun run = RunCli({"header", file});
  // The status is 0 for a refused header too: the command reports what it found, and the last line
  // says whether the header was accepted.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(TextLines(run.out, kEol), GetParam().output);
}

// The second report gives its sizes in another order and a date that does not exist, April 31,
// which is shown as 00.00.0000 without refusing the header. The third lacks the number of planets,
// so it is refused: texts are empty and numbers are -1, while FullReport keeps its value.
INSTANTIATE_TEST_SUITE_P(
    Reports, CliHeader,
    ::testing::Values(
        HeaderCase{"TheReportFixture",
                   "",
                   {"FullReport: no", "GameName: Orion7", "PlayerName: Zorgans",
                    "GameVersion: 3.02", "ReportDate: 11.03.2003", "TurnNo: 12", "MapSize: 200",
                    "PlayerCount: 12", "PlanetCount: 150", "Accepted: yes"}},
        HeaderCase{"AFullReportOfTurnZero",
                   "KORVAXIS Orion7 FULL REPORT Turn 0 Tue Apr 31 09:15:40 2003\n"
                   "KORVAXIS Version 4\nPlayers: 3 Size: 50 Planets: 40\n",
                   {"FullReport: yes", "GameName: Orion7", "PlayerName: ", "GameVersion: 4",
                    "ReportDate: 00.00.0000", "TurnNo: 0", "MapSize: 50", "PlayerCount: 3",
                    "PlanetCount: 40", "Accepted: yes"}},
        HeaderCase{"RefusedKeepsOnlyFullReport",
                   "KORVAXIS Orion7 FULL REPORT Turn 12 Tue Mar 11 09:15:40 2003\n"
                   "KORVAXIS Version 4\nSize: 200 Players: 12\n",
                   {"FullReport: yes",
                    "GameName: ", "PlayerName: ", "GameVersion: ", "ReportDate: ", "TurnNo: -1",
                    "MapSize: -1", "PlayerCount: -1", "PlanetCount: -1", "Accepted: no"}}),
    [](const auto& test) { return test.param.name; });

TEST(CliUtf8, ConvertsListsOrdersAndHeaderValuesButNotTheFiles) {
  TempFolder home;
  // Разведчик (scout) and Крейсер (cruiser) in code page 1251.
  const std::string scout = "\xd0\xe0\xe7\xe2\xe5\xe4\xf7\xe8\xea";
  const std::string cruiser = "\xca\xf0\xe5\xe9\xf1\xe5\xf0";
  const std::string list = home.Write("fleet.txt", scout + " 1\r\n" + cruiser + "\r\n");
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", list}).status, 0);
  // The list file holds the same bytes as the input, without the number that followed the first
  // name.
  EXPECT_EQ(home.Read("ts0.dat"), scout + "\r\n" + cruiser + "\r\n");

  const CliRun stored = RunCli({"--home", home.Folder(), "show"});
  // Without --utf8 the output goes into a file as the stored bytes, so the name is looked for in
  // code page 1251.
  EXPECT_THAT(TextLines(stored.out, kEol), ::testing::Contains("  " + scout));

  const CliRun shown = RunCli({"--home", home.Folder(), "--utf8", "show"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_THAT(TextLines(shown.out, kEol), ::testing::Contains("  Разведчик"));
  EXPECT_THAT(TextLines(shown.out, kEol), ::testing::Contains("  Крейсер"));

  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate"}).status, 0);
  const CliRun orders = RunCli({"orders", "--utf8", "--home", home.Folder()});
  EXPECT_EQ(orders.status, 0);
  // Split on CR LF and not on kEol, because orders prints the lines of its file with their own
  // line ends even on POSIX.
  const auto lines = TextLines(orders.out, "\r\n");
  ASSERT_EQ(lines.size(), 2u);
  // std::regex: GoogleTest's own regular expressions on Windows know no
  // brackets.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("T Разведчик " + kNameChars))) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("T Крейсер " + kNameChars))) << lines[1];
  // The option changed what was printed, not what was stored: the file still begins with the code
  // page 1251 name.
  EXPECT_THAT(home.Read("ts1.dat"), StartsWith("T " + scout + " "));

  const std::string report =
      home.Write("r.rep",
                 "\xc7\xee\xf0\xe3\xe8 KORVAXIS Orion7 Turn 1 Mar 1 2003\nKORVAXIS version 1\n"
                 "Size: 1 Planets: 1 Players: 1\n");
  // The header is converted as well: the player's name is stored as five bytes of code page 1251
  // and shown as UTF-8.
  EXPECT_THAT(TextLines(RunCli({"--utf8", "header", report}).out, kEol),
              ::testing::Contains("PlayerName: Зорги"));
}

// A report saved as UTF-8, with or without a byte-order mark, imports to
// the same game folder and list files as its code page 1251 twin, and its
// header reads the same.
TEST(CliUtf8, AReportSavedAsUtf8ImportsAsItsCp1251Twin) {
  const std::string fixtures = FixturesFolder() + "/workbench/";
  TempFolder inputs;
  const std::string utf8 = fixtures + "orion_utf8.rep";
  const std::string withMark =
      inputs.Write("bom.rep", "\xef\xbb\xbf" + ReadBytes(fixtures + "orion_utf8.rep"));
  TempFolder twinHome;
  ASSERT_EQ(RunCli({"--home", twinHome.Folder(), "import", fixtures + "orion_cp1251.rep"}).status,
            0);
  const std::string twinLeft = twinHome.Read("Орион/007/ts0.dat");
  // Разведчик, Крейсер, Ёж-2 and Drone in code page 1251.
  EXPECT_EQ(twinLeft,
            "\xd0\xe0\xe7\xe2\xe5\xe4\xf7\xe8\xea\r\n\xca\xf0\xe5\xe9\xf1\xe5\xf0\r\n"
            "\xa8\xe6-2\r\nDrone\r\n");
  const CliRun twinHeader = RunCli({"--utf8", "header", fixtures + "orion_cp1251.rep"});
  EXPECT_THAT(TextLines(twinHeader.out, kEol), ::testing::Contains("GameName: Орион"));
  for (const std::string& report : {utf8, withMark}) {
    SCOPED_TRACE(report);
    TempFolder home;
    const CliRun run = RunCli({"--home", home.Folder(), "--utf8", "import", report});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, StartsWith("Info: Game: Орион  Turn=007  ["));
    EXPECT_EQ(home.Read("Орион/007/ts0.dat"), twinLeft);
    EXPECT_EQ(home.Read("Орион/007/ts1.dat"), "");
    EXPECT_EQ(IniValue(home.Read("Орион/007/Tarnix.ini"), "Name"), "\xce\xf0\xe8\xee\xed");
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(home.Path())) {
      if (entry.is_directory()) folders.insert(HostBytes(entry.path().filename()));
    }
    EXPECT_EQ(folders, std::set<std::string>{"Орион"}) << "no other game folder";
    EXPECT_EQ(RunCli({"--utf8", "header", report}).out, twinHeader.out);
  }
}

// A turn of the game Орион in the program folder Игры✓, with the type Дрон:
// the info line and the list are texts of code page 1251, the folder is a
// UTF-8 path, and code page 1251 has no ✓. Each form is one encoding's bytes.
struct StreamForm {
  // The three names that appear in the output of show, written in one encoding. The expected
  // output takes all of them from the same form, so a line in a different encoding makes the test
  // fail.
  std::string game, home, type;
};
const StreamForm kUtf8Form{"Орион", "Игры✓", "Дрон"};
// The folder's last character does not exist in code page 1251 and becomes a single question mark,
// though it takes three bytes in UTF-8.
const StreamForm kCp1251Form{"\xce\xf0\xe8\xee\xed", "\xc8\xe3\xf0\xfb?", "\xc4\xf0\xee\xed"};
// A terminal of the C locale shows ASCII alone.
const StreamForm kAsciiForm{"?????", "?????", "????"};

struct StreamCase {
  std::string name;
  std::vector<std::string> options;
  bool onTerminal;  // standard output on a pseudo-terminal
  std::string locale;
  const StreamForm* form;      // of the info line and the folder
  const StreamForm* listForm;  // of the list lines: the data
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class CliStandardOutput : public ::testing::TestWithParam<StreamCase> {};

TEST_P(CliStandardOutput, ShowsTheLinesOfAFolderAndItsListLinesInTheirEncodings) {
  const StreamCase& c = GetParam();
  if (c.onTerminal && !PseudoTerminalAvailable()) GTEST_SKIP() << "no pseudo-terminal here";
  TempFolder place;
  const std::string ascii = place.Folder();
  ASSERT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char b) { return b > 0; }))
      << "the forms take the temporary folder's own path to be ASCII";
  const std::string home = place.At(kUtf8Form.home);
  const std::string report =
      place.Write("turn12.rep", MakeReport(kCp1251Form.game, 12, {kCp1251Form.type + " 1 0"}));
  ASSERT_EQ(RunCli({"--home", home, "import", report}).status, 0);
  const std::string turn = kUtf8Form.home + "/" + kUtf8Form.game + "/012/";

  CliOptions options;
  options.stdoutOnTerminal = c.onTerminal;
  options.locale = c.locale;
  std::vector<std::string> args = c.options;
  args.insert(args.end(), {"--home", home, "show", place.At(turn)});
  const CliRun run = RunCli(args, options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const StreamForm& f = *c.form;
  const std::string when = IniValue(place.Read(turn + "Tarnix.ini"), "DateTime");
  EXPECT_EQ(run.out, "Info: Game: " + f.game + "  Turn=012  [" + when + "]" + kEol +
                         "Folder: " + place.At(f.home + "/" + f.game + "/012/") + kEol +
                         "Left list, 1 line:" + kEol + "  " + c.listForm->type + kEol +
                         "Orders list, 0 lines:" + kEol);
}

// A terminal is tried on POSIX alone: a Windows console cannot be made
// for a child here.
std::vector<StreamCase> StreamCases() {
  std::vector<StreamCase> cases{
      {"IntoAFileTheListLinesAsStored", {}, false, "C.UTF-8", &kUtf8Form, &kCp1251Form},
      {"Cp1251Forced", {"--cp1251"}, false, "C.UTF-8", &kCp1251Form, &kCp1251Form},
      {"Utf8Forced", {"--utf8"}, false, "C", &kUtf8Form, &kUtf8Form}};
#ifndef _WIN32
  cases.insert(
      cases.end(),
      {{"IntoAFileOfAnAsciiLocaleTheListLinesAsStored", {}, false, "C", &kAsciiForm, &kCp1251Form},
       {"OnAUtf8Terminal", {}, true, "C.UTF-8", &kUtf8Form, &kUtf8Form},
       {"OnAnAsciiTerminal", {}, true, "C", &kAsciiForm, &kAsciiForm},
       {"OnATerminalCp1251Forced", {"--cp1251"}, true, "C.UTF-8", &kCp1251Form, &kCp1251Form},
       {"OnATerminalUtf8Forced", {"--utf8"}, true, "C", &kUtf8Form, &kUtf8Form}});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, CliStandardOutput, ::testing::ValuesIn(StreamCases()),
                         [](const auto& test) { return test.param.name; });

#ifndef _WIN32
// A POSIX file name need not be UTF-8: its byte of another encoding is no
// character of standard output's encoding either.
TEST(CliStandardOutputPaths, AByteOfAPathThatIsNoUtf8IsShownAsAQuestionMark) {
  TempFolder place;
  for (const std::string mode : {"--utf8", "--cp1251"}) {
    SCOPED_TRACE(mode);
    // The byte \xe9 would need continuation bytes to be valid UTF-8, and here the name ends after
    // it. Both output modes show it as one question mark, while the folder itself is still made
    // and the run succeeds.
    const CliRun run = RunCli({mode, "--home", place.At("Flotte\xe9"), "show"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, HasSubstr(kEol + "Folder: " + place.At("Flotte?/") + kEol));
  }
}
#endif

// Every line on both streams ends with the platform's line end: CR LF on
// Windows, LF elsewhere. orders writes the bytes of its list file.
TEST(CliOutput, EveryLineEndsWithThePlatformsLineEnd) {
  TempFolder home;
  const std::string folder = home.At("Orion7/012/");
  ASSERT_EQ(RunCli({"--home", home.Folder(), "import", kReportFixture}).status, 0);
  ASSERT_EQ(RunCli({"--home", home.Folder(), "generate", folder}).status, 0);
  struct Case {
    std::vector<std::string> args;
    bool onStandardError;
  };
  for (const Case& c : {Case{{"show", folder}, false}, Case{{"header", kReportFixture}, false},
                        Case{{"--help"}, false}, Case{{"--version"}, false},
                        Case{{"show", home.Folder()}, true},             // not our folder
                        Case{{"import", home.At("missing.rep")}, true},  // a platform error
                        Case{{"frobnicate"}, true}}) {                   // a usage error
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args{"--home", home.Folder()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    const std::string& text = c.onStandardError ? run.err : run.out;
    EXPECT_EQ(c.onStandardError ? run.out : run.err, "");
    EXPECT_THAT(text, EndsWith(kEol));
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      EXPECT_EQ(text.compare(at + 1 - kEol.size(), kEol.size(), kEol), 0)
          << "a line ends with " << (text[at - 1] == '\r' ? "CR LF" : "LF") << " at " << at;
    }
  }
  EXPECT_EQ(RunCli({"--home", home.Folder(), "orders", folder}).out,
            home.Read("Orion7/012/ts1.dat"));
}

}  // namespace
}  // namespace tarnix::testing
