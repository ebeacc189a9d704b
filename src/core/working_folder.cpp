/*
 * Builds the paths of a working folder's files and keeps its info file through the guarded ini
 * calls. An import writes the whole file with WriteInfoFile, and StampWorkTime later replaces just
 * the time of work. CarriesMarker and InfoLineOf read the same keys back, the first to recognise
 * the folder, the second to describe it. Nothing is cached between calls, so each answer comes
 * from the file as it is now.
 */
#include "core/working_folder.h"

#include "core/ini.h"

namespace tarnix {
namespace {

constexpr std::string_view kAboutSection = "ABOUT";
constexpr std::string_view kGameSection = "GAME";
constexpr std::string_view kWorkSection = "WORK";
constexpr std::string_view kDateTimeKey = "DateTime";
// Shared by the table that WriteInfoFile writes and by CarriesMarker: with another key here,
// folders written earlier would no longer be recognised.
constexpr std::string_view kMarkerKey = "ItsMe";

// "Korvaxis. Переименование типов кораблей случайным образом (военная хитрость)"
constexpr std::string_view kAboutText =
    "Korvaxis. \xcf\xe5\xf0\xe5\xe8\xec\xe5\xed\xee\xe2\xe0\xed\xe8\xe5 "
    "\xf2\xe8\xef\xee\xe2 \xea\xee\xf0\xe0\xe1\xeb\xe5\xe9 "
    "\xf1\xeb\xf3\xf7\xe0\xe9\xed\xfb\xec \xee\xe1\xf0\xe0\xe7\xee\xec "
    "(\xe2\xee\xe5\xed\xed\xe0\xff \xf5\xe8\xf2\xf0\xee\xf1\xf2\xfc)";

struct IniValue {
  std::string_view key;
  std::string_view value;
};

// The ABOUT keys in the order the import writes them: the program's own
// seven, then the maker's credit line and name. There is no web address or
// mail address to give, so those two hold "-".
constexpr IniValue kAboutValues[] = {
    {"About", kAboutText},
    {"EXE", "Tarnix.exe"},
    {"Version", "1.01  [06.09.2003]"},
    {"OS", "Win-95/98/2000"},
    {"http", "-"},
    {"mailto", "-"},
    {kMarkerKey, WorkingFolderMarker},
    {"(c)", "(c) Tarnix developers"},
    {"Author", "Tarnix developers"},
};

Text IniFileOf(std::string_view folder) { return InFolder(folder, InfoFileName); }

}  // namespace

bool IsUsableGameName(std::string_view name) {
  if (name.empty()) return false;
  // Stays true while only dots are seen, so "." and "..", which name the folder itself and its
  // parent, are refused, while "a.b" passes.
  bool dotsAlone = true;
  for (const char c : name) {
    // A plain char may be signed: the letter 0xCF would then be -49 and be taken for a control
    // character.
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/' || c == ':' || code < 32) return false;
    if (c != '.') dotsAlone = false;
  }
  return !dotsAlone;
}

Text TurnFolderName(int32_t turn) { return NumToText(turn, 3); }

// Adds no separator itself: "C:\a" would give "C:\aTarnix.ini".
Text InFolder(std::string_view folder, std::string_view name) {
  Text path;
  path.reserve(folder.size() + name.size());
  path += folder;
  path += name;
  return path;
}

// A write that raises ends the sequence, and the keys before it stay in the file.
void WriteInfoFile(FileSystem& fs, std::string_view folder, std::string_view gameName,
                   std::string_view turn, std::string_view now) {
  const Text ini = IniFileOf(folder);
  for (const IniValue& about : kAboutValues) {
    WriteIniTextGuarded(fs, ini, kAboutSection, about.key, about.value);
  }
  WriteIniTextGuarded(fs, ini, kGameSection, "Name", gameName);
  WriteIniTextGuarded(fs, ini, kGameSection, "Turn", turn);
  WriteIniTextGuarded(fs, ini, kWorkSection, kDateTimeKey, now);
}

void StampWorkTime(FileSystem& fs, std::string_view folder, std::string_view now) {
  WriteIniTextGuarded(fs, IniFileOf(folder), kWorkSection, kDateTimeKey, now);
}

bool CarriesMarker(FileSystem& fs, std::string_view folder) {
  // Both sides are upper-cased, so a stored " yesofcouse " still matches.
  const Text marker = UpperCopy(TrimCopy(ReadIniText(fs, IniFileOf(folder), kAboutSection,
                                                     kMarkerKey, "")));
  return marker == UpperCopy(WorkingFolderMarker);
}

Text InfoLineText(std::string_view game, std::string_view turn, std::string_view when) {
  Text line = "Game: ";
  line += game;
  line += "  Turn=";
  line += turn;
  line += "  [";
  line += when;
  line += ']';
  return line;
}

// Empty values keep the frame: "Game:   Turn=  []".
Text InfoLineOf(FileSystem& fs, std::string_view folder) {
  const Text ini = IniFileOf(folder);
  const Text name = TrimCopy(ReadIniText(fs, ini, kGameSection, "Name", ""));
  const Text turn = TrimCopy(ReadIniText(fs, ini, kGameSection, "Turn", ""));
  const Text when = TrimCopy(ReadIniText(fs, ini, kWorkSection, kDateTimeKey, ""));
  return InfoLineText(name, turn, when);
}

}  // namespace tarnix
