// SPDX-License-Identifier: MIT
#include "core/game/working_folder.h"

#include "core/base/encoding.h"
#include "core/base/platform_error.h"
#include "core/files/probe.h"
#include "core/files/replace.h"
#include "core/formats/ini.h"
#include "core/formats/list_files.h"

#include <vector>

namespace tarnix {
namespace {

// Decides whether a game name can serve as a folder name, builds the paths inside a working
// folder, and reads what its list and info files hold. The info file is never written here:
// ImportedInfoFile and StampedInfoFile work out its new bytes and hand them back with the path,
// for the caller to put in place. ReadFolderInfo is the reading side, using the same section and
// key names, so a name changed for one side changes for both.
constexpr TextView kAboutSection = "ABOUT";
constexpr TextView kGameSection = "GAME";
constexpr TextView kWorkSection = "WORK";
constexpr TextView kDateTimeKey = "DateTime";
constexpr TextView kMarkerKey = "ItsMe";

// "Korvaxis. Переименование типов кораблей случайным образом (военная хитрость)"
constexpr TextView kAboutText =
    "Korvaxis. \xcf\xe5\xf0\xe5\xe8\xec\xe5\xed\xee\xe2\xe0\xed\xe8\xe5 "
    "\xf2\xe8\xef\xee\xe2 \xea\xee\xf0\xe0\xe1\xeb\xe5\xe9 "
    "\xf1\xeb\xf3\xf7\xe0\xe9\xed\xfb\xec \xee\xe1\xf0\xe0\xe7\xee\xec "
    "(\xe2\xee\xe5\xed\xed\xe0\xff \xf5\xe8\xf2\xf0\xee\xf1\xf2\xfc)";

struct IniValue {
  TextView key;
  TextView value;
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

std::string IniFileOf(std::string_view folder) { return InFolder(folder, InfoFileName); }

// Counted in UTF-8 bytes, not letters: a Cyrillic letter is one byte in code page 1251 but two in
// UTF-8, so 127 of them (254 bytes) pass and 128 (256 bytes) do not.
constexpr size_t kLongestName = 255;
constexpr std::string_view kForbiddenCharacters = "\\/:<>\"|?*";

// Changes only a to z. Bytes from 128 up, the Cyrillic letters among them, stay as they are, so
// the result does not depend on a locale.
Text UpperAscii(TextView s) {
  Text out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Whether the upper-case stem of a name (the part before its first dot) is
// a Windows device name.
bool IsDeviceName(TextView stem) {
  for (const TextView device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (stem == device) return true;
  }
  // The length test keeps longer stems out: "COM1" matches, while "COM10" and "COM0" are ordinary
  // names.
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool IsUsableGameName(TextView name, std::string_view executableName) {
  if (name.empty() || GameFolderName(name).size() > kLongestName) return false;
  for (const char c : name) {
    // Where char is signed, a Cyrillic byte is negative and would count as a control character
    // below 32 without this cast.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || kForbiddenCharacters.find(c) != std::string_view::npos) return false;
  }
  // back() needs a name that is not empty, which the first test has made certain.
  if (name.back() == '.' || name.back() == ' ') return false;  // dots alone end in one too
  const Text upper = UpperAscii(name);
  for (const std::string_view own :
       {InfoFileName, LeftFileName, OrdersFileName, LeftBackupName, OrdersBackupName, SeenFileName,
        ReportFolderFileName, ProbeFileName}) {
    if (upper == UpperAscii(AsText(own))) return false;
  }
  if (upper.starts_with(UpperAscii(AsText(TemporaryNamePrefix)))) return false;
  // Compared byte for byte: the ASCII names that matter read alike.
  if (!executableName.empty() && upper == UpperAscii(AsText(executableName))) return false;
  // Only the part before the first dot counts: "nul.tar.gz" gives "NUL" and is refused. Without a
  // dot, find returns npos and substr takes the whole name.
  return !IsDeviceName(TextView(upper).substr(0, upper.find('.')));
}

std::string GameFolderName(TextView gameName) { return Cp1251ToUtf8(gameName); }

// Pads with zeros to three digits: turn 7 gives "007", and turn 1234 keeps its four digits.
std::string TurnFolderName(int32_t turn) { return std::string(AsBytes(NumToText(turn, 3))); }

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + name.size());
  path += folder;
  path += name;
  return path;
}

std::optional<InfoFileWrite> ImportedInfoFile(FileSystem& fs, std::string_view folder,
                                              TextView gameName, TextView turn, TextView now,
                                              bool folderMadeNow) {
  std::vector<ProfileEntry> entries;
  for (const IniValue& about : kAboutValues)
    entries.push_back({kAboutSection, about.key, about.value});
  entries.push_back({kGameSection, "Name", gameName});
  entries.push_back({kGameSection, "Turn", turn});
  entries.push_back({kWorkSection, kDateTimeKey, now});
  std::string file = IniFileOf(folder);
  // The probe runs only for a folder that was there before; the short circuit skips it for a new
  // one. It comes before the texts are built, so a drive that cannot be written ends the work
  // here.
  if (!folderMadeNow && !CanWriteTo(fs, file)) return std::nullopt;
  std::string bytes = IniTexts(fs, file, entries);
  // `file` is moved only now, after its last use as the path to read. The marker is among
  // kAboutValues, hence the true.
  return InfoFileWrite{std::move(file), std::move(bytes), true};
}

std::optional<InfoFileWrite> StampedInfoFile(FileSystem& fs, std::string_view folder,
                                             TextView now) {
  const ProfileEntry stamp{kWorkSection, kDateTimeKey, now};
  std::string file = IniFileOf(folder);
  // The single entry is passed as a run of length one. Probe and text building are one call here,
  // and its nullopt goes on to the caller.
  std::optional<std::string> bytes = IniTextsGuarded(fs, file, {&stamp, 1});
  if (!bytes) return std::nullopt;
  return InfoFileWrite{std::move(file), std::move(*bytes)};
}

LineList ReadListFile(FileSystem& fs, const std::string& file, LineStarts starts) {
  // Tested first so that a missing file gives an empty list, while one that exists but cannot be
  // read still raises in LoadLines.
  if (!fs.FileExists(file)) return {};
  return LoadLines(fs, file, starts);
}

FolderLists ReadFolderLists(FileSystem& fs, std::string_view folder, LineStarts starts) {
  FolderLists lists;
  lists.left = ReadListFile(fs, InFolder(folder, LeftFileName), starts);
  lists.orders = ReadListFile(fs, InFolder(folder, OrdersFileName), starts);
  return lists;
}

FolderStamps StampsOf(FileSystem& fs, std::string_view folder) {
  // The order must follow the fields of FolderStamps: left, orders, info. All three have the same
  // type, so a swap would still compile.
  return {fs.StampOf(InFolder(folder, LeftFileName)), fs.StampOf(InFolder(folder, OrdersFileName)),
          fs.StampOf(InFolder(folder, InfoFileName))};
}

FolderInfo ReadFolderInfo(FileSystem& fs, std::string_view folder) {
  std::string file = IniFileOf(folder);
  // An empty answer means nothing is set aside, and the usual path stays.
  if (std::string aside = SetAsideFileOf(fs, file); !aside.empty()) file = std::move(aside);
  const IniValues ini(fs, file);
  FolderInfo info;
  // Both sides are upper-cased, so " yesofcouse " marks the folder too. A missing key reads as "",
  // which does not match.
  info.marked =
      UpperCopy(TrimCopy(ini.Get(kAboutSection, kMarkerKey, ""))) == UpperCopy(WorkingFolderMarker);
  info.game = TrimCopy(ini.Get(kGameSection, "Name", ""));
  info.turn = TrimCopy(ini.Get(kGameSection, "Turn", ""));
  info.when = TrimCopy(ini.Get(kWorkSection, kDateTimeKey, ""));
  return info;
}

bool CarriesMarker(FileSystem& fs, std::string_view folder) {
  // Reads the whole info file for one flag; a caller that also needs the game or turn can call
  // ReadFolderInfo once instead.
  return ReadFolderInfo(fs, folder).marked;
}

Text InfoLineText(TextView game, TextView turn, TextView when) {
  Text line = "Game: ";
  line += game;
  line += "  Turn=";
  line += turn;
  line += "  [";
  line += when;
  line += ']';
  return line;
}

Text FolderInfo::Line() const { return InfoLineText(game, turn, when); }

}  // namespace tarnix
