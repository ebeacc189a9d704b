// SPDX-License-Identifier: MIT
#include "core/texts/language.h"

#if !defined(_WIN32)
#include <iconv.h>
#include <langinfo.h>
#endif

#include <cstdlib>
#include <string>

#include "core/base/windows_lean.h"
#include "core/texts/po_tables.h"

namespace tarnix {
namespace {

std::string_view Value(const std::function<const char*(const char*)>& variable, const char* name) {
  const char* value = variable(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// "C", "POSIX" and the C locale in an encoding ("C.UTF-8"), or nothing.
bool IsCLocale(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// The language of a locale's name ("ru_RU.UTF-8", "ru_UA@euro", Windows's
// "ru-RU") or a language's ("ru", "pt_BR"): its language and territory where
// po/LINGUAS has them so, else its language, else English.
Language LanguageOfLocaleName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  for (const std::string_view code : {name, name.substr(0, name.find_first_of("_-"))}) {
    if (const std::optional<Language> language = LanguageNamed(code)) return *language;
  }
  return Language::English;
}

// A name from the environment: the C locale's is Russian, the program's own.
Language LanguageOfName(std::string_view name) {
  return IsCLocale(name) ? Language::Russian : LanguageOfLocaleName(name);
}

// An encoding's name without regard to letter case, '-' and '_'.
std::string FoldedCodeset(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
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

#if defined(_WIN32)
Language LanguageOfWindowsId(uint16_t languageId) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (LCIDToLocaleName(MAKELCID(languageId, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) <= 0) {
    return Language::English;
  }
  // Locale names are ASCII: "ru-RU", "sr-Latn-RS".
  std::string ascii;
  for (const wchar_t* c = name; *c != 0; ++c) ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
  return LanguageOfLocaleName(ascii);
}
#endif

std::optional<Language> LanguageNamed(std::string_view name) {
  const std::span<const catalogue::Translation> translations = catalogue::Translations();
  for (size_t i = 0; i < translations.size(); ++i) {
    if (translations[i].code == name) return Language::AtIndex(i);
  }
  return std::nullopt;
}

std::string_view LanguageCode(Language language) {
  return catalogue::Translations()[language.Index()].code;
}

bool CodesetShowsCyrillic(std::string_view codeset) {
  const std::string folded = FoldedCodeset(codeset);
  if (folded == "UTF8" || folded == "CP1251" || folded == "WINDOWS1251") return true;
#if defined(_WIN32)
  return false;
#else
  const std::string name(codeset);
  const iconv_t cd = iconv_open(name.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string letters = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
  char buffer[256];
  char* in = letters.data();
  size_t inLeft = letters.size();
  char* to = buffer;
  size_t toLeft = sizeof buffer;
  // Without //TRANSLIT a letter the encoding lacks fails the call (EILSEQ).
  const bool converted =
      iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1) && inLeft == 0;
  iconv_close(cd);
  return converted;
#endif
}

Language HostStreamLanguage() {
#if defined(_WIN32)
  return HostLanguage();
#else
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
