// Turn after turn: the left list of a newly imported report, with every ship
// type that the earlier turn's folder knows given back its initial name.
//
// After a generate command the game lists each renamed type under its random
// name. A report's type that is the current name of a line of the earlier
// left list goes on as that line's pair (initial name, one blank, the name the
// report gives); a type that is the initial name of an earlier line stays
// alone, as the import makes it; every other type is new.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/filesystem.h"
#include "core/linelist.h"
#include "core/text.h"

namespace tarnix {

// How a line of the new left list came about.
enum class CarriedKind {
  Carried,      // paired with its earlier initial name, or a known name
  KeptInitial,  // an earlier initial name whose rename the game did not apply
  New,          // a name the earlier lists do not know
  Empty,        // an empty report line
};

// The new left list and how its lines came about. Empty report lines stay
// empty lines and are counted nowhere, so carried + keptInitial + newTypes is
// the number of non-empty lines.
struct CarryOverResult {
  LineList left;
  // Line i's kind, for every line of `left`.
  std::vector<CarriedKind> kinds;
  // Lines paired with an earlier initial name (the rename was applied), and
  // lines whose name is an earlier initial name that had no current name (a
  // known type that was never renamed or was restored).
  size_t carried = 0;
  // Lines whose name is an earlier initial name that had a current name: the
  // game did not apply that rename. The line holds the name alone.
  size_t keptInitial = 0;
  // Lines whose name the earlier lists do not know.
  size_t newTypes = 0;

  friend bool operator==(const CarryOverResult&, const CarryOverResult&) = default;
};

// The new left list for `reportTypes` (one ship-type name per line, the first
// word of each line taken; empty lines allowed) from the earlier folder's left
// list `earlierLeft` (lines "initial" or "initial current") and, for names it
// does not know, its left list before the last generate command
// `earlierBackup` (empty when there is none).
//
// Words are split at blanks and tabs as GetWord(Blanks, line, n) splits them;
// names match exactly, byte for byte. Within one earlier list a current name
// is looked for before an initial name, and the first line that names a word
// wins. A report that lists a name twice gives a line for each. Earlier lines
// whose names the report does not list are left out. Line i of the result
// belongs to line i of `reportTypes`; the result keeps the report list's note
// of a final line end. Linear in the number of lines; never raises beyond
// std::bad_alloc.
CarryOverResult CarryOverTypes(const LineList& reportTypes, const LineList& earlierLeft,
                               const LineList& earlierBackup = LineList());

// The two left lists of an earlier turn folder.
struct EarlierLists {
  LineList left;    // "ts0.dat"
  LineList backup;  // "ts0.da~"; empty when the folder has none
  // The first of the two that exists but could not be read (a pipe, no
  // permission): it and what comes after it are empty.
  std::optional<Text> unreadable;
};

// Reads "ts0.dat" and, when it exists, "ts0.da~" of `folder` (which ends with
// the separator). A file that cannot be read is told in `unreadable`, and
// the lists stop there. Never raises beyond std::bad_alloc.
EarlierLists LoadEarlierLists(FileSystem& fs, std::string_view folder);

// The same as CarryOverTypes(reportTypes, earlier.left, earlier.backup).
CarryOverResult CarryOverTypes(const LineList& reportTypes, const EarlierLists& earlier);

// The turn folder of game `gameName` below `programFolder` with the highest
// turn below `turn` that carries the working-folder marker and holds
// "ts0.dat": programFolder + gameName + separator + turn folder name +
// separator. A turn folder name is what TurnFolderName makes (three or more
// decimal digits, no further leading zeros); other subfolders are passed
// over. nullopt when there is no such folder, when `turn` is not above 0,
// when `programFolder` is empty or when `gameName` cannot serve as a folder
// name (IsUsableGameName). Never raises.
std::optional<Text> FindEarlierTurnFolder(FileSystem& fs, std::string_view programFolder,
                                          std::string_view gameName, int32_t turn);

}  // namespace tarnix
