// SPDX-License-Identifier: MIT
// The encoding of one output stream, and the conversion of the program's two
// kinds of text into it: code page 1251 texts (lists, orders, the info line,
// messages) and UTF-8 paths. To code page 1251 and UTF-8 by the core's
// tables; to any other encoding a POSIX locale may have by iconv.
#pragma once

#if !defined(_WIN32)
#include <iconv.h>
#endif

#include <functional>
#include <string>
#include <string_view>

#include "core/base/strings.h"

namespace tarnix::cli {

// A character that the target encoding cannot show, and a byte of a path
// that is not well-formed UTF-8, is shown as '?'. An encoding that is not
// known is taken to show ASCII alone. ASCII is ASCII in every target.

class Recoder {
 public:
  ~Recoder();
  Recoder(const Recoder&) = delete;
  Recoder& operator=(const Recoder&) = delete;

  // The locale's encoding, on a terminal and anywhere else: after setlocale
  // the LC_CTYPE locale's on POSIX; UTF-8 on Windows, which WriteTerminal
  // writes to a console as its characters.
  static Recoder ForLocale();
  // Code page 1251: texts pass as stored.
  static Recoder Stored();
  static Recoder Utf8();

  std::string operator()(TextView cp1251) const;
  // False when code page 1251 texts pass unchanged.
  bool Converts() const { return kind_ != Kind::Cp1251; }
  // Hands the converted bytes to sink in pieces of up to 256 bytes, in
  // order, each piece whole characters; nothing is allocated.
  void Convert(TextView cp1251, const std::function<void(std::string_view)>& sink) const;
  // A UTF-8 text (a path, the catalogue's words) in the target encoding.
  std::string Path(std::string_view utf8) const;

 private:
  enum class Kind { Cp1251, Utf8, Iconv, Unknown };
  explicit Recoder(Kind kind) : kind_(kind) {}
  explicit Recoder(const char* targetEncoding);
  // One well-formed UTF-8 character beyond ASCII in an encoding that iconv
  // converts to, or "?".
  std::string InTarget(std::string_view character) const;

  Kind kind_ = Kind::Unknown;
#if !defined(_WIN32)
  iconv_t fromCp1251_ = reinterpret_cast<iconv_t>(-1);
  iconv_t fromUtf8_ = reinterpret_cast<iconv_t>(-1);
#endif
};

}  // namespace tarnix::cli
