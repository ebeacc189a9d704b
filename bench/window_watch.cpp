// SPDX-License-Identifier: MIT
// Measures how a window program starts on the X display of $DISPLAY:
//   window_watch OUT PROGRAM ARG...
// runs PROGRAM with its standard output going to the file OUT, waits for its
// first top-level window to be mapped (MapNotify on the root window), then
// for the program to go idle (no CPU time used for 300 ms: it has painted),
// ends it with SIGTERM and prints the seconds from the start to the map and
// the peak resident memory in KiB of the program (getrusage of the child).
// Exits with 1 when the program ends by itself or maps no window in 60 s.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The CPU time the process has used, in clock ticks; -1 once it is gone.
long long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The fields after the command's name in parentheses; utime and stime
  // are the 12th and 13th of them.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  long long ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i) {
    if (i >= 12) ticks += std::atoll(field.c_str());
  }
  return ticks;
}

// Waits for a top-level window of any client to be mapped; false when the
// child ends first or after 60 s.
bool WaitForMap(xcb_connection_t* x, pid_t child) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  pollfd watched{xcb_get_file_descriptor(x), POLLIN, 0};
  while (Clock::now() < deadline) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                          !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
      std::free(event);
      if (mapped) return true;
    }
    if (xcb_connection_has_error(x) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, WNOHANG | WNOWAIT) == child) return false;
    (void)poll(&watched, 1, 5);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_watch OUT PROGRAM ARG...\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x) != 0) {
    std::fprintf(stderr, "window_watch: no X display\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    const int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
      std::perror(argv[1]);
      _exit(127);
    }
    close(fd);
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  const bool mapped = WaitForMap(x, child);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (mapped) {
    // Idle: the same CPU time over 300 ms, looked at every 50 ms, at most 20 s.
    long long last = CpuTicks(child);
    int quiet = 0;
    for (int i = 0; i < 400 && quiet < 6; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const long long now = CpuTicks(child);
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
  }
  (void)kill(child, SIGTERM);
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 1;
  }
  xcb_disconnect(x);
  if (!mapped) {
    std::fprintf(stderr, "window_watch: %s showed no window\n", argv[2]);
    return 1;
  }
  std::printf("%.4f %ld\n", seconds, static_cast<long>(usage.ru_maxrss));
  return 0;
}
