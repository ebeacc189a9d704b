// SPDX-License-Identifier: MIT
// Which of the program's two languages a user gets: Russian where the
// user's language is Russian and where none is set (the C locale), English
// for every other language.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/texts.h"

namespace tarnix {

// From the environment, in the order gettext reads it: LANGUAGE (its first
// entry) unless the messages' locale is C, then LC_ALL, LC_MESSAGES, LANG.
// `variable` answers a variable's value, nullptr where it is not set. The
// values are read as names; whether such a locale is installed does not
// matter.
Language LanguageOfEnvironment(const std::function<const char*(const char*)>& variable);

// From a Windows language id (LANGID, as GetUserDefaultUILanguage gives it).
Language LanguageOfWindowsId(uint16_t languageId);

// The language named "ru" or "en", as --lang takes it; nullopt for others.
std::optional<Language> LanguageNamed(std::string_view name);

// The user's language on this host: the environment on POSIX,
// GetUserDefaultUILanguage on Windows.
Language HostLanguage();

}  // namespace tarnix
