// SPDX-License-Identifier: MIT
#include "cli/console_services.h"

#include <cstdio>

#include "cli/terminal.h"

namespace tarnix::cli {

void WriteError(const Recoder& terminal, TextView cp1251) {
  std::string line = terminal(cp1251);
  line.append(kLineEnd);
  (void)WriteTerminal(stderr, line);
  std::fflush(stderr);
}

void ConsoleNotifier::ShowMessage(TextView text) { WriteError(terminal_, text); }

void ConsoleNotifier::Beep() {
  if (IsTerminal(stderr)) Bell();
}

// The dialog's settings play no part, and file_ is copied out, not moved, so a second call gives
// the same answer: an empty optional when no file was given.
std::optional<std::string> GivenFileChooser::ChooseFile(const OpenDialogSettings&) { return file_; }

}  // namespace tarnix::cli
