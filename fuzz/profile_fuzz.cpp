// SPDX-License-Identifier: MIT
// Profile files of any bytes: a read, a write, and a read of what was written.
//
// Input: the section, the key and the value, one per line ('\n'), then the
// file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/profile.h"

namespace {

std::string_view TakeLine(std::string_view& input) {
  const size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return line;
}

// Names that a file line can hold: no line break, no '=', no brackets.
std::string UsableName(std::string_view raw) {
  std::string name;
  for (char c : raw) {
    if (c != '\r' && c != '\n' && c != '=' && c != '[' && c != ']') name += c;
  }
  return name;
}

std::vector<std::string_view> LinesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    lines.push_back(bytes.substr(at, end - at));
    at = end;
    if (at < bytes.size())
      at += (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ? 2 : 1;
  }
  return lines;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// What a read gives back for a value that was written.
std::string ExpectedValue(std::string_view value) {
  while (!value.empty() && IsBlankOrTab(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlankOrTab(value.back())) value.remove_suffix(1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, tarnix::ProfileBufferSize - 1));
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string section = UsableName(TakeLine(input));
  const std::string key = UsableName(TakeLine(input));
  const std::string_view value = TakeLine(input);
  const std::string_view contents = input;

  using tarnix::AsBytes;
  using tarnix::AsText;
  const tarnix::Text before =
      tarnix::ProfileGet(AsText(contents), AsText(section), AsText(key), "default");
  Check(before.size() < tarnix::ProfileBufferSize);

  const tarnix::Text written =
      tarnix::ProfileSet(AsText(contents), AsText(section), AsText(key), AsText(value));
  const tarnix::Text after =
      tarnix::ProfileGet(written, AsText(section), AsText(key), "\x01missing");
  if (value.find_first_of("\r\n") == std::string_view::npos) {
    Check(AsBytes(after) == ExpectedValue(value));
  }

  // Every line of the original but the one replaced is still there, in order:
  // the lines differ at most in one stretch, which holds at most one old line.
  const auto oldLines = LinesOf(contents);
  const auto newLines = LinesOf(AsBytes(written));
  size_t same = 0;
  while (same < oldLines.size() && same < newLines.size() && oldLines[same] == newLines[same]) {
    ++same;
  }
  size_t tail = 0;
  while (tail < oldLines.size() - same && tail < newLines.size() - same &&
         oldLines[oldLines.size() - 1 - tail] == newLines[newLines.size() - 1 - tail]) {
    ++tail;
  }
  Check(oldLines.size() - same - tail <= 1);
  return 0;
}
