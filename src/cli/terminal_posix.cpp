// SPDX-License-Identifier: MIT
#include <unistd.h>

#include "cli/terminal.h"

namespace tarnix::cli {

// isatty answers 0 for an error as well as for a file or a pipe, so a bad descriptor counts as no
// terminal.
bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

bool WriteTerminal(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

void Bell() {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

void UseBinaryStreams() {}

}  // namespace tarnix::cli
