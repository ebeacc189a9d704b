// SPDX-License-Identifier: MIT
// Standard output of the command line: one buffer, written synchronously,
// every write checked.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/base/strings.h"

#include "cli/recoder.h"

namespace tarnix::cli {

// A write to standard output that failed; its text is the system's reason,
// empty where the system gave none.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raw bytes (ASCII) go out as they are; Text (code page 1251) and Utf8
// (paths, the catalogue's words) through the recoder of the texts; Data and
// ListLine (the orders and the list lines, code page 1251) through the
// recoder of the data, which on a pipe keeps them as stored. Lines end with
// kLineEnd. On a terminal the buffer goes out through WriteTerminal (a
// console's characters on Windows). The buffer goes out when it is full and
// on Flush; a failed write raises OutputError, and nothing more is written
// after it.
class Output {
 public:
  Output(const Recoder& texts, const Recoder& data, bool terminal);
  // Flushes what is still buffered, quietly; Flush tells of failures.
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Raw(std::string_view bytes);
  void Text(TextView cp1251);
  void Utf8(std::string_view utf8);
  void EndLine();
  // A line of text and its end.
  void Line(TextView cp1251);
  // Data: the orders as printed.
  void Data(TextView cp1251);
  // "  ", the line and its end: a list line as printed, its line as data.
  void ListLine(TextView cp1251);
  // Everything buffered goes out and standard output is flushed.
  void Flush();

 private:
  static constexpr size_t kBufferSize = size_t{64} << 10;
  // One write to standard output; false when it failed.
  bool Put(std::string_view bytes) const;
  void WriteOut(std::string_view bytes);
  void Converted(const Recoder& recoder, TextView cp1251);

  const Recoder& texts_;
  const Recoder& data_;
  const bool terminal_;
  std::string buffer_;
  bool failed_ = false;
};

// Raises OutputError when standard output cannot take what was written to
// it (a full disk, a closed pipe), after flushing it.
void CheckStandardOutput();

}  // namespace tarnix::cli
