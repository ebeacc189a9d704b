// SPDX-License-Identifier: MIT
// Small helpers for what many tests check.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/line_list.h"
#include "core/base/platform_error.h"

namespace tarnix {

// A status in a test's output: "ok", or "write C:\ts0.dat: The write failed".
inline void PrintTo(const Status& status, std::ostream* out) { *out << Describe(status); }

}  // namespace tarnix

namespace tarnix::testing {

// The value of a result, nullopt for a failure: for comparing with what is
// expected.
template <typename T>
std::optional<T> ValueOf(Result<T> result) {
  if (!result) return std::nullopt;
  return std::move(*result);
}

// The message of the PlatformError the action raises, or "<no error>".
inline std::string PlatformErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PlatformError& error) {
    return error.what();
  }
  return "<no error>";
}

// The lines of a list, as strings to compare.
inline std::vector<std::string> LinesOf(const LineList& list) {
  std::vector<std::string> lines;
  lines.reserve(list.Count());
  for (size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Get(i));
  return lines;
}

// A list of these lines, appended one by one (CR LF after every line).
inline LineList ListOf(std::initializer_list<std::string_view> lines) {
  LineList list;
  for (const std::string_view line : lines) list.Append(line);
  return list;
}
inline LineList ListOf(const std::vector<std::string>& lines) {
  LineList list;
  for (const std::string& line : lines) list.Append(line);
  return list;
}

// The bytes of a list file of these lines: CR LF after every line.
inline std::string CrlfBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// "a;b;c" -> {"a", "b", "c"}; "" -> no lines. Lists in tables are written so.
inline std::vector<std::string> Split(std::string_view text, std::string_view separator = ";") {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find(separator, at);
    parts.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + separator.size();
  }
}

// The lines of a text in which every line ends with lineEnd (the last one
// may lack it): "a\nb\n" and "a\nb" -> {"a", "b"}.
inline std::vector<std::string> TextLines(std::string_view text, std::string_view lineEnd) {
  std::vector<std::string> lines = Split(text, lineEnd);
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The name of a case of a table as a test's name: the letters and digits of
// its `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char c : std::string_view(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

}  // namespace tarnix::testing
