// An ordered list of text lines with the byte form of the list files:
// lines end with CR LF; a lone CR or LF also ends a line when reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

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
  // CR LF after every line, except after the last one when the bytes this
  // list was read from had no final line end.
  std::string ToBytes() const;

  bool HasFinalLineEnd() const { return finalLineEnd_; }

  friend bool operator==(const LineList&, const LineList&) = default;

 private:
  std::vector<Text> lines_;
  bool finalLineEnd_ = true;
};

}  // namespace tarnix
