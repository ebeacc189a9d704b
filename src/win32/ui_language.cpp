// SPDX-License-Identifier: MIT
#include "win32/ui_language.h"

#include <string>
#include <string_view>

#include "core/texts/language.h"

namespace tarnix::win32 {
namespace {

std::wstring CodeOf(Language language) {
  const std::string_view code = LanguageCode(language);  // the codes of po/LINGUAS are ASCII
  return {code.begin(), code.end()};
}

// The locale Windows gives the language's code ("ru-RU"); empty for none.
std::wstring LocaleOf(Language language) {
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
  const int length = ResolveLocaleName(CodeOf(language).c_str(), locale, LOCALE_NAME_MAX_LENGTH);
  // The length counts the final NUL; "" is the invariant locale, no language.
  return length > 1 ? std::wstring(locale) : std::wstring();
}

}  // namespace

LANGID WindowsLanguageId(Language language) {
  const std::wstring locale = LocaleOf(language);
  return locale.empty() ? 0 : LANGIDFROMLCID(LocaleNameToLCID(locale.c_str(), 0));
}

void SpeakInThread(Language language) {
  const std::wstring locale = LocaleOf(language);
  if (locale.empty()) return;
  // A list of names, each ending in NUL, and a NUL after the last.
  const std::wstring names = locale + L'\0' + L'\0';
  ULONG taken = 0;
  SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, names.c_str(), &taken);
}

}  // namespace tarnix::win32
