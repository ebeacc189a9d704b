// SPDX-License-Identifier: MIT
#include "core/formats/text_grid.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace tarnix {
namespace {

// Maps between the bytes of a line and the cells it is drawn in, and cuts text out by line and
// column. NextCell holds the only tab rule; measuring, hit-testing and painting all step through
// it, so a width, a clicked column and the painted blanks agree. TextBetween runs its places
// through Clamped before it indexes a line. Nothing is kept between calls.
bool HasTab(TextView bytes) {
  // An empty view may hold a null pointer, which memchr must not be given even for zero bytes.
  return !bytes.empty() && std::memchr(bytes.data(), '\t', bytes.size()) != nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool ShownAsBlank(unsigned char c) { return c < 0x20 || c == 0x7F || c == 0x98; }

}  // namespace

size_t NextCell(char c, size_t cell) {
  // A tab at cell 3 leads to 8, and one already on a stop, at 8, to 16, so it is never zero cells
  // wide.
  return c == '\t' ? (cell / TabCells + 1) * TabCells : cell + 1;
}

size_t CellsOf(TextView bytes) {
  if (!HasTab(bytes)) return bytes.size();
  size_t cell = 0;
  for (const char c : bytes) cell = NextCell(c, cell);
  return cell;
}

size_t ColumnAtCells(TextView bytes, double cells, bool containing) {
  size_t cell = 0;
  for (size_t column = 0; column < bytes.size(); ++column) {
    const size_t next = NextCell(bytes[column], cell);
    // For a tab at cell 0 the midpoint is 4: 3.9 gives the column before it, 4 the one after; with
    // `containing`, both give the tab's own.
    const double edge = containing ? static_cast<double>(next)
                                   : (static_cast<double>(cell) + static_cast<double>(next)) / 2;
    if (cells < edge) return column;
    cell = next;
  }
  return bytes.size();
}

Text ShownCells(TextView bytes) {
  Text shown;
  shown.reserve(bytes.size());
  size_t cell = 0;
  for (const char c : bytes) {
    const size_t next = NextCell(c, cell);
    if (ShownAsBlank(static_cast<unsigned char>(c))) {
      shown.append(next - cell, ' ');
    } else {
      shown += c;
    }
    cell = next;
  }
  return shown;
}

LinesSummary Summarise(const LineList& lines) {
  LinesSummary summary;
  summary.count = lines.Count();
  uint64_t hash = summary.count;
  const std::hash<TextView> hasher;
  for (size_t i = 0; i < summary.count; ++i) {
    const TextView line = lines.Get(i);
    const uint64_t one = hasher(line);
    // Mixing in the running hash makes the order of lines count, not just their contents.
    hash ^= one + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    summary.widestCells = std::max(summary.widestCells, CellsOf(line));
  }
  summary.hash = hash;
  return summary;
}

TextPlace Clamped(const LineList& lines, TextPlace place) {
  const size_t count = lines.Count();
  if (count == 0) return {};
  place.line = std::min(place.line, count - 1);
  // The column is limited by the line just chosen, so the line must be clamped first.
  place.column = std::min(place.column, lines.Get(place.line).size());
  return place;
}

TextPlace EndOf(const LineList& lines) {
  const size_t count = lines.Count();
  if (count == 0) return {};
  return {count - 1, lines.Get(count - 1).size()};
}

Text TextBetween(const LineList& lines, TextPlace from, TextPlace to, TextView separator) {
  from = Clamped(lines, from);
  to = Clamped(lines, to);
  // Ordered places keep `end - begin` from wrapping below zero when both lie on one line.
  if (to < from) std::swap(from, to);
  Text bytes;
  if (lines.Count() == 0 || from == to) return bytes;
  for (size_t line = from.line; line <= to.line; ++line) {
    const TextView whole = lines.Get(line);
    const size_t begin = line == from.line ? from.column : 0;
    const size_t end = line == to.line ? to.column : whole.size();
    bytes.append(whole.substr(begin, end - begin));
    if (line != to.line) bytes.append(separator);
  }
  return bytes;
}

std::pair<size_t, size_t> RunAround(TextView bytes, size_t column) {
  if (bytes.empty()) return {0, 0};
  const size_t under = std::min(column, bytes.size() - 1);
  const bool blank = IsBlank(bytes[under]);
  size_t begin = under;
  while (begin > 0 && IsBlank(bytes[begin - 1]) == blank) --begin;
  size_t end = under + 1;
  while (end < bytes.size() && IsBlank(bytes[end]) == blank) ++end;
  // In "ab  cd", column 2 gives {2, 4} and column 9 gives {4, 6}.
  return {begin, end};
}

}  // namespace tarnix
