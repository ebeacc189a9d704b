// SPDX-License-Identifier: MIT
// The Windows form of the harness: CreateProcessW, with standard output and
// standard error in files (standard error through a pipe for untilError) and
// standard input from NUL.
#include <cstdlib>
#include <string_view>

#include "core/base/windows_lean.h"
#include "core/files/native_path.h"
#include "tests/cli/cli_process.h"
#include "tests/support/temp_folder.h"

#include <mutex>
#include <stdexcept>

namespace tarnix::testing {

namespace {

// One argument as CommandLineToArgvW reads it back: quoted, with the
// backslashes before a quote (or before the closing quote) doubled.
void AppendQuoted(std::wstring& line, std::wstring_view argument) {
  // Quoting without looking at the content keeps an empty argument and one with spaces as one
  // argument each.
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // For one backslash and a quote the count goes from 1 to 3: two stand for the backslash and
    // the third escapes the quote. Backslashes before other characters are written as they are.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // A path that ends in a backslash gets two, or the closing quote would be read as part of the
  // argument.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  // The TRUE makes the handle inheritable; without it the child could not use the handles given in
  // STARTUPINFOW.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a capture file");
  return handle;
}

// Everything written to the pipe until its end, told to `until` after each
// read until it answers true.
std::string ReadError(HANDLE pipe, const std::function<bool(const std::string&)>& until) {
  std::string bytes;
  bool told = false;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    bytes.append(buffer, n);
    if (!told) told = until(bytes);
  }
  return bytes;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const CliOptions& options) {
  TempFolder capture;
  const std::wstring outFile = WidePath(capture.Folder() + "out");
  const std::wstring errFile = WidePath(capture.Folder() + "err");
  CliRun run;
  {
    // A child inherits every inheritable handle of the moment: those of the
    // children that other threads start stay out of it.
    static std::mutex starting;
    std::unique_lock<std::mutex> alone(starting);
    const HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = Inheritable(outFile, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE errorRead = nullptr;
    HANDLE err = nullptr;
    if (options.untilError) {
      SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
      if (!CreatePipe(&errorRead, &err, &inherit, 0) ||
          !SetHandleInformation(errorRead, HANDLE_FLAG_INHERIT, 0)) {
        throw std::runtime_error("cannot make a pipe");
      }
    } else {
      err = Inheritable(errFile, GENERIC_WRITE, CREATE_ALWAYS);
    }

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
    alone.unlock();
    if (!started) {
      if (errorRead != nullptr) CloseHandle(errorRead);
      throw std::runtime_error("cannot start " + options.executable);
    }
    if (errorRead != nullptr) {
      run.err = ReadError(errorRead, options.untilError);
      CloseHandle(errorRead);
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    run.status = static_cast<int>(status);
  }
  run.out = capture.Read("out");
  if (!options.untilError) run.err = capture.Read("err");
  return run;
}

// There is no pseudo-terminal on Windows.
bool PseudoTerminalAvailable() { return false; }

}  // namespace tarnix::testing
