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

#include "core/base/platform_error.h"
#include "core/formats/line_list.h"

namespace tarnix {

// A status in a test's output: "ok", or "write C:\ts0.dat: The write failed".
inline void PrintTo(const Status& status, std::ostream* out) { *out << Describe(status); }

// A code page 1251 text in a test's output and messages: its bytes.
inline std::ostream& operator<<(std::ostream& out, TextView text) { return out << AsBytes(text); }
inline std::ostream& operator<<(std::ostream& out, const Text& text) {
  return out << AsBytes(text);
}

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

// Code page 1251 texts written in a test: "Alpha"_cp; Cp(bytes) for bytes
// held as a std::string, and Bytes(text) for the way back.
inline Text operator""_cp(const char* text, size_t size) { return Text(text, size); }
inline Text Cp(std::string_view bytes) { return Text(bytes.data(), bytes.size()); }
inline std::string Bytes(TextView text) { return std::string(text.data(), text.size()); }

// The lines of a list, as texts to compare.
inline std::vector<Text> LinesOf(const LineList& list) {
  std::vector<Text> lines;
  lines.reserve(list.Count());
  for (size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Get(i));
  return lines;
}

// A list of these lines, appended one by one (CR LF after every line).
inline LineList ListOf(std::initializer_list<TextView> lines) {
  LineList list;
  for (const TextView line : lines) list.Append(line);
  return list;
}
inline LineList ListOf(const std::vector<Text>& lines) {
  LineList list;
  for (const Text& line : lines) list.Append(line);
  return list;
}

// The bytes of a list file of these lines (texts, or strings of their
// bytes): CR LF after every line.
template <typename Line>
std::string CrlfBytes(const std::vector<Line>& lines) {
  std::string bytes;
  for (const Line& line : lines) bytes.append(line.data(), line.size()).append("\r\n");
  return bytes;
}

// "a;b;c" -> {"a", "b", "c"}; "" -> no parts; of texts and of strings alike.
template <typename Traits>
std::vector<std::basic_string<char, Traits>> SplitOf(
    std::basic_string_view<char, Traits> text, std::basic_string_view<char, Traits> separator) {
  std::vector<std::basic_string<char, Traits>> parts;
  if (text.empty()) return parts;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find(separator, at);
    parts.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + separator.size();
  }
}

// A list's lines written "a;b;c". Lists in tables are written so.
inline std::vector<Text> Split(TextView text, TextView separator = ";") {
  return SplitOf(text, separator);
}

// The lines of a text in which every line ends with lineEnd (the last one
// may lack it): "a\nb\n" and "a\nb" -> {"a", "b"}.
inline std::vector<std::string> TextLines(std::string_view text, std::string_view lineEnd) {
  std::vector<std::string> lines = SplitOf(text, lineEnd);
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
