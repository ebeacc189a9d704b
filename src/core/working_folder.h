// What lies in a working folder: the names of its files, its info file
// "Tarnix.ini" (the marker of a folder made by an import, the game, the turn
// and the time of the last work), and the game/turn folder of a report.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/filesystem.h"
#include "core/text.h"

namespace tarnix {

inline constexpr std::string_view InfoFileName = "Tarnix.ini";
inline constexpr std::string_view LeftFileName = "ts0.dat";
inline constexpr std::string_view OrdersFileName = "ts1.dat";
inline constexpr std::string_view LeftBackupName = "ts0.da~";
inline constexpr std::string_view OrdersBackupName = "ts1.da~";

// The value of ABOUT/ItsMe that marks a working folder made by an import.
inline constexpr std::string_view WorkingFolderMarker = "YesOfCouse";

// Whether a game name read from a report header can serve as one folder
// name: not empty, no '\', '/' or ':', no control character (below 32), and
// not made of dots alone.
bool IsUsableGameName(std::string_view name);

// The turn as it names a turn folder: three or more digits.
Text TurnFolderName(int32_t turn);

// folder + name: `folder` ends with the file system's separator.
Text InFolder(std::string_view folder, std::string_view name);

// The info file of a folder made by an import: the nine ABOUT keys (the
// marker among them), GAME Name and Turn, and WORK DateTime, in this order,
// each through its own guarded write. Raises PlatformError when a write
// fails.
void WriteInfoFile(FileSystem& fs, std::string_view folder, std::string_view gameName,
                   std::string_view turn, std::string_view now);

// WORK DateTime := now, through a guarded write.
void StampWorkTime(FileSystem& fs, std::string_view folder, std::string_view now);

// Whether the folder's info file carries the marker (in any letter case,
// blanks around it ignored). Never raises.
bool CarriesMarker(FileSystem& fs, std::string_view folder);

// The info line of a folder: "Game: " name "  Turn=" turn "  [" when "]",
// the values as the info file stores them.
Text InfoLineOf(FileSystem& fs, std::string_view folder);
Text InfoLineText(std::string_view game, std::string_view turn, std::string_view when);

}  // namespace tarnix
