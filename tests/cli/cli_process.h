// Runs tarnix-cli as a child process and collects what it wrote.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnix::testing {

struct CliOptions {
  std::string executable = TARNIX_CLI;
  std::string locale = "C.UTF-8";  // LC_ALL of the child (POSIX only)
  std::string workingDirectory;    // empty: the test's own
  bool stderrOnTerminal = false;   // standard error on a pseudo-terminal (POSIX only)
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
// /dev/pts; Windows has none); RunCli with stderrOnTerminal needs one.
bool PseudoTerminalAvailable();

}  // namespace tarnix::testing
