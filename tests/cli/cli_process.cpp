// SPDX-License-Identifier: MIT
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "tests/support/temp_folder.h"

// Runs a program with posix_spawnp and gathers its exit status and output. RunCli first decides
// where each stream goes (a temporary file, a pseudo-terminal, a given descriptor or a pipe), then
// builds the arguments and the environment, starts the child and collects. The order matters: a
// pipe is read to its end before the child is waited for, while terminals and files are read after
// it has ended.
extern char** environ;

namespace tarnix::testing {

namespace {

// The environment of the test without its locale settings, and LC_ALL unless
// the options leave it out, with the variables of the options set or removed.
std::vector<std::string> ChildEnvironment(const CliOptions& options) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (text.starts_with("LC_") || text.starts_with("LANG=") || text.starts_with("LANGUAGE=")) {
      continue;
    }
    const std::string name(text.substr(0, text.find('=')));
    // Dropped here even when it is to be set, since the loop below adds the new value; otherwise
    // the child would get the name twice.
    if (options.environment.count(name) != 0) continue;
    env.emplace_back(text);
  }
  // Give LC_ALL either here or in the map, not both: the list would then hold it twice.
  if (!options.locale.empty()) env.push_back("LC_ALL=" + options.locale);
  for (const auto& [name, value] : options.environment) {
    if (value) env.push_back(name + "=" + *value);
  }
  return env;
}

// The pointers lead into the strings themselves, so `texts` must outlive them and stay unchanged.
// The null at the end marks the end of the list for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// For the posix_spawn calls, which return an error number instead of setting errno.
void Check(int rc, const char* what) {
  if (rc != 0) throw std::runtime_error(std::string(what) + " failed");
}

std::string ReadTerminal(int master) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return bytes;  // EIO once the child's side is closed and drained
    }
  }
}

// A pseudo-terminal for one stream of the child. The test holds its child
// side open too, so that the output stays readable however early or late
// the child opens and closes it. No output processing: a line end reaches
// the test as the child wrote it.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    // Close-on-exec keeps this descriptor out of the child, which gets only the copy that dup2
    // makes as its stream 1 or 2.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal");
    termios settings{};
    if (tcgetattr(slave_, &settings) != 0) throw std::runtime_error("tcgetattr failed");
    // With OPOST on, the terminal could turn the child's "\n" into "\r\n".
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (tcsetattr(slave_, TCSANOW, &settings) != 0) throw std::runtime_error("tcsetattr failed");
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int Slave() const { return slave_; }
  // Everything the child wrote, once it has ended.
  std::string Drain() {
    // While the test holds this side open, reading the master would wait for more instead of
    // ending.
    close(slave_);
    // Keeps the destructor from closing the same number again.
    slave_ = -1;
    return ReadTerminal(master_);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// Everything written to the pipe until its end, told to `until` after each
// read until it answers true.
std::string ReadError(int pipe, const std::function<bool(const std::string&)>& until) {
  std::string bytes;
  bool told = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
    // Reading goes on after `until` has answered true: a child that filled an unread pipe would
    // block and not end.
    if (!told) told = until(bytes);
  }
}

}  // namespace

// Tries the steps by which PseudoTerminal opens its two sides, but answers false where the
// constructor throws.
bool PseudoTerminalAvailable() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return false;
  bool available = grantpt(master) == 0 && unlockpt(master) == 0;
  if (available) {
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    available = slave >= 0;
    if (slave >= 0) close(slave);
  }
  close(master);
  return available;
}

CliRun RunCli(const std::vector<std::string>& args, const CliOptions& options) {
  TempFolder capture;
  const std::string outFile = (capture.Path() / "out").string();
  const std::string errFile = (capture.Path() / "err").string();

  std::optional<PseudoTerminal> outTerminal, errTerminal;
  if (options.stdoutOnTerminal) outTerminal.emplace();
  if (options.stderrOnTerminal) errTerminal.emplace();

  posix_spawn_file_actions_t actions;
  Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  Check(posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0), "stdin");
  if (outTerminal) {
    Check(posix_spawn_file_actions_adddup2(&actions, outTerminal->Slave(), 1), "stdout");
  } else if (options.stdoutDescriptor >= 0) {
    Check(posix_spawn_file_actions_adddup2(&actions, options.stdoutDescriptor, 1), "stdout");
  } else {
    Check(posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0600),
          "stdout");
  }
  // Stays -1 unless untilError is given; the tests of errorPipe[0] further down tell the pipe from
  // the other ways by it.
  int errorPipe[2] = {-1, -1};
  // The pipe comes first: with untilError, stderrOnTerminal has no effect on where standard error
  // goes.
  if (options.untilError) {
    if (pipe2(errorPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    Check(posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2), "stderr");
  } else if (errTerminal) {
    Check(posix_spawn_file_actions_adddup2(&actions, errTerminal->Slave(), 2), "stderr");
  } else {
    Check(posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0600),
          "stderr");
  }
  if (!options.workingDirectory.empty()) {
    Check(posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str()),
          "chdir");
  }

  // The wrapper leads, so argv[0] is the program started: {"prlimit", "--nproc=1"} gives prlimit
  // --nproc=1, the executable, then `args`. Without a wrapper argv[0] is the executable.
  std::vector<std::string> argv = options.wrapper;
  argv.push_back(options.executable);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = ChildEnvironment(options);
  // From here on argv and env must not change, or these pointers would dangle.
  auto argvPointers = Pointers(argv);
  auto envPointers = Pointers(env);

  pid_t child = -1;
  const int spawned = posix_spawnp(&child, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                   envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the writing end. Were this one left open, ReadError would not
  // see the pipe's end.
  if (errorPipe[1] >= 0) close(errorPipe[1]);
  if (spawned != 0) {
    if (errorPipe[0] >= 0) close(errorPipe[0]);
    throw std::runtime_error("cannot start " + options.executable);
  }

  CliRun run;
  if (errorPipe[0] >= 0) {
    // Returns only when the writing end is closed everywhere, so whileRunning, if given too, is
    // called after that.
    run.err = ReadError(errorPipe[0], options.untilError);
    close(errorPipe[0]);
  }
  if (options.whileRunning) options.whileRunning();
  int status = 0;
  // A signal may interrupt the wait; only another error is a failure.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // An exit with 3 gives 3; an end by signal 9 gives 128 + 9 = 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (outTerminal) {
    run.out = outTerminal->Drain();
  } else if (options.stdoutDescriptor < 0) {
    run.out = capture.Read("out");
  }
  // errorPipe[0] keeps its number after the close, so it still tells that run.err was filled from
  // the pipe.
  if (errorPipe[0] < 0) run.err = errTerminal ? errTerminal->Drain() : capture.Read("err");
  return run;
}

}  // namespace tarnix::testing
