// SPDX-License-Identifier: MIT
// Tarnix: gives the ship types of a KORVAXIS player random names and writes
// the rename orders. The native Windows window.
//   Tarnix.exe [--home DIR] [--lang ru|en] [--version] [-h|--help]
#include <string>
#include <string_view>
#include <vector>

#include "core/base/host_services.h"
#include "core/files/host_filesystem.h"
#include "core/files/native_path.h"
#include "core/texts/language.h"
#include "core/window/window_arguments.h"
#include "win32/program.h"
#include "win32/system_dialogs.h"
#include "win32/ui_language.h"

// After the Windows headers that program.h brings.
#include <shellapi.h>

namespace {

// The program as its usage names it.
constexpr std::string_view kCommand = "Tarnix.exe";

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(tarnix::Utf8OfWide(wide[i]));
  LocalFree(wide);
  return args;
}

// A window of the program has no console: what the command line asks or
// refuses is told in a message box, its button in the window's language.
void Tell(std::string_view text, UINT icon, tarnix::Language language) {
  MessageBoxExW(nullptr, tarnix::WidePath(text).c_str(), L"Tarnix", MB_OK | icon,
                tarnix::win32::WindowsLanguageId(language));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::vector<std::string> texts = Arguments();
  const std::vector<std::string_view> args(texts.begin(), texts.end());
  const tarnix::WindowArguments parsed = tarnix::ParseWindowArguments(args);
  const tarnix::Language language = parsed.language.value_or(tarnix::HostLanguage());
  // The message boxes' buttons and the open dialog speak it too.
  tarnix::win32::SpeakInThread(language);
  if (const auto answer = tarnix::InformationAnswer(parsed, kCommand, language)) {
    Tell(*answer, MB_ICONINFORMATION, language);
    return 0;
  }
  tarnix::HostFileSystem files;
  // The folder of the executable, or that of --home DIR made when missing.
  const tarnix::WindowStart start = tarnix::PrepareWindowStart(
      files, parsed, tarnix::HostProgramFolderInputs(tarnix::OwnExecutablePath(), parsed.home),
      language);
  if (!start.refusal.empty()) {
    Tell(start.usageError ? start.refusal + "\n\n" + tarnix::WindowUsage(kCommand, language)
                          : start.refusal,
         MB_ICONERROR, language);
    return 2;
  }
  tarnix::HostClock clock;
  tarnix::HostRandom random;
  tarnix::win32::SystemDialogs dialogs(language);
  return tarnix::win32::RunProgram({files, clock, random, dialogs, language}, start.startPath);
}
