#include "cli/cli.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "cli/arguments.h"
#include "cli/console_services.h"
#include "cli/output.h"
#include "core/host_filesystem.h"
#include "core/host_services.h"
#include "core/native_path.h"
#include "core/pathstyle.h"
#include "core/platform_error.h"
#include "core/program_folder.h"
#include "cli/recoder.h"
#include "cli/terminal.h"
#include "core/report.h"
#include "cli/usage.h"
#include "core/workbench.h"

namespace tarnix::cli {

namespace {

namespace fs = std::filesystem;

// A line of the tool's own English words with paths or the command line's
// words in it (UTF-8) on standard error, as the terminal's text.
void WriteRaw(std::string_view message) {
  (void)WriteTerminal(stderr, std::string(message).append(kLineEnd));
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
void PrintCarryOver(Output& out, const CarryOver& carried) {
  out.Raw("Carried over from ");
  out.Path(carried.folder);
  out.Raw(": " + std::to_string(carried.carried) + " types with their initial names");
  out.EndLine();
  out.Raw("Renames the game did not apply (the type is listed under its initial name): " +
          std::to_string(carried.keptInitial));
  out.EndLine();
  out.Raw("New types (not in the earlier turn's lists): " + std::to_string(carried.newTypes));
  out.EndLine();
  for (const Text& name : carried.keptInitialNames) {
    out.Raw("Rename not applied: ");
    out.Line(name);
  }
  for (const Text& name : carried.newNames) {
    out.Raw("New type: ");
    out.Line(name);
  }
}

void PrintState(Output& out, const Workbench& bench) {
  out.Raw("Info: ");
  out.Line(bench.InfoLine());
  out.Raw("Folder: ");
  out.Path(bench.WorkingFolder());
  out.EndLine();
  PrintList(out, "Left list", bench.LeftList());
  PrintList(out, "Orders list", bench.OrdersList());
}

// Lines that each end with "\n", in code page 1251.
void PrintLines(Output& out, std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out.Line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

int PrintHeader(FileSystem& files, const std::string& file, Output& out) {
  // Read as the import reads it: a UTF-8 report's texts in code page 1251.
  const std::unique_ptr<FileReader> reader = files.OpenToRead(file);
  if (!reader) {
    throw PlatformError(FormatPlatformMessage(CannotOpenFile, file, WhyFailed(files, file)));
  }
  const ReportScan scan = ScanReport(*reader);
  if (!scan.complete) {
    throw PlatformError(FormatPlatformMessage(CannotOpenFile, file, reader->Failure()));
  }
  ReportHeader header;
  std::optional<MisfitLine> misfit;
  const bool accepted = ReadScannedHeader(scan, header, misfit) && !misfit;
  const auto field = [&](std::string_view name, std::string_view value, bool text = false) {
    out.Raw(name);
    out.Raw(": ");
    if (text) {
      out.Text(value);
    } else {
      out.Raw(value);
    }
    out.EndLine();
  };
  field("FullReport", header.FullReport ? "yes" : "no");
  field("GameName", header.GameName, true);
  field("PlayerName", header.PlayerName, true);
  field("GameVersion", header.GameVersion, true);
  field("ReportDate", header.ReportDate, true);
  field("TurnNo", std::to_string(header.TurnNo));
  field("MapSize", std::to_string(header.MapSize));
  field("PlayerCount", std::to_string(header.PlayerCount));
  field("PlanetCount", std::to_string(header.PlanetCount));
  field("Accepted", accepted ? "yes" : "no");
  out.Flush();
  return ExitDone;
}

int StatusOf(CommandResult result) {
  switch (result) {
    case CommandResult::Done:
    case CommandResult::Nothing:
      return ExitDone;
    case CommandResult::Refused:
    case CommandResult::Busy:
      return ExitRefused;
  }
  return ExitRefused;
}

// What was wrong, and where to look.
int UsageError(const std::string& error) {
  WriteRaw("tarnix-cli: " + error);
  WriteRaw("Try 'tarnix-cli --help'.");
  return ExitUsage;
}

int RunWorkbench(const Invocation& invocation, const Recoder& terminal, Output& out) {
  HostFileSystem files;
  // The folder of --home DIR or the platform's default, made when missing.
  const ProgramFolder home =
      PrepareProgramFolder(files, HostProgramFolderInputs(OwnExecutablePath(), invocation.home));
  if (!home.problem.empty()) return UsageError(home.problem);

  std::optional<Text> chosen;
  if (invocation.command == Subcommand::Import) chosen = AbsolutePath(*invocation.operand);
  GivenFileChooser chooser(chosen);
  ConsoleNotifier notifier(terminal);
  NoEventPump events;
  HostClock clock;
  HostRandom random;
  Workbench bench({files, chooser, notifier, events, clock, random});
  // One run: the folders it works in are its own until it ends.
  bench.HoldFoldersUntilDestroyed();

  if (!bench.Start(home.startPath)) return ExitRefused;

  if (invocation.command != Subcommand::Import && invocation.operand) {
    // The folder list's current folder, highlighted, then "Прочитать".
    bench.EnterFolder(AsFolder(*invocation.operand));
    bench.SetFolderHighlighted(true);
    if (bench.OpenFolder() != CommandResult::Done) return ExitRefused;
  }

  CommandResult result = CommandResult::Done;
  switch (invocation.command) {
    case Subcommand::Import:
      result = bench.Import();
      break;
    case Subcommand::Generate:
      result = bench.Generate();
      break;
    case Subcommand::Restore:
      result = bench.Restore();
      break;
    case Subcommand::Show:
      break;
    case Subcommand::Orders:
      out.Text(bench.OrdersText());
      out.Flush();
      return ExitDone;
    case Subcommand::Header:
      return ExitUsage;  // handled before start-up
  }
  PrintState(out, bench);
  if (invocation.command == Subcommand::Import && bench.LastCarryOver()) {
    const CarryOver& carried = *bench.LastCarryOver();
    if (carried.unreadable) {
      WriteRaw("tarnix-cli: " + *carried.unreadable +
               " could not be read: the initial names it holds were not carried over");
    }
    PrintCarryOver(out, carried);
  }
  out.Flush();
  return StatusOf(result);
}

// Standard output's encoding: the one that --utf8 or --cp1251 forces; else
// the terminal's on a terminal, and as stored anywhere else, so that a file
// or a pipe gets the bytes of the list files.
Recoder StandardOutputEncoding(OutputEncoding forced, bool onTerminal) {
  if (forced == OutputEncoding::Utf8) return Recoder::Utf8();
  if (onTerminal) return Recoder::ForTerminal(Unshowable::AsQuestionMark);
  return Recoder::Stored();
}

int RunInvocation(const Invocation& invocation, const Recoder& terminal) {
  const bool onTerminal =
      invocation.encoding == OutputEncoding::Automatic && IsTerminal(stdout);
  const Recoder encoding = StandardOutputEncoding(invocation.encoding, onTerminal);
  Output out(encoding, onTerminal);
  if (invocation.help || invocation.version) {
    PrintLines(out, invocation.help ? UsageText : VersionText);
    out.Flush();
    return ExitDone;
  }
  if (invocation.command == Subcommand::Header) {
    HostFileSystem files;
    return PrintHeader(files, AbsolutePath(*invocation.operand), out);
  }
  return RunWorkbench(invocation, terminal, out);
}

}  // namespace

int Run(std::span<const std::string_view> args) {
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.invocation) return UsageError(parsed.error);
  // The messages: a character the terminal cannot show keeps its stored byte.
  const Recoder terminal = Recoder::ForTerminal(Unshowable::AsStored);

  int status = ExitPlatformError;
  try {
    status = RunInvocation(*parsed.invocation, terminal);
    CheckStandardOutput();
  } catch (const OutputError& error) {
    WriteRaw(error.what());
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
