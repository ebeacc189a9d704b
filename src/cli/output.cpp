// SPDX-License-Identifier: MIT
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/terminal.h"

namespace tarnix::cli {
namespace {

[[noreturn]] void Fail(int error) { throw OutputError(error != 0 ? std::strerror(error) : ""); }

}  // namespace

Output::Output(const Recoder& texts, const Recoder& data, bool terminal)
    : texts_(texts), data_(data), terminal_(terminal) {
  // The buffer here is the only one: each part goes out in one write.
  (void)std::fflush(stdout);
  (void)std::setvbuf(stdout, nullptr, _IONBF, 0);
  buffer_.reserve(kBufferSize);
}

Output::~Output() {
  // A destructor must not throw, so this calls Put and drops its answer instead of going through
  // WriteOut.
  if (!failed_ && !buffer_.empty()) (void)Put(buffer_);
}

bool Output::Put(std::string_view bytes) const {
  if (terminal_) return WriteTerminal(stdout, bytes);
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

void Output::WriteOut(std::string_view bytes) {
  if (bytes.empty() || failed_) return;
  // Cleared first, so that a write that fails without setting errno is not reported with an older
  // error's reason.
  errno = 0;
  if (!Put(bytes)) {
    // Set before the throw: WriteOut's callers then never reach their clear(), and the destructor
    // would otherwise write the same bytes again.
    failed_ = true;
    Fail(errno);
  }
}

void Output::Raw(std::string_view bytes) {
  // With 65,530 bytes buffered, 10 more send the buffer out first and then wait in it; a piece of
  // 70,000 bytes follows the buffer straight out, so order is kept.
  if (buffer_.size() + bytes.size() > kBufferSize) {
    WriteOut(buffer_);
    buffer_.clear();
    if (bytes.size() > kBufferSize) {
      WriteOut(bytes);
      return;
    }
  }
  buffer_.append(bytes);
}

void Output::Converted(const Recoder& recoder, TextView cp1251) {
  if (!recoder.Converts()) {
    Raw(AsBytes(cp1251));
    return;
  }
  recoder.Convert(cp1251, [this](std::string_view piece) { Raw(piece); });
}

void Output::Text(TextView cp1251) { Converted(texts_, cp1251); }

void Output::Utf8(std::string_view utf8) { Raw(texts_.Path(utf8)); }

void Output::Data(TextView cp1251) { Converted(data_, cp1251); }

void Output::EndLine() { Raw(kLineEnd); }

void Output::Line(TextView cp1251) {
  Text(cp1251);
  EndLine();
}

void Output::ListLine(TextView cp1251) {
  // The append below bypasses Raw and its size check, so the whole line, indent and line end
  // included, must fit here.
  if (data_.Converts() || buffer_.size() + 2 + cp1251.size() + kLineEnd.size() > kBufferSize) {
    Raw("  ");
    Data(cp1251);
    EndLine();
    return;
  }
  // The common case in one step: the line as stored, into the buffer.
  buffer_.append("  ").append(AsBytes(cp1251)).append(kLineEnd);
}

void Output::Flush() {
  WriteOut(buffer_);
  buffer_.clear();
  CheckStandardOutput();
}

void CheckStandardOutput() {
  errno = 0;
  // The stream's error flag stays set, so ferror also finds a write that failed earlier when
  // fflush has nothing left to do.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) Fail(errno);
}

}  // namespace tarnix::cli
