// SPDX-License-Identifier: MIT
// A line list as the read-only list boxes of the windows show it: one line
// per row, one character per cell (code page 1251 has one byte per
// character), tabs reaching the next tab stop. The geometry of cells, the
// places between characters and the text between two places, for every
// window that shows such a list.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/base/strings.h"
#include "core/formats/line_list.h"

namespace tarnix {

// A tab reaches the next multiple of this many cells.
inline constexpr size_t TabCells = 8;

// A place between two characters: a line and the number of characters
// before it on that line (a byte index, one byte being one character).
struct TextPlace {
  size_t line = 0;
  size_t column = 0;
  friend auto operator<=>(const TextPlace&, const TextPlace&) = default;
};

// The cell after a character that starts at `cell`.
size_t NextCell(char c, size_t cell);
// The cells a run of characters takes.
size_t CellsOf(TextView bytes);
// The column whose left edge lies nearest to a horizontal place given in
// cells (fractions allowed, below 0 meaning before the line); with
// `containing`, the column of the character over that place. The line's
// length for a place past its end.
size_t ColumnAtCells(TextView bytes, double cells, bool containing);

// The line as it is painted, one byte per cell: a tab becomes blanks up to
// its stop, every other control character (and 0x98, which code page 1251
// leaves undefined) one blank.
Text ShownCells(TextView bytes);

// What a view learns of a list in one pass over its bytes: whether anything
// changed (count and hash) and how far it reaches to the right.
struct LinesSummary {
  size_t count = 0;
  uint64_t hash = 0;
  size_t widestCells = 0;
  friend bool operator==(const LinesSummary&, const LinesSummary&) = default;
};
LinesSummary Summarise(const LineList& lines);

// The place moved onto the list: the last line at most, the end of its line
// at most; the start for an empty list.
TextPlace Clamped(const LineList& lines, TextPlace place);
// The place after the last character of the last line; the start for an
// empty list.
TextPlace EndOf(const LineList& lines);

// The characters from `from` to `to` (clamped, in either order), the lines
// joined with `separator`; empty when the places are equal.
Text TextBetween(const LineList& lines, TextPlace from, TextPlace to, TextView separator);

// The run around a character, as [begin, end) columns: a word of characters
// other than blanks and tabs (type names are dots, dashes and underscores),
// or a run of blanks and tabs. Empty (begin == end == 0) for an empty line;
// a column past the end takes the last character.
std::pair<size_t, size_t> RunAround(TextView bytes, size_t column);

}  // namespace tarnix
