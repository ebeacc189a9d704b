// SPDX-License-Identifier: MIT
// The command line of both windows (the Qt window and the Windows one):
//   Tarnix [--home DIR] [--lang ru|en] [--version] [-h|--help]
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/game/program_folder.h"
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

// The usage of the line, naming the program `command` ("tarnix",
// "Tarnix.exe").
std::string WindowUsage(std::string_view command, Language language);

// The answer to --help (the usage) or --version; nullopt for neither.
std::optional<std::string> InformationAnswer(const WindowArguments& parsed,
                                             std::string_view command, Language language);

// Where a window starts, or why it does not.
struct WindowStart {
  std::string startPath;  // for start-up: the program folder and the executable's name
  // Empty unless refused (UTF-8): what is wrong with the line, or why there
  // is no program folder.
  std::string refusal;
  bool usageError = false;  // the refusal is the line's: the usage is due after it
};

// For a line without --help and --version: refused for a usage error, else
// the program folder of --home DIR or the platform's default, chosen and
// made from `inputs` (PrepareProgramFolder), refused where there is none.
WindowStart PrepareWindowStart(FileSystem& fs, const WindowArguments& parsed,
                               const ProgramFolderInputs& inputs, Language language);

}  // namespace tarnix
