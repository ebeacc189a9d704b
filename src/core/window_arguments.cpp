#include "core/window_arguments.h"

#include <utility>

#include "core/language.h"
#include "core/version.h"

namespace tarnix {

WindowArguments ParseWindowArguments(std::span<const std::string_view> args) {
  WindowArguments parsed;
  const auto fail = [&](Text error) {
    if (parsed.error.empty()) parsed.error = std::move(error);
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "--version") {
      parsed.version = true;
    } else if (arg == "--home") {
      if (i + 1 == args.size()) {
        fail("--home needs a folder");
      } else {
        parsed.home = Text(args[++i]);
      }
    } else if (arg.starts_with("--home=")) {
      parsed.home = Text(arg.substr(7));
    } else if (arg == "--lang" || arg.starts_with("--lang=")) {
      std::string_view name;
      if (arg != "--lang") {
        name = arg.substr(7);
      } else if (i + 1 < args.size()) {
        name = args[++i];
      }
      parsed.language = LanguageNamed(name);
      if (!parsed.language) fail("--lang takes ru or en");
    } else if (arg.starts_with("-")) {
      fail("unknown option " + Text(arg));
    } else {
      fail("unexpected argument " + Text(arg));
    }
  }
  if (parsed.home && parsed.home->empty()) fail("--home needs a folder");
  if (parsed.help || parsed.version) parsed.error.clear();
  return parsed;
}

const std::string_view WindowUsageText =
    "Usage: Tarnix [--home DIR] [--lang ru|en]\n"
    "  --home DIR   the program folder, made with its parents when it is missing; default:\n"
    "               on Windows the folder of this executable, elsewhere the user's data folder\n"
    "               $XDG_DATA_HOME/tarnix (~/.local/share/tarnix), which tarnix-cli uses too\n"
    "  --lang ru|en the window's language; default: Russian where the user's language is\n"
    "               Russian or none is set, else English\n"
    "  --version    print the name and the version\n"
    "  -h, --help   print this text\n";

const std::string_view WindowVersionText = "Tarnix " TARNIX_VERSION "\n";

}  // namespace tarnix
