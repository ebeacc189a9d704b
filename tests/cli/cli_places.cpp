// SPDX-License-Identifier: MIT
// Where the harness finds tarnix-cli and the fixtures, on every platform.
#include <cstdlib>
#include <string>

#include "tests/cli/cli_process.h"

namespace tarnix::testing {

std::string CliExecutable() {
  const char* given = std::getenv("TARNIX_CLI");
  return given != nullptr && *given != '\0' ? std::string(given) : std::string(TARNIX_CLI);
}

std::string FixturesFolder() {
  const char* given = std::getenv("TARNIX_FIXTURES");
  return given != nullptr && *given != '\0' ? std::string(given) : std::string(TARNIX_FIXTURES);
}

}  // namespace tarnix::testing
