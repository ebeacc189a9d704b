#include "cli/cli.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <system_error>

#include "cli/arguments.h"
#include "cli/console_services.h"
#include "core/listfile.h"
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

void WriteOut(std::string_view bytes) {
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void WriteOutLine(std::string_view bytes) {
  WriteOut(bytes);
  WriteOut("\n");
}

void WriteRaw(std::string_view message) { WriteTerminal(stderr, std::string(message) + "\n"); }

std::string AbsolutePath(std::string_view given) {
  return Utf8Path(fs::absolute(NativePath(given)).lexically_normal());
}

std::string AsFolder(std::string_view given) {
  return WithTrailingSeparator(HostPathStyle(), AbsolutePath(given));
}

std::string LineCount(size_t n) { return std::to_string(n) + (n == 1 ? " line:" : " lines:"); }

// Standard output through two buffers of 4 MiB: a full one is written with
// one fwrite by a thread of its own while the other fills, and all is
// written when the output ends. Raw bytes go out as they are, Text (code
// page 1251) through the recoder.
class Output {
 public:
  explicit Output(const Recoder& recoder)
      : recoder_(recoder), buffers_{std::make_unique<char[]>(kBufferSize), nullptr} {}
  ~Output() { Drain(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Raw(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > kBufferSize - used_) {
      Flush();
      if (bytes.size() > kBufferSize) {
        Drain();
        WriteOut(bytes);
        return;
      }
    }
    std::memcpy(buffer() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void Text(std::string_view cp1251) {
    if (!recoder_.Converts()) {
      Raw(cp1251);
      return;
    }
    recoder_.Convert(cp1251, [this](std::string_view piece) { Raw(piece); });
  }
  // "  ", the line, "\n": a list line as printed.
  void ListLine(std::string_view cp1251) {
    if (recoder_.Converts() || cp1251.size() + 3 > kBufferSize - used_) {
      Raw("  ");
      Text(cp1251);
      Raw("\n");
      return;
    }
    char* const out = buffer() + used_;
    out[0] = ' ';
    out[1] = ' ';
    std::memcpy(out + 2, cp1251.data(), cp1251.size());
    out[2 + cp1251.size()] = '\n';
    used_ += cp1251.size() + 3;
  }
  // The filled bytes go out; filling goes on in the other buffer.
  void Flush() {
    if (used_ == 0) return;
    if (writing_.valid()) writing_.get();
    writing_ = std::async(std::launch::async, WriteOut, std::string_view(buffer(), used_));
    current_ ^= 1;
    if (!buffers_[current_]) buffers_[current_] = std::make_unique<char[]>(kBufferSize);
    used_ = 0;
  }
  // Everything is out.
  void Drain() {
    Flush();
    if (writing_.valid()) writing_.get();
  }

 private:
  static constexpr size_t kBufferSize = size_t{4} << 20;
  char* buffer() { return buffers_[current_].get(); }

  const Recoder& recoder_;
  std::unique_ptr<char[]> buffers_[2];
  int current_ = 0;
  size_t used_ = 0;
  std::future<void> writing_;
};

void PrintList(Output& out, std::string_view title, const LineList& list) {
  out.Raw(title);
  out.Raw(", ");
  out.Raw(LineCount(list.Count()));
  out.Raw("\n");
  for (size_t i = 0; i < list.Count(); ++i) out.ListLine(list.Get(i));
}

void PrintState(const Workbench& bench, const Recoder& recoder) {
  Output out(recoder);
  out.Raw("Info: ");
  out.Text(bench.InfoLine());
  out.Raw("\nFolder: ");
  out.Raw(bench.WorkingFolder());
  out.Raw("\n");
  PrintList(out, "Left list", bench.LeftList());
  PrintList(out, "Orders list", bench.OrdersList());
}

int PrintHeader(FileSystem& files, const std::string& file, const Recoder& out) {
  ReportHeader header;
  const bool accepted = ReadReportHeader(LoadLines(files, file), header);
  const auto field = [&](std::string_view name, std::string_view value) {
    WriteOutLine(std::string(name) + ": " + std::string(value));
  };
  field("FullReport", header.FullReport ? "yes" : "no");
  field("GameName", out(header.GameName));
  field("PlayerName", out(header.PlayerName));
  field("GameVersion", out(header.GameVersion));
  field("ReportDate", out(header.ReportDate));
  field("TurnNo", std::to_string(header.TurnNo));
  field("MapSize", std::to_string(header.MapSize));
  field("PlayerCount", std::to_string(header.PlayerCount));
  field("PlanetCount", std::to_string(header.PlanetCount));
  field("Accepted", accepted ? "yes" : "no");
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

int UsageError(const Recoder& terminal, const std::string& error) {
  WriteError(terminal, "tarnix-cli: " + error);
  WriteTerminal(stderr, terminal(UsageText));
  return ExitUsage;
}

int RunWorkbench(const Invocation& invocation, const Recoder& terminal, const Recoder& out) {
  HostFileSystem files;
  // The folder of --home DIR or the platform's default, made when missing.
  const ProgramFolder home =
      PrepareProgramFolder(files, HostProgramFolderInputs(OwnExecutablePath(), invocation.home));
  if (!home.problem.empty()) return UsageError(terminal, home.problem);

  std::optional<Text> chosen;
  if (invocation.command == Subcommand::Import) chosen = AbsolutePath(*invocation.operand);
  GivenFileChooser chooser(chosen);
  ConsoleNotifier notifier(terminal);
  NoEventPump events;
  HostClock clock;
  HostRandom random;
  Workbench bench({files, chooser, notifier, events, clock, random});

  if (!bench.Start(home.startPath)) return ExitRefused;

  if (invocation.command != Subcommand::Import && invocation.operand) {
    // The folder list's current folder, highlighted, then "Прочитать".
    bench.EnterFolder(AsFolder(*invocation.operand));
    bench.SetFolderHighlighted(true);
    // "-->" and "<--" read the lists themselves.
    const bool commandReadsLists = invocation.command == Subcommand::Generate ||
                        invocation.command == Subcommand::Restore;
    const CommandResult opened = commandReadsLists ? bench.OpenFolderForCommand() : bench.OpenFolder();
    if (opened != CommandResult::Done) return ExitRefused;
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
    case Subcommand::Orders: {
      Output orders(out);
      orders.Text(bench.OrdersText());
      return ExitDone;
    }
    case Subcommand::Header:
      return ExitUsage;  // handled before start-up
  }
  PrintState(bench, out);
  if (invocation.command == Subcommand::Import && bench.LastCarryOver()) {
    const CarryOver& carried = *bench.LastCarryOver();
    WriteOutLine("Carried over from " + carried.folder + ": " + std::to_string(carried.carried));
    WriteOutLine("Renames the game did not apply (initial names kept): " +
                 std::to_string(carried.keptInitial));
    WriteOutLine("New types: " + std::to_string(carried.newTypes));
  }
  return StatusOf(result);
}

int RunInvocation(const Invocation& invocation, const Recoder& terminal) {
  const Recoder utf8("UTF-8");
  const Recoder stored = Recoder::Identity();
  const Recoder& out = invocation.utf8 ? utf8 : stored;

  if (invocation.command == Subcommand::Header) {
    HostFileSystem files;
    return PrintHeader(files, AbsolutePath(*invocation.operand), out);
  }
  return RunWorkbench(invocation, terminal, out);
}

}  // namespace

int Run(std::span<const std::string_view> args) {
  const Recoder terminal = Recoder::ForTerminal();
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.invocation) return UsageError(terminal, parsed.error);
  if (parsed.invocation->help) {
    WriteTerminal(stdout, terminal(UsageText));
    return ExitDone;
  }
  if (parsed.invocation->version) {
    WriteOut(VersionText);
    return ExitDone;
  }

  int status = ExitPlatformError;
  try {
    status = RunInvocation(*parsed.invocation, terminal);
  } catch (const PlatformError& error) {
    // The message names a path, and paths are the file system's own bytes:
    // it is written unconverted, like the working folder.
    WriteRaw(error.what());
  } catch (const std::exception& error) {
    // Failures of the host outside the core, such as a current directory
    // that no longer exists, count as platform errors too.
    WriteRaw(std::string("tarnix-cli: ") + error.what());
  }
  std::fflush(stdout);
  return status;
}

}  // namespace tarnix::cli
