// SPDX-License-Identifier: MIT
// Turn after turn: the left list of a newly imported report, with every ship
// type that the earlier turn's folder knows given back its initial name.
//
// Line i of the earlier left list ("initial" or "initial current") and line
// i of its orders list ("T from to", or empty: no order) tell every name the
// type had in that turn: its initial name, its present name (the current
// name, else the initial name; the name its order gave), and the name its
// order renamed it from. A report's type listed under any of them goes on
// with its initial name:
//   carried      under its present name: the order was applied, or there was
//                none;
//   not applied  under an earlier name (the name the order renamed it from,
//                or its initial name where it had another present name): the
//                game did not apply the last orders for it;
//   new          under a name the earlier lists do not know.
// Where the two lists do not pair line by line (the orders list has lines,
// but not as many as the left list, or a line whose order does not give the
// left line's present name), the orders are not used and the lists say so.
// Names the pairs do not know are looked for in the folder's list of the
// names the game last saw ("ts0.seen") and in its left list before the last
// generate command ("ts0.da~"), each read as a left list: a present name
// there is carried, an initial name that had another one was not applied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/formats/line_list.h"

namespace tarnix {

// How a line of the new left list came about.
enum class CarriedKind {
  Carried,     // listed under its present name: the initial name goes on with it
  NotApplied,  // listed under an earlier name: the game did not apply the last orders
  New,         // a name the earlier lists do not know
  Empty,       // an empty report line
};

// One of the lists of an earlier turn that the carry-over takes a line at a
// time, and only once it needs it: held in memory, or read from its file
// then, a part at a time, so that a list of a million lines costs no more
// memory than its part. Copies share nothing but the file's name.
class EarlierList {
 public:
  // No list: no lines.
  EarlierList() = default;
  // The lines in memory.
  EarlierList(LineList lines);  // NOLINT(google-explicit-constructor): a list is one
  // The lines of the file, read when they are taken.
  EarlierList(FileSystem& fs, std::string file) : fs_(&fs), file_(std::move(file)) {}

  // Calls take(line) for every line in order, its line end left out, as
  // LineList::ReadFrom splits a file. False when the file cannot be opened
  // or read to its end; the lines taken before were read whole.
  template <typename Take>
  bool ForEachLine(Take&& take) const;
  // Whether both give the same lines for certain: lines in memory that are
  // the same, or two files of the same bytes. False where that cannot be
  // told (a file that cannot be opened or read).
  bool SameLinesAs(const EarlierList& other) const;
  // The file the lines are read from; empty for lines in memory.
  const std::string& File() const { return file_; }

 private:
  LineList lines_;
  FileSystem* fs_ = nullptr;
  std::string file_;
};

template <typename Take>
bool EarlierList::ForEachLine(Take&& take) const {
  if (fs_ == nullptr) {
    for (size_t i = 0; i < lines_.Count(); ++i) take(lines_.Get(i));
    return true;
  }
  const Result<std::unique_ptr<FileReader>> file = fs_->OpenToRead(file_);
  if (!file) return false;
  FileLineReader reader(**file);
  std::string_view line;
  while (reader.Next(line)) take(AsText(line));
  return !reader.Failed();
}

// What an earlier turn folder holds for the carry-over.
struct EarlierLists {
  LineList left;       // "ts0.dat", in memory
  EarlierList orders;  // "ts1.dat"; no list when the folder has none
  EarlierList seen;    // "ts0.seen"; no list when the folder has none
  EarlierList backup;  // "ts0.da~"; no list when the folder has none
  // The first of the files that exists but could not be opened (a pipe, no
  // permission), or a missing or unreadable ts0.dat: it and the lists after
  // it are no lists.
  std::optional<std::string> unreadable;
};

// The new left list and how its lines came about. Empty report lines stay
// empty lines and are counted nowhere, so carried + notApplied + newTypes is
// the number of non-empty lines.
struct CarryOverResult {
  LineList left;
  // Line i's kind, for every line of `left`.
  std::vector<CarriedKind> kinds;
  size_t carried = 0;
  size_t notApplied = 0;
  size_t newTypes = 0;
  // The earlier orders list had lines that did not pair with the left list:
  // they were not used.
  bool unpaired = false;
  // An earlier list file (orders, seen list, backup) that could not be read
  // to its end when it was taken: the carry-over went on as if it and the
  // lists after it were no lists.
  std::optional<std::string> unreadable;

  friend bool operator==(const CarryOverResult&, const CarryOverResult&) = default;
};

// The new left list for `reportTypes` (one ship-type name per line, the first
// word of each line taken; empty lines allowed) from the earlier lists.
//
// Words are split at blanks and tabs as GetWord(Blanks, line, n) splits them;
// names match exactly, byte for byte. In each list a current name is looked
// for before the name an order renamed from, and that before an initial
// name; the pairs before ts0.seen and ts0.seen before ts0.da~; and within
// each the first line that names a word wins. A line's new form is
// its initial name, and, where the report lists it under another name, one
// blank and that name. A report that lists a name twice gives a line for
// each. Earlier lines whose names the report does not list are left out.
// Line i of the result belongs to line i of `reportTypes`; the result keeps
// the report list's note of a final line end. Linear in the number of lines:
// one table of the left list's current names, each report name looked up in
// it once; the names it does not hold are looked for in the other names a
// list at a time (the orders list read once, always, to tell whether it
// pairs; ts0.seen and ts0.da~ only for names still not found), and the new
// list is written once, at its size. Never raises beyond std::bad_alloc.
CarryOverResult CarryOverTypes(const LineList& reportTypes, const EarlierLists& earlier);

// Whether the orders list pairs with the left list line by line (as above);
// an empty orders list pairs with any left list, and so does one that cannot
// be read to its end, which the carry-over takes for no list.
bool OrdersPairWithLeft(const LineList& left, const EarlierList& orders);

// Reads "ts0.dat" of `folder` (which ends with the separator), and takes
// "ts1.dat", "ts0.seen" and "ts0.da~" where they exist as lists read from
// their files when the carry-over needs them, each once found to open. The
// first that cannot be read or opened (or a missing ts0.dat) is told in
// `unreadable`, and the lists stop there. Never raises beyond std::bad_alloc.
EarlierLists LoadEarlierLists(FileSystem& fs, std::string_view folder);

// The turn folder of game `gameName` below `programFolder` with the highest
// turn below `turn` that carries the working-folder marker:
// programFolder + gameName + separator + turn folder name + separator. A
// turn folder name is what TurnFolderName makes (three or more decimal
// digits, no further leading zeros); other subfolders are passed over, and
// so is a folder without the marker, but not one whose lists are missing or
// cannot be read. nullopt when there is no such folder, when `turn` is not
// above 0, when `programFolder` is empty or when `gameName` cannot serve as
// a folder name (IsUsableGameName). Never raises.
std::optional<std::string> FindEarlierTurnFolder(FileSystem& fs, std::string_view programFolder,
                                                 TextView gameName, int32_t turn);

}  // namespace tarnix
