// The usage text of tarnix-cli, in code page 1251 like every text of the tool.
#pragma once

#include <string_view>

namespace tarnix::cli {

extern const std::string_view UsageText;
// --version: the program's name, the package's name and the version, a line.
extern const std::string_view VersionText;

}  // namespace tarnix::cli
