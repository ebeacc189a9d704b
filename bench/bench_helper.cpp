// SPDX-License-Identifier: MIT
// The helper of bench/run.sh. It writes the input files, the same bytes on
// every run:
//   bench_helper report TYPES FILE   a turn report whose "Your Ship Types"
//                                    table has TYPES rows (about 78 bytes each)
//   bench_helper list TYPES FILE     a plain list of TYPES names, CR LF lines
//   bench_helper blank BYTES FILE    BYTES / 2 empty lines (CR LF alone)
//   bench_helper next-report ORDERS FILE
//                                    the report of turn 13 of the same game
//                                    after the orders file ORDERS of turn 12
//                                    (lines "T from to") were applied: a
//                                    row for every order, under the name it
//                                    gave, then one new type for every 100
// does the least work a command must do, the floor the commands are
// measured against:
//   bench_helper floor FILES FOLDER  writes FILES small files (8 KiB, as a
//                                    list of some hundred types) in FOLDER
//                                    durably, each as a temporary file
//                                    flushed to the disk, renamed over its
//                                    name and the folder flushed; 0 files
//                                    is a bare start of a program
// and measures one run of a program:
//   bench_helper measure OUT PROGRAM ARG...
//                                    runs PROGRAM with its standard output
//                                    going to the file OUT and prints the
//                                    wall time in seconds and the peak
//                                    resident memory in KiB of the program
//                                    (getrusage of the child); exits with
//                                    1 when the program did not end with 0
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kKinds[] = {"Drone",   "Hauler", "Guardian", "Scout",
                                  "Cruiser", "Raider", "Lancer",   "Frigate"};

// The name of type i: a kind and a number, 10 to 16 characters, unique.
std::string TypeName(uint64_t i) {
  char name[40];
  std::snprintf(name, sizeof name, "%s%0*llu", kKinds[i % 8], static_cast<int>(5 + i % 4),
                static_cast<unsigned long long>(i));
  return name;
}

// A fixed sequence of numbers for the columns (xorshift), so the files do not
// depend on the C library's generator.
uint64_t Next(uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

// A report of turn `turn` whose "Your Ship Types" table lists `types` rows,
// row i naming the type name(i).
template <typename Name>
std::string Report(uint64_t types, int turn, Name name) {
  std::string r;
  r.reserve(types * 80 + (1 << 20));
  r += "\r\n";
  r += "Zorgans KORVAXIS Orion7 Turn " + std::to_string(turn) + " Tue Mar 11 09:15:40 2003\r\n";
  r += "KORVAXIS version 3.02-beta\r\n";
  r += "Size: 200  Planets: 150  Players: 12\r\n\r\n";
  r += "Your Planets\r\n\r\n N    Name        X        Y      Size   Pop\r\n";
  uint64_t state = 88172645463325252ull;
  char row[200];
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(row, sizeof row, " %5d  P%-9d %8.2f %8.2f %8.2f %5d\r\n", i, i,
                  static_cast<double>(Next(state) % 100000) / 100.0,
                  static_cast<double>(Next(state) % 100000) / 100.0, 1000.0,
                  static_cast<int>(Next(state) % 1000));
    r += row;
  }
  r += "\r\nYour Ship Types\r\n\r\n";
  r += "N                   D       A      W       S       C        Mass   Count\r\n";
  for (uint64_t i = 0; i < types; ++i) {
    // Blanks between most columns, a tab before the mass; every 16th row is
    // indented by a tab as some reports do.
    std::snprintf(
        row, sizeof row, "%s%-17s %7.2f %6d %7.2f %7.2f %7.2f\t%8.2f %8d  \r\n",
        i % 16 == 0 ? "\t" : "", name(i).c_str(), static_cast<double>(Next(state) % 10000) / 100.0,
        static_cast<int>(Next(state) % 100), static_cast<double>(Next(state) % 10000) / 100.0,
        static_cast<double>(Next(state) % 10000) / 100.0,
        static_cast<double>(Next(state) % 1000) / 100.0,
        static_cast<double>(Next(state) % 100000) / 100.0, static_cast<int>(Next(state) % 10000));
    r += row;
  }
  r += "\r\nAlien Ship Types\r\n\r\n N  D  A  W  S  C  Mass\r\n";
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(row, sizeof row, "Alien%08d  1.00  1  1.00  1.00  0.00  4.00\r\n", i);
    r += row;
  }
  return r;
}

// The third word of every line of the orders file, the name its order gives.
bool ReadOrderedNames(const char* path, std::vector<std::string>& names) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return false;
  std::string bytes;
  char part[1 << 16];
  size_t n = 0;
  while ((n = std::fread(part, 1, sizeof part, in)) > 0) bytes.append(part, n);
  const bool read = std::ferror(in) == 0;
  std::fclose(in);
  size_t at = 0;
  while (read && at < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(at, end - at);
    const size_t from = line.find(' ', 2);
    names.push_back(from == std::string::npos ? line.substr(2) : line.substr(from + 1));
    at = end;
    while (at < bytes.size() && (bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  }
  return read;
}

std::string List(uint64_t types) {
  std::string r;
  r.reserve(types * 18);
  for (uint64_t i = 0; i < types; ++i) {
    r += TypeName(i);
    r += "\r\n";
  }
  return r;
}

std::string Blank(uint64_t bytes) {
  std::string r;
  r.reserve(bytes);
  for (uint64_t i = 0; i + 2 <= bytes; i += 2) r += "\r\n";
  return r;
}

int Measure(const char* out, char** program) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
      std::perror(out);
      _exit(127);
    }
    close(fd);
    execvp(program[0], program);
    std::perror(program[0]);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f %ld\n", seconds, static_cast<long>(usage.ru_maxrss));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

int Floor(uint64_t files, const std::string& folder) {
  const std::string bytes(8192, 'x');
  for (uint64_t i = 0; i < files; ++i) {
    const std::string temp = folder + "/.floor-" + std::to_string(i) + ".tmp";
    const std::string name = folder + "/floor-" + std::to_string(i) + ".dat";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        fsync(fd) != 0 || close(fd) != 0 || rename(temp.c_str(), name.c_str()) != 0) {
      std::perror(temp.c_str());
      return 1;
    }
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || fsync(dir) != 0 || close(dir) != 0) {
      std::perror(folder.c_str());
      return 1;
    }
  }
  return 0;
}

int WriteFile(const char* path, const std::string& bytes) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
      std::fclose(out) != 0) {
    std::perror(path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "measure") == 0) return Measure(argv[2], argv + 3);
  if (argc == 4 && std::strcmp(argv[1], "floor") == 0) {
    return Floor(std::strtoull(argv[2], nullptr, 10), argv[3]);
  }
  std::string bytes;
  if (argc == 4 && std::strcmp(argv[1], "next-report") == 0) {
    std::vector<std::string> names;
    if (!ReadOrderedNames(argv[2], names)) {
      std::perror(argv[2]);
      return 1;
    }
    const uint64_t renamed = names.size();
    const uint64_t types = renamed + renamed / 100;
    bytes =
        Report(types, 13, [&](uint64_t i) { return i < renamed ? names[i] : "New" + TypeName(i); });
    return WriteFile(argv[3], bytes);
  }
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: bench_helper report|list|blank COUNT FILE\n"
                 "       bench_helper next-report ORDERS FILE\n"
                 "       bench_helper floor FILES FOLDER\n"
                 "       bench_helper measure OUT PROGRAM ARG...\n");
    return 2;
  }
  const uint64_t count = std::strtoull(argv[2], nullptr, 10);
  if (std::strcmp(argv[1], "report") == 0) {
    bytes = Report(count, 12, TypeName);
  } else if (std::strcmp(argv[1], "list") == 0) {
    bytes = List(count);
  } else if (std::strcmp(argv[1], "blank") == 0) {
    bytes = Blank(count);
  } else {
    std::fprintf(stderr, "bench_helper: unknown kind %s\n", argv[1]);
    return 2;
  }
  return WriteFile(argv[3], bytes);
}
