// SPDX-License-Identifier: MIT
#include "core/window/window_arguments.h"

#include <utility>

#include "core/texts/language.h"
#include "core/version.h"

namespace tarnix {

// `i` must be below args.size(), as args[i] is read unchecked. It moves only when a separate value
// is taken, so a call that does not match leaves the argument for the next option tested.
std::optional<std::string_view> OptionValue(std::span<const std::string_view> args, size_t& i,
                                            std::string_view name) {
  const std::string_view arg = args[i];
  // The next argument is the value whatever it looks like: "--home --version" gives the folder
  // "--version" and no version request.
  if (arg == name) return i + 1 < args.size() ? args[++i] : std::string_view();
  // The size is tested first so that arg[name.size()] exists; "--lang=en" gives "en", while
  // "--language" has no '=' at index 6 and does not match.
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    return arg.substr(name.size() + 1);
  }
  return std::nullopt;
}

WindowArguments ParseWindowArguments(std::span<const std::string_view> args) {
  WindowArguments parsed;
  const auto fail = [&](TextId error, std::string_view argument = {}) {
    // The first error stays, so the text names the leftmost wrong argument.
    if (parsed.error != TextId::None) return;
    parsed.error = error;
    parsed.errorArgument = std::string(argument);
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "--version") {
      parsed.version = true;
    } else if (const auto home = OptionValue(args, i, "--home")) {
      parsed.home = std::string(*home);
    } else if (const auto name = OptionValue(args, i, "--lang")) {
      parsed.language = LanguageNamed(*name);
      if (!parsed.language) fail(TextId::OptionLangNeedsName);
    } else if (arg.starts_with("-")) {
      fail(TextId::OptionUnknown, arg);
    } else {
      fail(TextId::WindowUnexpectedArgument, arg);
    }
  }
  // Tested after the loop, so the last --home decides: "--home= --home=x" passes.
  if (parsed.home && parsed.home->empty()) fail(TextId::OptionHomeNeedsFolder);
  if (parsed.help || parsed.version) {
    parsed.error = TextId::None;
    parsed.errorArgument.clear();
  }
  return parsed;
}

std::string WindowArgumentsError(const WindowArguments& parsed, Language language) {
  if (parsed.error == TextId::None) return {};
  return Fill(Say(parsed.error, language), {parsed.errorArgument});
}

// The header's extern declaration gives this constant external linkage; a namespace-scope const
// would otherwise be local to this source.
const std::string_view WindowVersionText =
    "Tarnix " TARNIX_VERSION "\n" TARNIX_COPYRIGHT "\n" TARNIX_LICENSE "\n";

std::string WindowUsage(std::string_view command, Language language) {
  return Fill(Say(TextId::WindowUsage, language), {command});
}

std::optional<std::string> InformationAnswer(const WindowArguments& parsed,
                                             std::string_view command, Language language) {
  if (parsed.help) return WindowUsage(command, language);
  if (parsed.version) return std::string(WindowVersionText);
  return std::nullopt;
}

WindowStart PrepareWindowStart(FileSystem& fs, const WindowArguments& parsed,
                               const ProgramFolderInputs& inputs, Language language) {
  // The line's error comes first, before PrepareProgramFolder is given the file system.
  // parsed.home is not read here: a --home folder counts only through `inputs`.
  if (parsed.error != TextId::None) return {{}, WindowArgumentsError(parsed, language), true};
  const ProgramFolder home = PrepareProgramFolder(fs, inputs);
  if (home.problem != TextId::None) return {{}, ProblemText(home, language), false};
  return {home.startPath, {}, false};
}

}  // namespace tarnix
