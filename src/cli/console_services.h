// SPDX-License-Identifier: MIT
// The services the workbench needs, for a terminal: messages on standard
// error, a file chosen on the command line, and no window messages to pump.
#pragma once

#include <optional>
#include <string>

#include "cli/recoder.h"
#include "core/base/services.h"

namespace tarnix::cli {

// Writes a message, converted for the terminal, as one line on standard error.
void WriteError(const Recoder& terminal, TextView cp1251);

// The system's messages go to standard error, one line each; the beep is the
// terminal's bell, sounded only when standard error is a terminal.
class ConsoleNotifier final : public Notifier {
 public:
  explicit ConsoleNotifier(const Recoder& terminal) : terminal_(terminal) {}
  void ShowMessage(TextView text) override;
  // Nobody to answer: Cancel, with nothing written (the caller tells what
  // the options would have said).
  Answer Ask(TextView, const AnswerCaptions&) override { return Answer::Cancel; }
  void Beep() override;

 private:
  const Recoder& terminal_;
};

// The open dialog of the command line: the FILE operand, already chosen.
class GivenFileChooser final : public FileChooser {
 public:
  explicit GivenFileChooser(std::optional<std::string> file) : file_(std::move(file)) {}
  std::optional<std::string> ChooseFile(const OpenDialogSettings& settings) override;

 private:
  std::optional<std::string> file_;
};

// There is no window whose messages could wait.
class NoEventPump final : public EventPump {
 public:
  void ProcessMessages() override {}
};

}  // namespace tarnix::cli
