// SPDX-License-Identifier: MIT
#include "gui/command_line.h"

#include <clocale>
#include <cstdio>
#include <string>

#include "core/game/program_folder.h"
#include "core/texts/catalogue.h"
#include "core/texts/language.h"
#include "core/window/window_arguments.h"

namespace tarnix::gui {
namespace {

void write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// The window's command on Linux, as its usage and its messages name it.
constexpr std::string_view kCommand = "tarnix";

std::string usage(Language language) {
  return Fill(Say(TextId::WindowUsage, language), {kCommand});
}

}  // namespace

std::optional<int> answerInformationOption(std::span<const std::string_view> args) {
  const WindowArguments parsed = ParseWindowArguments(args);
  if (!parsed.help && !parsed.version) return std::nullopt;
  // Before QApplication sets it: the locale's encoding decides whether the
  // help can be Russian on this terminal.
  std::setlocale(LC_CTYPE, "");
  const Language language = parsed.language.value_or(HostStreamLanguage());
  write(stdout, parsed.help ? usage(language) : std::string(WindowVersionText));
  std::fflush(stdout);
  return 0;
}

Language windowLanguage(std::span<const std::string_view> args) {
  return ParseWindowArguments(args).language.value_or(HostLanguage());
}

std::optional<QByteArray> startPath(FileSystem& files, std::span<const std::string_view> args,
                                    const std::string& executablePath) {
  const WindowArguments parsed = ParseWindowArguments(args);
  // The messages on standard error, in a language the terminal can show.
  const Language language = parsed.language.value_or(HostStreamLanguage());
  if (parsed.error != TextId::None) {
    write(stderr, std::string(kCommand) + ": " + WindowArgumentsError(parsed, language) + "\n");
    write(stderr, usage(language));
    return std::nullopt;
  }
  const ProgramFolder home =
      PrepareProgramFolder(files, HostProgramFolderInputs(executablePath, parsed.home));
  if (home.problem != TextId::None) {
    write(stderr, std::string(kCommand) + ": " + ProblemText(home, language) + "\n");
    return std::nullopt;
  }
  return QByteArray::fromStdString(home.startPath);
}

}  // namespace tarnix::gui
