#include "cli/arguments.h"

#include <array>
#include <utility>
#include <vector>

namespace tarnix::cli {

namespace {

struct SubcommandName {
  std::string_view name;
  Subcommand command;
  bool operandRequired;  // FILE; otherwise an optional FOLDER
};

constexpr std::array<SubcommandName, 6> kSubcommands{{
    {"header", Subcommand::Header, true},
    {"import", Subcommand::Import, true},
    {"generate", Subcommand::Generate, false},
    {"restore", Subcommand::Restore, false},
    {"show", Subcommand::Show, false},
    {"orders", Subcommand::Orders, false},
}};

ParsedArguments Fail(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> args) {
  Invocation invocation;
  std::vector<std::string_view> words;
  std::string error;
  bool optionsEnded = false;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      words.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      invocation.help = true;
    } else if (arg == "--version") {
      invocation.version = true;
    } else if (arg == "--utf8" || arg == "--cp1251") {
      const OutputEncoding chosen =
          arg == "--utf8" ? OutputEncoding::Utf8 : OutputEncoding::Cp1251;
      if (invocation.encoding != OutputEncoding::Automatic && invocation.encoding != chosen &&
          error.empty()) {
        error = "--utf8 and --cp1251 cannot both be given";
      }
      invocation.encoding = chosen;
    } else if (arg == "--home") {
      if (i + 1 == args.size()) {
        if (error.empty()) error = "--home needs a folder";
      } else {
        invocation.home = std::string(args[++i]);
      }
    } else if (arg.starts_with("--home=")) {
      invocation.home = std::string(arg.substr(7));
    } else if (error.empty()) {
      error = "unknown option " + std::string(arg);
    }
  }
  if (invocation.help || invocation.version) return {invocation, {}};
  if (!error.empty()) return Fail(std::move(error));
  if (invocation.home && invocation.home->empty()) return Fail("--home needs a folder");
  if (words.empty()) return Fail("no subcommand given");

  const SubcommandName* found = nullptr;
  for (const auto& entry : kSubcommands) {
    if (entry.name == words[0]) found = &entry;
  }
  if (found == nullptr) return Fail("unknown subcommand " + std::string(words[0]));
  invocation.command = found->command;

  if (words.size() > 2) return Fail("too many arguments for " + std::string(found->name));
  if (words.size() == 2) {
    if (words[1].empty()) return Fail("an empty name is no file or folder");
    invocation.operand = std::string(words[1]);
  } else if (found->operandRequired) {
    return Fail(std::string(found->name) + " needs a FILE");
  }
  return {invocation, {}};
}

}  // namespace tarnix::cli
