/*
 * Turns a window's command line into a record of options with at most one error, and words that
 * error. One pass over the arguments fills the record and keeps the first error; the tests after
 * it need the whole line. The text is made separately from the stored error and argument, so the
 * language can be chosen after parsing.
 */
#include "core/window_arguments.h"

#include <utility>

#include "core/language.h"
#include "core/version.h"

namespace tarnix {

WindowArguments ParseWindowArguments(std::span<const std::string_view> args) {
  WindowArguments parsed;
  const auto fail = [&](TextId error, std::string_view argument = {}) {
    if (parsed.error != TextId::None) return;
    parsed.error = error;
    parsed.errorArgument = Text(argument);
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "--version") {
      parsed.version = true;
    } else if (arg == "--home") {
      // Without a following argument an earlier --home value stays, but the error is set all the
      // same.
      if (i + 1 == args.size()) {
        fail(TextId::OptionHomeNeedsFolder);
      } else {
        parsed.home = Text(args[++i]);
      }
    } else if (arg.starts_with("--home=")) {
      parsed.home = Text(arg.substr(7));
    } else if (arg == "--lang" || arg.starts_with("--lang=")) {
      // Stays empty when --lang comes last, so a missing name goes through the same lookup as a
      // given one.
      std::string_view name;
      if (arg != "--lang") {
        name = arg.substr(7);
      } else if (i + 1 < args.size()) {
        name = args[++i];
      }
      parsed.language = LanguageNamed(name);
      if (!parsed.language) fail(TextId::OptionLangNeedsName);
    } else if (arg.starts_with("-")) {
      fail(TextId::OptionUnknown, arg);
    } else {
      fail(TextId::WindowUnexpectedArgument, arg);
    }
  }
  // Catches "--home=" and an empty separate argument, which the loop stores unchecked.
  if (parsed.home && parsed.home->empty()) fail(TextId::OptionHomeNeedsFolder);
  if (parsed.help || parsed.version) {
    parsed.error = TextId::None;
    parsed.errorArgument.clear();
  }
  return parsed;
}

std::string WindowArgumentsError(const WindowArguments& parsed, Language language) {
  if (parsed.error == TextId::None) return {};
  return Fill(Say(parsed.error, language), {parsed.errorArgument});
}

const std::string_view WindowVersionText = "Tarnix " TARNIX_VERSION "\n";

}  // namespace tarnix
