// SPDX-License-Identifier: MIT
// tarnix-cli: one subcommand of the workbench per run.
#pragma once

#include <span>
#include <string_view>

namespace tarnix::cli {

enum ExitStatus : int {
  ExitDone = 0,
  ExitRefused = 1,
  ExitUsage = 2,
  ExitPlatformError = 3,
};

// args without the program's own name. The locale must already be set.
int Run(std::span<const std::string_view> args);

}  // namespace tarnix::cli
