// SPDX-License-Identifier: MIT
// The command line of tarnix-cli: options, the subcommand and its operand.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/game/workbench.h"
#include "core/texts/catalogue.h"

namespace tarnix::cli {

enum class Subcommand { Header, Import, Generate, Restore, Show, Orders };

// The encoding of standard output that --utf8 or --cp1251 forces; without
// either it follows where standard output goes.
enum class OutputEncoding { Automatic, Utf8, Cp1251 };

struct Invocation {
  bool help = false;     // -h or --help: print the usage, nothing else
  bool version = false;  // --version: print the name and the version, nothing else
  OutputEncoding encoding = OutputEncoding::Automatic;  // --utf8, --cp1251
  std::optional<Language> language;                     // --lang ru|en; without it the user's
  std::optional<std::string> home;                      // --home DIR, as given
  Subcommand command = Subcommand::Show;
  // --applied or --again: how generate and restore go on from pending orders.
  std::optional<PendingOrders> pending;
  std::optional<std::string> operand;  // FILE or FOLDER, as given
};

struct ParsedArguments {
  // What the line asks; on a usage error what was read of it, so that the
  // error is told in the language of a --lang that was given.
  Invocation invocation;
  TextId error = TextId::None;  // what is wrong, for the usage error
  std::string errorValue;       // the error's %1: the option, the word or the command
};

// Options may stand before or after the subcommand; "--" ends the options.
// -h/--help wins over everything else on the line, --version over all but
// that.
ParsedArguments ParseArguments(std::span<const std::string_view> args);

}  // namespace tarnix::cli
