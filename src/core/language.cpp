// SPDX-License-Identifier: MIT
#include "core/language.h"

#if !defined(_WIN32)
#include <iconv.h>
#include <langinfo.h>
#endif

#include <cstdlib>
#include <string>

#include "core/windows_lean.h"

namespace tarnix {
namespace {

// An unset variable and one set to nothing both come out empty, so callers test only for empty.
// The view borrows the variable's own storage.
std::string_view Value(const std::function<const char*(const char*)>& variable, const char* name) {
  const char* value = variable(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// "C", "POSIX" and the C locale in an encoding ("C.UTF-8"), or nothing.
bool IsCLocale(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// A locale's or a language's name: "ru", "ru_RU.UTF-8", "ru_UA@euro".
Language LanguageOfName(std::string_view name) {
  if (IsCLocale(name)) return Language::Russian;
  // The prefix test ensures two characters, and name[2] is read only when there are more. "ru_RU"
  // passes on its '_', while "rue" is another language and gives English.
  const bool russian = name.starts_with("ru") && (name.size() == 2 || name[2] == '_' ||
                                                  name[2] == '.' || name[2] == '@');
  return russian ? Language::Russian : Language::English;
}

// An encoding's name without regard to letter case, '-' and '_'.
std::string FoldedCodeset(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    // Upper-cased by hand for ASCII letters only, so the result does not depend on the process
    // locale: "utf-8" becomes "UTF8".
    out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

}  // namespace

Language LanguageOfEnvironment(const std::function<const char*(const char*)>& variable) {
  std::string_view locale = Value(variable, "LC_ALL");
  if (locale.empty()) locale = Value(variable, "LC_MESSAGES");
  if (locale.empty()) locale = Value(variable, "LANG");
  if (!IsCLocale(locale)) {
    std::string_view languages = Value(variable, "LANGUAGE");
    // Empty entries are skipped, and the first one with text decides alone: ":ru:en" gives
    // Russian, "de:ru" gives English. A list of nothing but colons falls through to the locale.
    while (!languages.empty()) {
      const size_t colon = languages.find(':');
      const std::string_view first = languages.substr(0, colon);
      if (!first.empty()) return LanguageOfName(first);
      if (colon == std::string_view::npos) break;
      languages.remove_prefix(colon + 1);
    }
  }
  return LanguageOfName(locale);
}

Language LanguageOfWindowsId(uint16_t languageId) {
  constexpr uint16_t kRussian = 0x19;  // LANG_RUSSIAN, the primary language's bits
  // The low ten bits are the primary language, the rest the regional variant: 0x0419 and 0x0819
  // both mask to 0x19.
  return (languageId & 0x3ff) == kRussian ? Language::Russian : Language::English;
}

std::optional<Language> LanguageNamed(std::string_view name) {
  if (name == "ru") return Language::Russian;
  if (name == "en") return Language::English;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) {
  return language == Language::English ? "en" : "ru";
}

bool CodesetShowsCyrillic(std::string_view codeset) {
  const std::string folded = FoldedCodeset(codeset);
  if (folded == "UTF8" || folded == "CP1251" || folded == "WINDOWS1251") return true;
#if defined(_WIN32)
  return false;
#else
  const std::string name(codeset);
  const iconv_t cd = iconv_open(name.c_str(), "UTF-8");
  // iconv_open reports failure as -1, not as null; an encoding it does not know counts as unable
  // to show Cyrillic.
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string letters =
      "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
  // The 66 letters take two bytes each in UTF-8, 132 in all, so the output of a one-byte or
  // two-byte encoding fits.
  char buffer[256];
  char* in = letters.data();
  size_t inLeft = letters.size();
  char* to = buffer;
  size_t toLeft = sizeof buffer;
  // Without //TRANSLIT a letter the encoding lacks fails the call (EILSEQ).
  const bool converted = iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1) &&
                         inLeft == 0;
  iconv_close(cd);
  return converted;
#endif
}

Language HostStreamLanguage() {
#if defined(_WIN32)
  return HostLanguage();
#else
  // The codeset is that of the locale the process has set with setlocale, while HostLanguage reads
  // the environment. Until setlocale is called the C locale's codeset is tested, whatever LANG
  // says.
  return CodesetShowsCyrillic(nl_langinfo(CODESET)) ? HostLanguage() : Language::English;
#endif
}

Language HostLanguage() {
#if defined(_WIN32)
  return LanguageOfWindowsId(GetUserDefaultUILanguage());
#else
  return LanguageOfEnvironment([](const char* name) { return std::getenv(name); });
#endif
}

}  // namespace tarnix
