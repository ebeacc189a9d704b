// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/arguments.h"
#include "cli/console_services.h"
#include "cli/output.h"
#include "cli/recoder.h"
#include "cli/terminal.h"
#include "core/base/encoding.h"
#include "core/base/host_services.h"
#include "core/base/platform_error.h"
#include "core/files/host_filesystem.h"
#include "core/files/native_path.h"
#include "core/files/path_style.h"
#include "core/formats/list_files.h"
#include "core/formats/report.h"
#include "core/game/program_folder.h"
#include "core/game/workbench.h"
#include "core/texts/catalogue.h"
#include "core/texts/language.h"
#include "core/version.h"

namespace tarnix::cli {

namespace {

namespace fs = std::filesystem;

// --version: the program's name, the package's name and the version.
constexpr TextView kVersionLine = "tarnix-cli (Tarnix) " TARNIX_VERSION;

// A line on standard error, its bytes as they are (the terminal's text).
void WriteRaw(std::string_view message) {
  (void)WriteTerminal(stderr, std::string(message).append(kLineEnd));
}

// The catalogue's texts for standard error, in a run's language: the words
// in the locale's encoding, as the workbench's messages are; the values
// (paths, the command line's words: the host's own bytes) as they are.
struct ErrorTexts {
  const Recoder& locale;
  Language language;

  std::string operator()(TextId id, std::initializer_list<std::string_view> values = {}) const {
    const std::vector<std::string_view> given(values);
    std::string line;
    ForEachPart(
        Say(id, language), [&](std::string_view words) { line += locale(Utf8ToCp1251(words)); },
        [&](size_t n) {
          if (n < given.size()) line.append(given[n]);
        });
    return line;
  }
};

// Lines that each end with "\n" but the last, on standard error.
void WriteRawLines(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    WriteRaw(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

std::string AbsolutePath(std::string_view given) {
  return Utf8Path(fs::absolute(NativePath(given)).lexically_normal());
}

std::string AsFolder(std::string_view given) {
  return WithTrailingSeparator(HostPathStyle(), AbsolutePath(given));
}

std::string LineCount(size_t n) { return std::to_string(n) + (n == 1 ? " line:" : " lines:"); }

void PrintList(Output& out, std::string_view title, const LineList& list) {
  out.Raw(title);
  out.Raw(", ");
  out.Raw(LineCount(list.Count()));
  out.EndLine();
  for (size_t i = 0; i < list.Count(); ++i) out.ListLine(list.Get(i));
}

// The counts of a carry-over, then the types the player must look at: one
// line for each whose rename the game did not apply, one for each new type.
// The lines are UTF-8 with the folder and the names (code page 1251) in them.
void PrintCarryOver(Output& out, Language language, const CarryOver& carried) {
  const auto line = [&](TextId id, std::initializer_list<std::string_view> values) {
    out.Utf8(Fill(Say(id, language), values));
    out.EndLine();
  };
  const auto counted = [&](CountedTextId id, size_t count,
                           std::initializer_list<std::string_view> values) {
    out.Utf8(Fill(Say(id, language, count), values));
    out.EndLine();
  };
  counted(CountedTextId::CliCarriedOver, carried.carried,
          {carried.folder, std::to_string(carried.carried)});
  counted(CountedTextId::CliNotAppliedCount, carried.notApplied,
          {std::to_string(carried.notApplied)});
  counted(CountedTextId::CliNewTypesCount, carried.newTypes, {std::to_string(carried.newTypes)});
  for (const Text& name : carried.notAppliedNames) {
    line(TextId::CliNotAppliedName, {Cp1251ToUtf8(name)});
  }
  for (const Text& name : carried.newNames) line(TextId::CliNewTypeName, {Cp1251ToUtf8(name)});
}

void PrintState(Output& out, const Workbench& bench) {
  out.Raw("Info: ");
  out.Line(bench.InfoLine());
  out.Raw("Folder: ");
  out.Utf8(bench.WorkingFolder());
  out.EndLine();
  PrintList(out, "Left list", bench.LeftList());
  PrintList(out, "Orders list", bench.OrdersList());
}

// Lines that each end with "\n", in code page 1251.
void PrintLines(Output& out, TextView text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out.Line(text.substr(0, end));
    text.remove_prefix(end == TextView::npos ? text.size() : end + 1);
  }
}

int PrintHeader(FileSystem& files, const std::string& file, Output& out) {
  // Read as the import reads it: a UTF-8 report's texts in code page 1251.
  const ReportScan scan = ScanReportFile(files, file);
  ReportHeader header;
  std::optional<MisfitLine> misfit;
  const bool accepted = ReadScannedHeader(scan, header, misfit) && !misfit;
  const auto field = [&](std::string_view name, std::string_view value) {
    out.Raw(name);
    out.Raw(": ");
    out.Raw(value);
    out.EndLine();
  };
  const auto textField = [&](std::string_view name, TextView value) {
    out.Raw(name);
    out.Raw(": ");
    out.Text(value);
    out.EndLine();
  };
  field("FullReport", header.FullReport ? "yes" : "no");
  textField("GameName", header.GameName);
  textField("PlayerName", header.PlayerName);
  textField("GameVersion", header.GameVersion);
  textField("ReportDate", header.ReportDate);
  field("TurnNo", std::to_string(header.TurnNo));
  field("MapSize", std::to_string(header.MapSize));
  field("PlayerCount", std::to_string(header.PlayerCount));
  field("PlanetCount", std::to_string(header.PlanetCount));
  field("Accepted", accepted ? "yes" : "no");
  out.Flush();
  return ExitDone;
}

// The console's notifier, that also says on standard error when a command
// waits for a folder another program works in.
class WaitTellingNotifier final : public Notifier {
 public:
  WaitTellingNotifier(Notifier& inner, const ErrorTexts& say) : inner_(inner), say_(say) {}
  void ShowMessage(TextView text) override { inner_.ShowMessage(text); }
  Answer Ask(TextView question, const AnswerCaptions& captions) override {
    return inner_.Ask(question, captions);
  }
  void Beep() override { inner_.Beep(); }
  void TellWaiting(std::string_view folder) override {
    WriteRaw("tarnix-cli: " + say_(TextId::CliWaitingForFolder, {folder}));
    // Said now, not when the run ends: standard error may be a pipe that
    // the C runtime buffers.
    (void)std::fflush(stderr);
  }

 private:
  Notifier& inner_;
  const ErrorTexts& say_;
};

int StatusOf(CommandResult result) {
  switch (result) {
    case CommandResult::Done:
    case CommandResult::Nothing:
      return ExitDone;
    case CommandResult::Refused:
    case CommandResult::Busy:
    case CommandResult::Undecided:
      return ExitRefused;
  }
  return ExitRefused;
}

// What was wrong, and where to look.
int UsageError(const ErrorTexts& say, TextId error, std::string_view value) {
  WriteRaw("tarnix-cli: " + say(error, {value}));
  WriteRaw(say(TextId::CliTryHelp));
  return ExitUsage;
}

// The command that changes the folder: import, generate or restore (show
// changes nothing). Generate and restore never guess at pending orders:
// without --applied or --again they change nothing and say why.
CommandResult RunCommand(Workbench& bench, const Invocation& invocation, const ErrorTexts& say) {
  if (invocation.command == Subcommand::Import) return bench.Import();
  if (invocation.command != Subcommand::Generate && invocation.command != Subcommand::Restore) {
    return CommandResult::Done;
  }
  const PendingOrders pending = invocation.pending.value_or(PendingOrders::Refuse);
  const bool generate = invocation.command == Subcommand::Generate;
  const CommandResult result = generate ? bench.Generate(pending) : bench.Restore(pending);
  if (result == CommandResult::Undecided) {
    WriteRawLines("tarnix-cli: " +
                  say(TextId::CliPendingOrders, {generate ? "generate" : "restore"}));
  }
  return result;
}

// What an import took over from the earlier turn, and what it could not.
void PrintImportNotes(Output& out, const ErrorTexts& say, const CarryOver& carried) {
  if (carried.unreadable) {
    WriteRaw("tarnix-cli: " + say(TextId::CliEarlierUnread, {*carried.unreadable}));
  }
  if (carried.unpaired) WriteRaw("tarnix-cli: " + say(TextId::CliUnpaired, {carried.folder}));
  PrintCarryOver(out, say.language, carried);
}

int RunWorkbench(const Invocation& invocation, const ErrorTexts& say, Output& out) {
  HostFileSystem files;
  // The folder of --home DIR or the platform's default, made when missing.
  const ProgramFolder home =
      PrepareProgramFolder(files, HostProgramFolderInputs(OwnExecutablePath(), invocation.home));
  if (home.problem != TextId::None) return UsageError(say, home.problem, home.problemFolder);

  std::optional<std::string> chosen;
  if (invocation.command == Subcommand::Import) chosen = AbsolutePath(*invocation.operand);
  GivenFileChooser chooser(chosen);
  ConsoleNotifier console(say.locale);
  WaitTellingNotifier notifier(console, say);
  NoEventPump events;
  HostClock clock;
  HostRandom random;
  Workbench bench({files, chooser, notifier, events, clock, random}, say.language);
  // A folder is held while the run works in it: from the reading of its
  // lists through the command there, not while the run prints them or works
  // elsewhere.
  bench.HoldLastFolder();

  if (!bench.Start(home.startPath)) {
    // After the read-only message: where to go instead.
    WriteRaw("tarnix-cli: " + say(TextId::CliReadOnlyHome, {home.folder}));
    return ExitRefused;
  }

  if (invocation.command != Subcommand::Import && invocation.operand) {
    // The folder list's current folder, highlighted, then the open button.
    bench.EnterFolder(AsFolder(*invocation.operand));
    bench.SetFolderHighlighted(true);
    if (bench.OpenFolder() != CommandResult::Done) return ExitRefused;
  }

  if (invocation.command == Subcommand::Header) return ExitUsage;  // handled before start-up
  if (invocation.command == Subcommand::Orders) {
    bench.LetFoldersGo();
    out.Data(bench.OrdersText());
    out.Flush();
    return ExitDone;
  }
  const CommandResult result = RunCommand(bench, invocation, say);
  bench.LetFoldersGo();
  PrintState(out, bench);
  if (invocation.command == Subcommand::Import && bench.LastCarryOver()) {
    PrintImportNotes(out, say, *bench.LastCarryOver());
  }
  out.Flush();
  return StatusOf(result);
}

// The encoding of standard output's data (the orders and the list lines):
// the one that --utf8 or --cp1251 forces; else the locale's on a terminal,
// and as stored anywhere else, so that a file or a pipe gets the bytes of
// the list files.
Recoder DataEncoding(OutputEncoding forced, bool onTerminal) {
  if (forced == OutputEncoding::Utf8) return Recoder::Utf8();
  if (onTerminal) return Recoder::ForLocale();
  return Recoder::Stored();
}

// The encoding of every other line of standard output (the help, the
// labels, the paths, what import tells): the one that --utf8 or --cp1251
// forces; else the locale's, on a terminal and anywhere else alike.
Recoder TextEncoding(OutputEncoding forced) {
  if (forced == OutputEncoding::Utf8) return Recoder::Utf8();
  if (forced == OutputEncoding::Cp1251) return Recoder::Stored();
  return Recoder::ForLocale();
}

int RunInvocation(const Invocation& invocation, const ErrorTexts& say) {
  const bool onTerminal = invocation.encoding == OutputEncoding::Automatic && IsTerminal(stdout);
  const Recoder texts = TextEncoding(invocation.encoding);
  const Recoder data = DataEncoding(invocation.encoding, onTerminal);
  Output out(texts, data, onTerminal);
  if (invocation.help) {
    PrintLines(out, Utf8ToCp1251(Say(TextId::CliHelp, say.language)));
    out.Flush();
    return ExitDone;
  }
  if (invocation.version) {
    out.Line(kVersionLine);
    out.Line(TARNIX_COPYRIGHT);
    out.Line(TARNIX_LICENSE);
    out.Flush();
    return ExitDone;
  }
  if (invocation.command == Subcommand::Header) {
    HostFileSystem files;
    return PrintHeader(files, AbsolutePath(*invocation.operand), out);
  }
  return RunWorkbench(invocation, say, out);
}

}  // namespace

int Run(std::span<const std::string_view> args) {
  const ParsedArguments parsed = ParseArguments(args);
  // The messages, in the locale's encoding.
  const Recoder locale = Recoder::ForLocale();
  // The language of --lang, also for an error later on its line; else the
  // user's where the locale can show it.
  const ErrorTexts say{locale, parsed.invocation.language.value_or(HostStreamLanguage())};
  if (parsed.error != TextId::None) return UsageError(say, parsed.error, parsed.errorValue);

  int status = ExitPlatformError;
  try {
    status = RunInvocation(parsed.invocation, say);
    CheckStandardOutput();
  } catch (const OutputError& error) {
    std::string line = "tarnix-cli: " + say(TextId::CliCannotWriteOutput);
    if (*error.what() != '\0') line.append(": ").append(error.what());
    WriteRaw(line);
    status = ExitPlatformError;
  } catch (const PlatformError& error) {
    // The message names a path, and paths are the file system's own bytes:
    // it goes out as they are (on Windows as the console's characters).
    WriteRaw(error.what());
  } catch (const std::exception& error) {
    // Failures of the host outside the core, such as a current directory
    // that no longer exists, count as platform errors too.
    WriteRaw(std::string("tarnix-cli: ") + error.what());
  }
  return status;
}

}  // namespace tarnix::cli
