// SPDX-License-Identifier: MIT
// The program folder: chosen from --home, the platform and the environment,
// made with its parents, and the folder that start-up then works on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game/program_folder.h"
#include "core/game/workbench.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/memory_filesystem.h"
#include "tests/support/messages_1251.h"
#include "tests/support/posix_memory_filesystem.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;
using Op = MemoryFileSystem::Op;

// The inputs are given in the order executable path, --home, XDG_DATA_HOME, HOME. An empty pair of
// braces leaves one unset, while "" sets it to an empty string; the cases need both forms.
struct ChoiceCase {
  std::string name;
  PathStyle style;
  ProgramFolderInputs inputs;
  std::string expected;
};

// gtest finds this by the argument's type, so it must stay in the same namespace as ChoiceCase. It
// makes a failure show the case name in place of raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ProgramFolderChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ProgramFolderChoice, FollowsTheOptionThePlatformAndTheEnvironment) {
  EXPECT_EQ(ChooseProgramFolder(GetParam().style, GetParam().inputs), GetParam().expected);
}

const std::string kCli = "/usr/bin/tarnix-cli";

// The option wins, then an absolute XDG_DATA_HOME, then an absolute HOME; an empty or relative
// variable is passed over. With "data" and "/home/me" the choice falls to HOME and gives
// "/home/me/.local/share/tarnix/". The option's folder is used as it is, without "tarnix" added.
// On Windows the variables play no part, and without an option the executable's folder is taken. A
// chosen folder ends in one separator, and an empty result means that none was found. The names
// become part of the gtest names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderChoice,
    ::testing::Values(
        ChoiceCase{
            "DataHomeWins", PathStyle::Posix, {kCli, {}, "/data", "/home/me"}, "/data/tarnix/"},
        ChoiceCase{"DataHomeWithItsSeparator",
                   PathStyle::Posix,
                   {kCli, {}, "/data/", "/home/me"},
                   "/data/tarnix/"},
        ChoiceCase{"HomeWithoutDataHome",
                   PathStyle::Posix,
                   {kCli, {}, {}, "/home/me"},
                   "/home/me/.local/share/tarnix/"},
        ChoiceCase{"EmptyDataHomeCountsAsUnset",
                   PathStyle::Posix,
                   {kCli, {}, "", "/home/me/"},
                   "/home/me/.local/share/tarnix/"},
        ChoiceCase{"RelativeDataHomeIsIgnored",
                   PathStyle::Posix,
                   {kCli, {}, "data", "/home/me"},
                   "/home/me/.local/share/tarnix/"},
        ChoiceCase{"HomeAtTheRoot", PathStyle::Posix, {kCli, {}, {}, "/"}, "/.local/share/tarnix/"},
        ChoiceCase{"NeitherVariable", PathStyle::Posix, {kCli, {}, {}, {}}, ""},
        ChoiceCase{"RelativeHomeAndEmptyDataHome", PathStyle::Posix, {kCli, {}, "", "me"}, ""},
        ChoiceCase{"OptionWinsOverTheEnvironment",
                   PathStyle::Posix,
                   {kCli, "/srv/games", "/data", "/home/me"},
                   "/srv/games/"},
        ChoiceCase{"OptionWithItsSeparator",
                   PathStyle::Posix,
                   {kCli, "/srv/games/", {}, {}},
                   "/srv/games/"},
        ChoiceCase{"OptionAtTheRoot", PathStyle::Posix, {kCli, "/", {}, {}}, "/"},
        ChoiceCase{"WindowsKeepsTheExecutablesFolder",
                   PathStyle::Windows,
                   {"C:\\Tools\\Tarnix.exe", {}, "C:\\Data", "C:\\Users\\me"},
                   "C:\\Tools\\"},
        ChoiceCase{"WindowsOption",
                   PathStyle::Windows,
                   {"C:\\Tools\\Tarnix.exe", "D:\\Games", {}, {}},
                   "D:\\Games\\"},
        ChoiceCase{"WindowsWithoutTheExecutablesPath",
                   PathStyle::Windows,
                   {"", {}, "C:\\Data", "C:\\Users\\me"},
                   ""}),
    [](const auto& test) { return test.param.name; });

TEST(ProgramFolderPrepare, TheDefaultFolderIsMadeWithItsParentsOnFirstStart) {
  PosixMemoryFileSystem fs;
  // The Posix file system keeps its files on drive C of an in-memory one, so "/home/me" is set up
  // and checked as "C:\\home\\me".
  fs.drive.PutFolder("C:\\home\\me");
  const ProgramFolder home = PrepareProgramFolder(fs, {kCli, {}, {}, "/home/me"});
  EXPECT_EQ(home.state, ProgramFolderState::Ready);
  EXPECT_EQ(home.folder, "/home/me/.local/share/tarnix/");
  // The start path is the chosen folder plus the executable's own file name, so it need not name a
  // file that exists.
  EXPECT_EQ(home.startPath, "/home/me/.local/share/tarnix/tarnix-cli");
  EXPECT_EQ(home.problem, TextId::None);
  EXPECT_TRUE(fs.drive.FolderExists("C:\\home\\me\\.local\\share\\tarnix"));
  EXPECT_EQ(fs.drive.AllFiles(), std::vector<std::string>{});

  // The next start finds it and writes nothing.
  fs.drive.ClearLog();
  // The log was cleared just before, so anything found in it now would come from this second
  // start.
  const ProgramFolder again = PrepareProgramFolder(fs, {kCli, {}, {}, "/home/me"});
  EXPECT_EQ(again.state, ProgramFolderState::Ready);
  EXPECT_EQ(again.startPath, home.startPath);
  EXPECT_TRUE(fs.drive.Log().empty());
}

TEST(ProgramFolderPrepare, AMissingHomeFolderIsMadeWithItsParents) {
  MemoryFileSystem fs("CD");
  const ProgramFolder home =
      PrepareProgramFolder(fs, {"C:\\Tools\\Tarnix.exe", "D:\\Games\\Korvaxis\\Tarnix", {}, {}});
  EXPECT_EQ(home.state, ProgramFolderState::Ready);
  EXPECT_EQ(home.startPath, "D:\\Games\\Korvaxis\\Tarnix\\Tarnix.exe");
  // Folders are made from the outermost inwards, since each needs its parent; the drive root is
  // not attempted.
  EXPECT_EQ(fs.Attempts(Op::MakeFolder),
            (std::vector<std::string>{"D:\\Games", "D:\\Games\\Korvaxis",
                                      "D:\\Games\\Korvaxis\\Tarnix"}));
  EXPECT_TRUE(fs.FolderExists("D:\\Games\\Korvaxis\\Tarnix"));
}

// C:\\Tools is not set up here and the drive is read-only, yet the state is Ready: when the folder
// comes from the executable's path, nothing is checked or made at this stage.
TEST(ProgramFolderPrepare, TheExecutablesOwnFolderIsTakenAsItIs) {
  MemoryFileSystem fs("C");
  fs.SetReadOnly('C', true);
  const ProgramFolder home = PrepareProgramFolder(fs, {"C:\\Tools\\Tarnix.exe", {}, {}, {}});
  EXPECT_EQ(home.state, ProgramFolderState::Ready);
  EXPECT_EQ(home.startPath, "C:\\Tools\\Tarnix.exe");
  EXPECT_TRUE(fs.Log().empty()) << "start-up's own probe decides about this folder";
}

// Both blocking files exist in each round, so the option alone decides which one is met and how
// the message words it. The folder is shown without its trailing separator, and the empty log
// shows that no attempt was made to create anything over the file.
TEST(ProgramFolderPrepare, AFileOfTheFoldersNameIsNoFolder) {
  for (const bool option : {true, false}) {
    SCOPED_TRACE(option ? "--home" : "default");
    PosixMemoryFileSystem fs;
    fs.drive.PutFile("C:\\home\\me\\.local\\share\\tarnix", "x");
    fs.drive.PutFile("C:\\srv\\games", "x");
    ProgramFolderInputs inputs{kCli, {}, {}, "/home/me"};
    if (option) inputs.home = "/srv/games";
    const ProgramFolder home = PrepareProgramFolder(fs, inputs);
    EXPECT_EQ(home.state, ProgramFolderState::NotAFolder);
    EXPECT_EQ(ProblemText(home, Language::English),
              option ? "--home /srv/games is not a folder"
                     : "the program folder /home/me/.local/share/tarnix is not a folder");
    EXPECT_EQ(ProblemText(home, Language::Russian),
              option ? "--home /srv/games: это файл, а не каталог"
                     : "вместо каталога программы /home/me/.local/share/tarnix — файл");
    EXPECT_TRUE(fs.drive.Log().empty());
  }
}

TEST(ProgramFolderPrepare, NoFolderWithoutTheOptionAndTheVariables) {
  PosixMemoryFileSystem fs;
  // "data" is relative and HOME is unset, so neither variable can supply a folder. The start path
  // stays empty, and callers must look at the state before they use it.
  const ProgramFolder home = PrepareProgramFolder(fs, {kCli, {}, "data", {}});
  EXPECT_EQ(home.state, ProgramFolderState::NoneChosen);
  EXPECT_EQ(home.startPath, "");
  EXPECT_EQ(ProblemText(home, Language::English),
            "no program folder: neither XDG_DATA_HOME nor HOME is an absolute path; give "
            "--home DIR");
  EXPECT_TRUE(fs.drive.Log().empty());
}

// Start-up works on the chosen folder: its lists, its probe, its message.
TEST(ProgramFolderPrepare, StartUpWorksOnTheChosenFolder) {
  PosixMemoryFileSystem fs;
  fs.drive.PutFile("C:\\data\\tarnix\\ts0.dat", "Alpha\r\n");
  // The executable lies in /opt/tarnix/bin while the data lies in /data/tarnix. Finding "Alpha" in
  // the left list therefore proves that start-up took its folder from the start path and not from
  // where the program is installed.
  const ProgramFolder home = PrepareProgramFolder(fs, {"/opt/tarnix/bin/tarnix", {}, "/data", {}});
  // A fatal check, because starting on a folder that was not prepared would only produce
  // misleading failures further down.
  ASSERT_EQ(home.state, ProgramFolderState::Ready);
  Desk desk(fs);
  ASSERT_TRUE(desk.wb.Start(home.startPath));
  EXPECT_EQ(desk.wb.ProgramFolder(), "/data/tarnix/");
  EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Alpha"));
  EXPECT_TRUE(desk.notifier.events.empty());
}

TEST(ProgramFolderPrepare, AFolderThatCannotBeMadeIsRefusedByStartUp) {
  PosixMemoryFileSystem fs;
  fs.drive.PutFolder("C:\\opt\\tarnix");
  fs.drive.SetReadOnly('C', true);
  const ProgramFolder home = PrepareProgramFolder(fs, {kCli, "/opt/tarnix/games", {}, {}});
  // Unmade comes with no problem text of its own. The start path is still filled in, so Start can
  // run its probe on that folder and report the read-only disk; the exact event list makes sure
  // that the user sees one message and not two.
  EXPECT_EQ(home.state, ProgramFolderState::Unmade);
  EXPECT_EQ(home.problem, TextId::None);
  Desk desk(fs);
  EXPECT_FALSE(desk.wb.Start(home.startPath));
  EXPECT_EQ(desk.notifier.events, std::vector<Text>{Text(stored::MsgReadOnlyDisk)});
  // The folder stays set after the refused start, so the workbench still names the one that
  // failed.
  EXPECT_EQ(desk.wb.ProgramFolder(), "/opt/tarnix/games/");
}

}  // namespace
}  // namespace tarnix
