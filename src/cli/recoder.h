// Conversion of code page 1251 texts to another encoding: to UTF-8 by the
// core's table, to any other encoding a POSIX locale may have by iconv.
#pragma once

#if !defined(_WIN32)
#include <iconv.h>
#endif

#include <functional>
#include <string>
#include <string_view>

namespace tarnix::cli {

// Converts code page 1251 bytes to the encoding it was made for. Bytes that
// the target encoding cannot show pass through unchanged, and so does every
// byte when the target encoding is not known at all: the output then holds
// the stored bytes, which is still better than losing them.
class Recoder {
 public:
  explicit Recoder(const char* targetEncoding);
  ~Recoder();
  Recoder(const Recoder&) = delete;
  Recoder& operator=(const Recoder&) = delete;

  // The encoding of the terminal: after setlocale the locale's on POSIX;
  // UTF-8 on Windows, which WriteTerminal writes to a console as its
  // characters.
  static Recoder ForTerminal();
  // No conversion: the stored bytes.
  static Recoder Identity();

  std::string operator()(std::string_view cp1251) const;
  // False when the bytes pass unchanged (no conversion, or an encoding that
  // is not known).
  bool Converts() const { return kind_ != Kind::Stored; }
  // Hands the converted bytes to sink in pieces of up to 256 bytes, in
  // order; nothing is allocated.
  void Convert(std::string_view cp1251, const std::function<void(std::string_view)>& sink) const;

 private:
  enum class Kind { Stored, Utf8, Iconv };
  Recoder() = default;

  Kind kind_ = Kind::Stored;
#if !defined(_WIN32)
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
#endif
};

}  // namespace tarnix::cli
