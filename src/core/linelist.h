// An ordered list of text lines with the byte form of the list files:
// lines end with CR LF; a lone CR or LF also ends a line when reading.
//
// Final line end: FromBytes notes whether the bytes ended with a line end
// (0 bytes count as "yes"). Replace and Append keep that note as it is, so a
// list read without a final line end is written back without one after its
// lines were rewritten or more lines were appended; Clear() and a new list
// write CR LF after every line. An empty last line is always followed by CR
// LF, since written bare it would be lost on the next read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace tarnix {

class LineList {
 public:
  size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  const Text& Get(size_t i) const { return lines_.at(i); }
  void Replace(size_t i, Text text) { lines_.at(i) = std::move(text); }
  void Append(Text text) { lines_.push_back(std::move(text)); }
  void Clear() {
    lines_.clear();
    finalLineEnd_ = true;
  }
  const std::vector<Text>& Lines() const { return lines_; }

  static LineList FromBytes(std::string_view bytes);
  // CR LF after every line, except after the last (non-empty) one when the
  // bytes this list was read from had no final line end.
  std::string ToBytes() const;

  bool HasFinalLineEnd() const { return finalLineEnd_; }

  friend bool operator==(const LineList&, const LineList&) = default;

 private:
  std::vector<Text> lines_;
  bool finalLineEnd_ = true;
};

}  // namespace tarnix
