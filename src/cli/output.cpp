#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarnix::cli {
namespace {

[[noreturn]] void Fail(int error) {
  std::string text = "tarnix-cli: cannot write to standard output";
  if (error != 0) {
    text += ": ";
    text += std::strerror(error);
  }
  throw OutputError(text);
}

}  // namespace

Output::Output(const Recoder& recoder) : recoder_(recoder) {
  // The buffer here is the only one: each part goes out in one write.
  (void)std::fflush(stdout);
  (void)std::setvbuf(stdout, nullptr, _IONBF, 0);
  buffer_.reserve(kBufferSize);
}

Output::~Output() {
  if (failed_ || buffer_.empty()) return;
  (void)std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
}

void Output::WriteOut(std::string_view bytes) {
  if (bytes.empty() || failed_) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    failed_ = true;
    Fail(errno);
  }
}

void Output::Raw(std::string_view bytes) {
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

void Output::Text(std::string_view cp1251) {
  if (!recoder_.Converts()) {
    Raw(cp1251);
    return;
  }
  recoder_.Convert(cp1251, [this](std::string_view piece) { Raw(piece); });
}

void Output::Line(std::string_view cp1251) {
  Text(cp1251);
  Raw("\n");
}

void Output::ListLine(std::string_view cp1251) {
  if (recoder_.Converts() || buffer_.size() + cp1251.size() + 3 > kBufferSize) {
    Raw("  ");
    Line(cp1251);
    return;
  }
  // The common case in one step: the line as stored, into the buffer.
  buffer_.append("  ").append(cp1251).append("\n");
}

void Output::Flush() {
  WriteOut(buffer_);
  buffer_.clear();
  CheckStandardOutput();
}

void CheckStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) Fail(errno);
}

}  // namespace tarnix::cli
