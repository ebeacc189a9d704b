// tarnix-cli: the workbench of the window, one command per run.
#include <clocale>
#include <string_view>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return tarnix::cli::Run(args);
}
