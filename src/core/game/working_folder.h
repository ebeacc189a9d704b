// SPDX-License-Identifier: MIT
// What lies in a working folder: the names of its files, its info file
// "Tarnix.ini" (the marker of a folder made by an import, the game, the turn
// and the time of the last work), and the game/turn folder of a report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/formats/line_list.h"

namespace tarnix {

inline constexpr std::string_view InfoFileName = "Tarnix.ini";
inline constexpr std::string_view LeftFileName = "ts0.dat";
inline constexpr std::string_view OrdersFileName = "ts1.dat";
inline constexpr std::string_view LeftBackupName = "ts0.da~";
inline constexpr std::string_view OrdersBackupName = "ts1.da~";
// The left list as the game last saw it: the names of the types before the
// first command since the import, or since orders the player said the game
// applied. The commands start from it again for orders that were not sent.
inline constexpr std::string_view SeenFileName = "ts0.seen";
// The program folder's note of the folder the last report came from (UTF-8),
// where the open dialog starts.
inline constexpr std::string_view ReportFolderFileName = "Tarnix.dir";

// The value of ABOUT/ItsMe that marks a working folder made by an import.
inline constexpr TextView WorkingFolderMarker = "YesOfCouse";

// Whether a game name read from a report header can serve as one folder name
// below the program folder, on every platform, so that a program folder can
// move between systems. Refused: an empty name; a name whose folder name
// (GameFolderName) is longer than 255 bytes; '\\', '/', ':', '<', '>', '"', '|', '?', '*' or a
// control character (below 32); a name of dots alone, or one ending in a dot or a blank (Windows
// drops those); the names of the program folder's own files (the info file,
// the list files and their backups, the seen list, the report folder's note,
// the probe file, and `executableName`) and any name beginning as the
// names of ours that replace files do (TemporaryNamePrefix, ".tarnix-"),
// compared without regard to ASCII case; and the Windows device names (CON,
// PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9) in any case,
// alone or with any extension.
bool IsUsableGameName(TextView name, std::string_view executableName = {});

// The folder name of a game: its code page 1251 name in UTF-8, the encoding
// of paths (the info file keeps the name in code page 1251).
std::string GameFolderName(TextView gameName);

// The turn as it names a turn folder: three or more digits.
std::string TurnFolderName(int32_t turn);

// folder + name: `folder` ends with the file system's separator.
std::string InFolder(std::string_view folder, std::string_view name);

// The info file's path in a folder and the bytes a command gives it, for
// the command to replace it in one group with its lists, the info file
// first (ReplaceFileGroup): it marks the folder, and so does so only while
// the lists beside it are whole.
struct InfoFileWrite {
  std::string path;
  std::string bytes;
  // The bytes carry the marker: the file marks the folder
  // (GroupFolder::MarkedByFirstFile).
  bool marks = false;
};

// The info file of a folder made by an import: the file as it is, with the
// nine ABOUT keys (the marker among them), GAME Name and Turn, and WORK
// DateTime set in this order, as one guarded write of all twelve values
// would leave it. nullopt where the guarded write would skip it: the info
// file's drive cannot be written. `folderMadeNow` tells that the import made
// the folder a moment ago: that answered what the probe asks, so it is not
// asked again. Raises PlatformError "Unable to write to %s" where the file
// exists but cannot be read.
std::optional<InfoFileWrite> ImportedInfoFile(FileSystem& fs, std::string_view folder,
                                              TextView gameName, TextView turn, TextView now,
                                              bool folderMadeNow);

// The info file with WORK DateTime := now, as its guarded write would leave
// it; nullopt and raises as ImportedInfoFile.
std::optional<InfoFileWrite> StampedInfoFile(FileSystem& fs, std::string_view folder, TextView now);

// A list file's lines, keeping the line starts `starts` tells; a missing
// file is an empty list. Raises PlatformError "Cannot open file %s" when the
// file exists but cannot be read.
LineList ReadListFile(FileSystem& fs, const std::string& file,
                      LineStarts starts = LineStarts::EveryLine);

// The two lists of a folder as its files hold them (ReadListFile), the left
// one first.
struct FolderLists {
  LineList left;
  LineList orders;
};
FolderLists ReadFolderLists(FileSystem& fs, std::string_view folder,
                            LineStarts starts = LineStarts::EveryLine);

// The stamps of a folder's two list files and its info file (nullopt for
// one that is missing): while they stay the same, so do the lists and the
// info line that were read from them.
struct FolderStamps {
  std::optional<FileStamp> left;
  std::optional<FileStamp> orders;
  std::optional<FileStamp> info;
  friend bool operator==(const FolderStamps&, const FolderStamps&) = default;
};
FolderStamps StampsOf(FileSystem& fs, std::string_view folder);

// What a folder's info file tells, read once: whether it carries the
// marker (in any letter case, blanks around it ignored), and the game, the
// turn and the time of the last work as it stores them. A missing file
// tells nothing, unless a group of a command killed in its middle (or at
// work in another process) keeps it aside (SetAsideFileOf): the file the
// folder gets back tells it then. Never raises.
struct FolderInfo {
  bool marked = false;
  Text game;
  Text turn;
  Text when;
  // The info line: "Game: " game "  Turn=" turn "  [" when "]".
  Text Line() const;
};
FolderInfo ReadFolderInfo(FileSystem& fs, std::string_view folder);
bool CarriesMarker(FileSystem& fs, std::string_view folder);

Text InfoLineText(TextView game, TextView turn, TextView when);

}  // namespace tarnix
