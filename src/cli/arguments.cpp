// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <array>
#include <vector>

#include "core/texts/language.h"
#include "core/window/window_arguments.h"

namespace tarnix::cli {

namespace {

// Turns the words of a command line into an Invocation, or into the first error found, in two
// passes. ReadOptions picks out the options wherever they stand and gathers the other words;
// ReadCommand then takes those as subcommand and operand. The order matters, because ReadCommand
// checks the pending option against the command. Both report through Fail and leave what they had
// read in place.
struct SubcommandName {
  std::string_view name;
  Subcommand command;
  bool operandRequired;  // FILE; otherwise an optional FOLDER
};

// The size must equal the number of rows: a spare entry would have an empty name, which an empty
// first word would match.
constexpr std::array<SubcommandName, 6> kSubcommands{{
    {"header", Subcommand::Header, true},
    {"import", Subcommand::Import, true},
    {"generate", Subcommand::Generate, false},
    {"restore", Subcommand::Restore, false},
    {"show", Subcommand::Show, false},
    {"orders", Subcommand::Orders, false},
}};

// The first problem of the line is the one told.
void Fail(ParsedArguments& parsed, TextId error, std::string_view value = {}) {
  if (parsed.error == TextId::None) {
    parsed.error = error;
    parsed.errorValue = std::string(value);
  }
}

// The options into the invocation; the other words, in order, into `words`.
void ReadOptions(std::span<const std::string_view> args, ParsedArguments& parsed,
                 std::vector<std::string_view>& words) {
  Invocation& invocation = parsed.invocation;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" and an empty argument count as words. After "--" everything does, so "header --
    // -a.rep" has the operand "-a.rep".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      words.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      invocation.help = true;
    } else if (arg == "--version") {
      invocation.version = true;
    } else if (arg == "--utf8" || arg == "--cp1251") {
      const OutputEncoding chosen = arg == "--utf8" ? OutputEncoding::Utf8 : OutputEncoding::Cp1251;
      // Repeating the same option is fine; only two different ones clash.
      if (invocation.encoding != OutputEncoding::Automatic && invocation.encoding != chosen) {
        Fail(parsed, TextId::CliBothEncodings);
      }
      invocation.encoding = chosen;
    } else if (arg == "--applied" || arg == "--again") {
      const PendingOrders chosen =
          arg == "--applied" ? PendingOrders::Applied : PendingOrders::Again;
      if (invocation.pending && *invocation.pending != chosen) {
        Fail(parsed, TextId::CliBothPendingOptions);
      }
      invocation.pending = chosen;
    } else if (const auto home = OptionValue(args, i, "--home")) {
      // An empty folder is kept here and refused in ParseArguments, after all options are read.
      invocation.home = std::string(*home);
    } else if (const auto name = OptionValue(args, i, "--lang")) {
      if (const auto language = LanguageNamed(*name)) {
        invocation.language = language;
      } else {
        Fail(parsed, TextId::OptionLangNeedsName);
      }
    } else {
      // Reading goes on after an error, so a later --help or --lang still counts.
      Fail(parsed, TextId::OptionUnknown, arg);
    }
  }
}

// The subcommand, the first word, and its operand, the second.
void ReadCommand(std::span<const std::string_view> words, ParsedArguments& parsed) {
  Invocation& invocation = parsed.invocation;
  if (words.empty()) return Fail(parsed, TextId::CliNoCommand);
  const SubcommandName* found = nullptr;
  for (const auto& entry : kSubcommands) {
    if (entry.name == words[0]) found = &entry;
  }
  if (found == nullptr) return Fail(parsed, TextId::CliUnknownCommand, words[0]);
  invocation.command = found->command;

  // Holds for an unset option too: only a given --applied or --again is refused with other
  // subcommands.
  if (invocation.pending && invocation.command != Subcommand::Generate &&
      invocation.command != Subcommand::Restore) {
    return Fail(parsed, TextId::CliPendingOptionCommand, found->name);
  }
  if (words.size() > 2) return Fail(parsed, TextId::CliTooManyArguments, found->name);
  if (words.size() == 2) {
    // An empty word is an error even where the operand is optional; leaving it out is what keeps
    // `operand` unset.
    if (words[1].empty()) return Fail(parsed, TextId::CliEmptyName);
    invocation.operand = std::string(words[1]);
  } else if (found->operandRequired) {
    Fail(parsed, TextId::CliNeedsFile, found->name);
  }
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> args) {
  ParsedArguments parsed;
  std::vector<std::string_view> words;
  ReadOptions(args, parsed, words);
  const Invocation& invocation = parsed.invocation;
  // Drops any error found so far: "--bogus --help" gives the help.
  if (invocation.help || invocation.version) return {invocation, TextId::None, {}};
  if (invocation.home && invocation.home->empty()) Fail(parsed, TextId::OptionHomeNeedsFolder);
  // Skipped after an option error, so `command` then keeps its default, Show.
  if (parsed.error == TextId::None) ReadCommand(words, parsed);
  return parsed;
}

}  // namespace tarnix::cli
