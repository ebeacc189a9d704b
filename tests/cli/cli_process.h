// SPDX-License-Identifier: MIT
// Runs tarnix-cli as a child process and collects what it wrote.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnix::testing {

// Where the built tarnix-cli and the fixtures are: the build's own places,
// or those that TARNIX_CLI and TARNIX_FIXTURES in the environment give (a
// copy that an ordinary user can reach).
std::string CliExecutable();
std::string FixturesFolder();

struct CliOptions {
  std::string executable = CliExecutable();
  std::string locale = "C.UTF-8";  // LC_ALL of the child, not set when empty (POSIX only)
  std::string workingDirectory;    // empty: the test's own
  // Standard output, standard error on a pseudo-terminal of its own, which
  // passes the bytes as written (POSIX only).
  bool stdoutOnTerminal = false;
  bool stderrOnTerminal = false;
  int stdoutDescriptor = -1;  // standard output onto this open file (POSIX only); -1: captured
  // A command and its arguments that run the executable with its own
  // arguments after them, as "prlimit --nproc=1" does (POSIX only).
  std::vector<std::string> wrapper;
  // Called once the child runs, before it is waited for (POSIX only).
  std::function<void()> whileRunning;
  // Called with what the child has written to standard error so far, each
  // time it writes more, until it answers true; standard error is then a
  // pipe, read to its end before the child is waited for.
  std::function<bool(const std::string& errorSoFar)> untilError;
  // Variables set (a value) or removed (nullopt) in the child's environment
  // (POSIX only).
  std::map<std::string, std::optional<std::string>> environment;
};

struct CliRun {
  int status = -1;  // exit status; 128 + signal when killed by one
  std::string out;
  std::string err;
};

CliRun RunCli(const std::vector<std::string>& args, const CliOptions& options = {});

// Whether a pseudo-terminal can be opened here (a container may have no
// /dev/pts; Windows has none); RunCli with stdoutOnTerminal or
// stderrOnTerminal needs one.
bool PseudoTerminalAvailable();

}  // namespace tarnix::testing
