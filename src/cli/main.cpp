// SPDX-License-Identifier: MIT
// tarnix-cli: the workbench of the window, one command per run.
#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/terminal.h"

#if defined(_WIN32)
#include "core/files/native_path.h"

// The arguments come through the wide command line and are UTF-8 inside.
int wmain(int argc, wchar_t** argv) {
  std::setlocale(LC_ALL, "");
  tarnix::cli::UseBinaryStreams();
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) texts.push_back(tarnix::Utf8OfWide(argv[i]));
  const std::vector<std::string_view> args(texts.begin(), texts.end());
  return tarnix::cli::Run(args);
}
#else
#include <csignal>

int main(int argc, char** argv) {
  // The terminal's encoding and the language of the system's error texts;
  // dates come from the environment's time locale by themselves.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  // A closed pipe is a failed write that the command tells of, not a signal
  // that ends it without a word.
  std::signal(SIGPIPE, SIG_IGN);
  tarnix::cli::UseBinaryStreams();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return tarnix::cli::Run(args);
}
#endif
