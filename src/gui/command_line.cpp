// SPDX-License-Identifier: MIT
#include "gui/command_line.h"

#include <clocale>
#include <cstdio>
#include <string>

#include "core/texts/language.h"
#include "core/window/window_arguments.h"

namespace tarnix::gui {
namespace {

void write(std::FILE* stream, std::string_view text) {
  // Written by length, since a string_view need not end in a zero byte.
  std::fwrite(text.data(), 1, text.size(), stream);
}

// The window's command on Linux, as its usage and its messages name it.
constexpr std::string_view kCommand = "tarnix";

}  // namespace

std::optional<int> answerInformationOption(std::span<const std::string_view> args) {
  const WindowArguments parsed = ParseWindowArguments(args);
  if (!parsed.help && !parsed.version) return std::nullopt;
  // Before QApplication sets it: the locale's encoding decides whether the
  // help can be Russian on this terminal.
  std::setlocale(LC_CTYPE, "");
  write(stdout,
        *InformationAnswer(parsed, kCommand, parsed.language.value_or(HostStreamLanguage())));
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
  const WindowStart start = PrepareWindowStart(
      files, parsed, HostProgramFolderInputs(executablePath, parsed.home), language);
  if (!start.refusal.empty()) {
    write(stderr, std::string(kCommand) + ": " + start.refusal + "\n");
    if (start.usageError) write(stderr, WindowUsage(kCommand, language));
    return std::nullopt;
  }
  return QByteArray::fromStdString(start.startPath);
}

}  // namespace tarnix::gui
