#include "cli/console_services.h"

#include <unistd.h>

#include <cstdio>

namespace tarnix::cli {

void WriteError(const Recoder& terminal, std::string_view cp1251) {
  std::string line = terminal(cp1251);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void ConsoleNotifier::ShowMessage(std::string_view text) { WriteError(terminal_, text); }

void ConsoleNotifier::Beep() {
  if (isatty(STDERR_FILENO) == 1) {
    std::fputc('\a', stderr);
    std::fflush(stderr);
  }
}

std::optional<Text> GivenFileChooser::ChooseFile(const OpenDialogSettings&) { return file_; }

}  // namespace tarnix::cli
