// SPDX-License-Identifier: MIT
// The command line of both windows: --home, --lang, --version, --help and
// what is refused, and the program folder it starts in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/window/window_arguments.h"
#include "tests/support/posix_memory_filesystem.h"

namespace tarnix {
namespace {

// Runs command lines through ParseWindowArguments and follows the result to each of its uses.
// Parsing itself refuses nothing: it returns a value, from which WindowArgumentsError makes the
// message, InformationAnswer the reply to a question about the program, and PrepareWindowStart the
// folder and path to start with. A table covers the parsing and its messages. The start is tried
// on a file system in memory, whose log shows whether the drive was touched.
struct ArgumentsCase {
  std::string name;
  std::vector<std::string_view> args;
  bool help;
  bool version;
  // Missing when the line has no --home, but an empty string when --home came without a folder;
  // the error text depends on that difference.
  std::optional<std::string> home;
  std::string error;
  // Has a default so that rows without --lang can leave it out.
  std::optional<Language> language = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArgumentsCase; failures then show the case's name.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class WindowArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(WindowArgumentsTest, ParsesTheLine) {
  const ArgumentsCase& c = GetParam();
  const WindowArguments parsed = ParseWindowArguments(c.args);
  EXPECT_EQ(parsed.help, c.help);
  EXPECT_EQ(parsed.version, c.version);
  EXPECT_EQ(parsed.home, c.home);
  // The language of the message is passed in separately from the parsed one, so the table can
  // expect English texts even in the row for --lang=ru.
  EXPECT_EQ(WindowArgumentsError(parsed, Language::English), c.error);
  EXPECT_EQ(parsed.language, c.language);
}

// The messages are the program's texts: in the language asked for.
TEST(WindowArgumentsErrorTest, SpeaksTheLanguage) {
  const std::vector<std::string_view> args{"--bogus"};
  const WindowArguments parsed = ParseWindowArguments(args);
  EXPECT_EQ(WindowArgumentsError(parsed, Language::Russian), "неизвестный параметр --bogus");
  EXPECT_EQ(WindowArgumentsError(parsed, Language::English), "unknown option --bogus");
}

// --home takes the next word whatever it looks like, so "--home --version" names a folder and
// leaves version false. Of several wrong words the first is reported, and a request for help or
// the version silences the error. The names become parts of test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"Nothing", {}, false, false, std::nullopt, ""},
        ArgumentsCase{"Home", {"--home", "/srv/games"}, false, false, "/srv/games", ""},
        ArgumentsCase{"HomeWithEquals", {"--home=C:\\Games"}, false, false, "C:\\Games", ""},
        ArgumentsCase{"LastHomeWins", {"--home", "a", "--home=b"}, false, false, "b", ""},
        ArgumentsCase{
            "HomeNamedLikeAnOption", {"--home", "--version"}, false, false, "--version", ""},
        ArgumentsCase{"HomeWithoutFolder", {"--home"}, false, false, "", "--home needs a folder"},
        ArgumentsCase{"EmptyHome", {"--home="}, false, false, "", "--home needs a folder"},
        ArgumentsCase{"UnknownOption",
                      {"--bogus", "-x"},
                      false,
                      false,
                      std::nullopt,
                      "unknown option --bogus"},
        ArgumentsCase{"Operand",
                      {"turn12.rep"},
                      false,
                      false,
                      std::nullopt,
                      "unexpected argument turn12.rep"},
        ArgumentsCase{
            "VersionOverAnError", {"--bogus", "--version"}, false, true, std::nullopt, ""},
        ArgumentsCase{"HelpAndVersion", {"--version", "-h"}, true, true, std::nullopt, ""},
        ArgumentsCase{
            "English", {"--lang", "en"}, false, false, std::nullopt, "", Language::English},
        ArgumentsCase{
            "RussianWithEquals", {"--lang=ru"}, false, false, std::nullopt, "", Language::Russian},
        ArgumentsCase{"AnotherLanguage",
                      {"--lang", "de"},
                      false,
                      false,
                      std::nullopt,
                      "--lang takes ru or en"},
        ArgumentsCase{"LanguageWithoutName",
                      {"--lang"},
                      false,
                      false,
                      std::nullopt,
                      "--lang takes ru or en"}),
    [](const auto& test) { return test.param.name; });

// --help answers the usage naming the program, --version the version, and
// a line with neither no answer.
TEST(WindowStartTest, HelpAndVersionAreAnswered) {
  // The unknown option comes first, yet help is still answered.
  const std::vector<std::string_view> help{"--bogus", "-h"};
  const std::vector<std::string_view> version{"--version"};
  const std::optional<std::string> usage =
      InformationAnswer(ParseWindowArguments(help), "Tarnix.exe", Language::English);
  ASSERT_TRUE(usage.has_value());
  EXPECT_EQ(*usage, WindowUsage("Tarnix.exe", Language::English));
  EXPECT_NE(usage->find("Tarnix.exe [--home DIR]"), std::string::npos) << *usage;
  // Asked for in Russian, the version is the same fixed text.
  EXPECT_EQ(InformationAnswer(ParseWindowArguments(version), "tarnix", Language::Russian),
            std::string(WindowVersionText));
  EXPECT_EQ(InformationAnswer(ParseWindowArguments({}), "tarnix", Language::English), std::nullopt);
}

// A usage error is refused before any folder is made; then the program
// folder is made, or refused where it cannot be a folder.
TEST(WindowStartTest, StartsInTheProgramFolderOrSaysWhyNot) {
  const std::string executable = "/opt/tarnix/bin/tarnix";
  testing::PosixMemoryFileSystem fs;
  // The drive in memory uses Windows paths: /srv/file is C:\srv\file there.
  fs.drive.PutFile("C:\\srv\\file", "x");
  // The folder itself would do, so only the unknown option can cause the refusal.
  const std::vector<std::string_view> wrong{"--bogus", "--home", "/srv/games"};
  const WindowStart refused = PrepareWindowStart(
      fs, ParseWindowArguments(wrong), {executable, "/srv/games", {}, {}}, Language::English);
  EXPECT_EQ(refused.refusal, "unknown option --bogus");
  EXPECT_TRUE(refused.usageError);
  EXPECT_EQ(refused.startPath, "");
  // The log must be empty, so the line is judged before the drive is used at all.
  EXPECT_TRUE(fs.drive.Log().empty());

  // The folder comes from the braces and not from the parsed line, which is empty here.
  const WindowStart notAFolder =
      PrepareWindowStart(fs, {}, {executable, "/srv/file", {}, {}}, Language::English);
  EXPECT_EQ(notAFolder.refusal, "--home /srv/file is not a folder");
  // Tells a wrong command line from a folder that cannot be used.
  EXPECT_FALSE(notAFolder.usageError);
  EXPECT_EQ(notAFolder.startPath, "");

  const WindowStart started =
      PrepareWindowStart(fs, {}, {executable, "/srv/games", {}, {}}, Language::Russian);
  EXPECT_EQ(started.refusal, "");
  // The chosen folder joined with the last part of the executable's path: /srv/games and tarnix.
  EXPECT_EQ(started.startPath, "/srv/games/tarnix");
  EXPECT_TRUE(fs.drive.FolderExists("C:\\srv\\games"));
}

}  // namespace
}  // namespace tarnix
