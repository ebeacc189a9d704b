// SPDX-License-Identifier: MIT
// The Windows form of the harness: CreateProcessW, with standard output and
// standard error in files and standard input from NUL.
#include <cstdlib>
#include <string_view>

#include "core/native_path.h"
#include "core/windows_lean.h"
#include "tests/cli/cli_process.h"
#include "tests/support/temp_folder.h"

#include <stdexcept>

namespace tarnix::testing {

namespace {

// One argument as CommandLineToArgvW reads it back: quoted, with the
// backslashes before a quote (or before the closing quote) doubled.
void AppendQuoted(std::wstring& line, std::wstring_view argument) {
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a capture file");
  return handle;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const CliOptions& options) {
  TempFolder capture;
  const std::wstring outFile = WidePath(capture.Folder() + "out");
  const std::wstring errFile = WidePath(capture.Folder() + "err");
  CliRun run;
  {
    const HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = Inheritable(outFile, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = Inheritable(errFile, GENERIC_WRITE, CREATE_ALWAYS);

    const std::wstring executable = WidePath(options.executable);
    std::wstring line;
    AppendQuoted(line, executable);
    for (const std::string& arg : args) {
      line += L' ';
      AppendQuoted(line, WidePath(arg));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION child{};
    const std::wstring folder = WidePath(options.workingDirectory);
    const BOOL started =
        CreateProcessW(executable.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &child);
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) throw std::runtime_error("cannot start " + options.executable);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    run.status = static_cast<int>(status);
  }
  run.out = capture.Read("out");
  run.err = capture.Read("err");
  return run;
}

// There is no pseudo-terminal on Windows.
bool PseudoTerminalAvailable() { return false; }

}  // namespace tarnix::testing
