// SPDX-License-Identifier: MIT
// The command line of both windows (the Qt window and the Windows one):
//   Tarnix [--home DIR] [--lang ru|en] [--version] [-h|--help]
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/base/strings.h"
#include "core/texts/catalogue.h"

namespace tarnix {

struct WindowArguments {
  bool help = false;                 // -h or --help: print the usage, start nothing
  bool version = false;              // --version: print the name and the version, start nothing
  std::optional<std::string> home;   // --home DIR or --home=DIR, as given
  std::optional<Language> language;  // --lang ru|en or --lang=ru|en
  // What is wrong with the line (TextId::None when nothing is), and the
  // argument it names; WindowArgumentsError gives its text.
  TextId error = TextId::None;
  std::string errorArgument;
};

// At args[i], the option `name` given as "NAME VALUE" or "NAME=VALUE": its
// value, empty when none follows, with `i` moved to the last argument it
// took; nullopt for every other argument. For the options both programs'
// command lines share.
std::optional<std::string_view> OptionValue(std::span<const std::string_view> args, size_t& i,
                                            std::string_view name);

// `args` without the program's own name. -h/--help wins over everything
// else, --version over all but that, as on the command line of tarnix-cli.
WindowArguments ParseWindowArguments(std::span<const std::string_view> args);

// What is wrong with the line, in the language; empty when nothing is.
std::string WindowArgumentsError(const WindowArguments& parsed, Language language);

// The window's --version line.
extern const std::string_view WindowVersionText;

}  // namespace tarnix
