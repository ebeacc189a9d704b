// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>

#include <string>

#include "cli/terminal.h"
#include "core/base/windows_lean.h"
#include "core/files/native_path.h"

namespace tarnix::cli {
namespace {

// The console behind a stream, or null when it goes to a file or a pipe.
HANDLE ConsoleOf(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, which makes it the test here; the mode it
  // reads is not used.
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

}  // namespace

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != nullptr; }

bool WriteTerminal(std::FILE* stream, std::string_view text) {
  const HANDLE console = ConsoleOf(stream);
  if (console == nullptr) return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // WriteConsoleW bypasses the C runtime's buffer, so what the stream still holds must go out
  // first or it would appear after this text.
  std::fflush(stream);
  const std::wstring wide = WidePath(text);
  DWORD written = 0;
  // Both counts are in UTF-16 units, not bytes of text, so a partly written text also answers
  // false.
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
             0 &&
         written == wide.size();
}

void Bell() { MessageBeep(0); }

void UseBinaryStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace tarnix::cli
