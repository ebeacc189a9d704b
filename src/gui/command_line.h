// SPDX-License-Identifier: MIT
// The window's command line (Tarnix [--home DIR] [--lang ru|en] [--version]
// [-h|--help]):
// the answers printed before any window, and the program folder that
// start-up gets.
#pragma once

#include <QByteArray>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/files/filesystem.h"
#include "core/texts/catalogue.h"

namespace tarnix::gui {

// --version and --help, printed on standard output before a display is
// looked for; the exit code (0) when one of them was given. `args` are the
// process's own, Qt's options among them, without the program's name. The
// help is in the language of --lang, else in HostStreamLanguage (English
// where the locale's encoding cannot show Cyrillic); it sets the LC_CTYPE
// locale from the environment to find out.
std::optional<int> answerInformationOption(std::span<const std::string_view> args);

// The window's language: that of --lang, else the user's (HostLanguage).
Language windowLanguage(std::span<const std::string_view> args);

// The path for start-up: the program folder of --home DIR or the platform's
// default, chosen and made by the core, with the executable's name after it.
// `args` are those left once QApplication took its own. Nullopt after a
// message on standard error, in the language of --lang, else in
// HostStreamLanguage: a usage error, or no folder at all (exit 2).
std::optional<QByteArray> startPath(FileSystem& files, std::span<const std::string_view> args,
                                    const std::string& executablePath);

}  // namespace tarnix::gui
