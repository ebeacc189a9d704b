// SPDX-License-Identifier: MIT
// Which of the program's languages a user gets: the user's own where
// po/LINGUAS has it, Russian where none is set (the C locale), English for
// every other language; and on the standard streams English too where they
// cannot show Cyrillic.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/texts/catalogue.h"

namespace tarnix {

// From the environment, in the order gettext reads it: LANGUAGE (its first
// entry) unless the messages' locale is C, then LC_ALL, LC_MESSAGES, LANG.
// `variable` answers a variable's value, nullptr where it is not set. The
// values are read as names; whether such a locale is installed does not
// matter.
Language LanguageOfEnvironment(const std::function<const char*(const char*)>& variable);

#if defined(_WIN32)
// From a Windows language id (LANGID, as GetUserDefaultUILanguage gives it),
// by the name Windows gives its locale ("ru-RU").
Language LanguageOfWindowsId(uint16_t languageId);
#endif

// The language of po/LINGUAS named by its code ("ru", "en"), as --lang takes
// it; nullopt for others.
std::optional<Language> LanguageNamed(std::string_view name);

// The language's code in po/LINGUAS, as LanguageNamed takes it.
std::string_view LanguageCode(Language language);

// The user's language on this host: the environment on POSIX,
// GetUserDefaultUILanguage on Windows.
Language HostLanguage();

// Whether the encoding named `codeset` (as nl_langinfo(CODESET) names it)
// has every letter of the Russian alphabet: UTF-8, code page 1251 and, on
// POSIX, every other encoding iconv converts them to (KOI8-R, ISO-8859-5);
// not ASCII, the Latin encodings, nor an encoding iconv does not know.
bool CodesetShowsCyrillic(std::string_view codeset);

// The language of a program's texts on its standard streams where no
// --lang names one: the user's (HostLanguage), but English where the
// streams cannot show Cyrillic, since English is readable in every
// encoding. On POSIX that is the codeset of the LC_CTYPE locale, which
// setlocale(LC_CTYPE, "") must have set; on Windows the streams show
// Cyrillic always (a console is written characters, anything else UTF-8).
Language HostStreamLanguage();

}  // namespace tarnix
