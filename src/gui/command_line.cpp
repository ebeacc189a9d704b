// SPDX-License-Identifier: MIT
#include "gui/command_line.h"

#include <clocale>
#include <cstdio>

#include "core/program_folder.h"
#include "core/language.h"
#include "core/window_arguments.h"

namespace tarnix::gui {
namespace {

void write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

std::optional<int> answerInformationOption(std::span<const std::string_view> args) {
  const WindowArguments parsed = ParseWindowArguments(args);
  if (!parsed.help && !parsed.version) return std::nullopt;
  // Before QApplication sets it: the locale's encoding decides whether the
  // help can be Russian on this terminal.
  std::setlocale(LC_CTYPE, "");
  const Language language = parsed.language.value_or(HostStreamLanguage());
  write(stdout, parsed.help ? Say(TextId::WindowUsage, language) : WindowVersionText);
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
    write(stderr, "Tarnix: " + WindowArgumentsError(parsed, language) + "\n");
    write(stderr, Say(TextId::WindowUsage, language));
    return std::nullopt;
  }
  const ProgramFolder home =
      PrepareProgramFolder(files, HostProgramFolderInputs(executablePath, parsed.home));
  if (home.problem != TextId::None) {
    write(stderr, "Tarnix: " + ProblemText(home, language) + "\n");
    return std::nullopt;
  }
  return QByteArray::fromStdString(home.startPath);
}

}  // namespace tarnix::gui
