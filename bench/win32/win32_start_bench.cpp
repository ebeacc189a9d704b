// SPDX-License-Identifier: MIT
// The start of Tarnix.exe to its first paint, beside a bare window made the
// same way: each program is started in turn in a program folder of its own,
// timed from CreateProcessW until it waits for input with nothing left to
// paint (WaitForInputIdle), then closed. Prints the median and the fastest
// start of each and the ratio of the medians.
//   win32_start_bench [Tarnix.exe] [bare_window.exe] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/windows_lean.h"
#include "core/files/native_path.h"

namespace {

using Clock = std::chrono::steady_clock;

BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM process) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(process)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// Milliseconds from the start of the program to its first idle moment.
double StartToIdle(const std::filesystem::path& program, const std::filesystem::path& folder) {
  std::wstring line = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const auto begin = Clock::now();
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &child)) {
    std::fprintf(stderr, "cannot start %s\n", tarnix::Utf8Path(program).c_str());
    std::exit(1);
  }
  WaitForInputIdle(child.hProcess, 30000);
  const auto idle = Clock::now();
  EnumWindows(&CloseWindowsOf, static_cast<LPARAM>(child.dwProcessId));
  if (WaitForSingleObject(child.hProcess, 5000) != WAIT_OBJECT_0) {
    TerminateProcess(child.hProcess, 1);
    WaitForSingleObject(child.hProcess, 5000);
  }
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return std::chrono::duration<double, std::milli>(idle - begin).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path tarnix = tarnix::NativePath(argc > 1 ? argv[1] : TARNIX_WINDOW);
  const std::filesystem::path bare = tarnix::NativePath(argc > 2 ? argv[2] : BARE_WINDOW);
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;

  // Each program in a folder of its own: the program folder is the folder of
  // the executable, and Tarnix.exe reads its list files there.
  const auto scratch = std::filesystem::temp_directory_path() / "tarnix-start-bench";
  std::filesystem::remove_all(scratch);
  const auto tarnixFolder = scratch / "Tarnix";
  const auto bareFolder = scratch / "Bare";
  std::filesystem::create_directories(tarnixFolder / "Orion7" / "012");
  std::filesystem::create_directories(bareFolder);
  std::filesystem::copy_file(tarnix, tarnixFolder / "Tarnix.exe");
  std::filesystem::copy_file(bare, bareFolder / "bare_window.exe");
  {
    FILE* left = _wfopen((tarnixFolder / "ts0.dat").c_str(), L"wb");
    std::fputs("Drone ._-_.-__-..-_-._\r\nBig -__.-_._-.._-_-_.\r\n", left);
    std::fclose(left);
  }

  std::vector<double> tarnixTimes;
  std::vector<double> bareTimes;
  // One start of each first, not counted: the first start of a program reads
  // it from the disk.
  StartToIdle(tarnixFolder / "Tarnix.exe", tarnixFolder);
  StartToIdle(bareFolder / "bare_window.exe", bareFolder);
  for (int run = 0; run < runs; ++run) {
    tarnixTimes.push_back(StartToIdle(tarnixFolder / "Tarnix.exe", tarnixFolder));
    bareTimes.push_back(StartToIdle(bareFolder / "bare_window.exe", bareFolder));
  }
  std::filesystem::remove_all(scratch);

  const double tarnixMedian = Median(tarnixTimes);
  const double bareMedian = Median(bareTimes);
  std::printf("start to first paint, %d runs each:\n", runs);
  std::printf("  Tarnix.exe       median %7.1f ms  fastest %7.1f ms\n", tarnixMedian,
              *std::min_element(tarnixTimes.begin(), tarnixTimes.end()));
  std::printf("  bare_window.exe  median %7.1f ms  fastest %7.1f ms\n", bareMedian,
              *std::min_element(bareTimes.begin(), bareTimes.end()));
  std::printf("  ratio of the medians %.2f\n", tarnixMedian / bareMedian);
  return 0;
}
