// Conversion of code page 1251 texts to another encoding with iconv.
#pragma once

#include <iconv.h>

#include <functional>
#include <string>
#include <string_view>

namespace tarnix::cli {

// Converts code page 1251 bytes to the encoding it was made for. Bytes that
// the target encoding cannot show pass through unchanged, and so does every
// byte when iconv does not know the target encoding at all: the output then
// holds the stored bytes, which is still better than losing them.
class Recoder {
 public:
  explicit Recoder(const char* targetEncoding);
  ~Recoder();
  Recoder(const Recoder&) = delete;
  Recoder& operator=(const Recoder&) = delete;

  // The encoding of the terminal after setlocale(LC_ALL, "").
  static Recoder ForTerminal();
  // No conversion: the stored bytes.
  static Recoder Identity();

  std::string operator()(std::string_view cp1251) const;
  // False when the bytes pass unchanged (no conversion, or an encoding that
  // iconv does not know).
  bool Converts() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Hands the converted bytes to sink in pieces of up to 256 bytes, in
  // order; nothing is allocated.
  void Convert(std::string_view cp1251, const std::function<void(std::string_view)>& sink) const;

 private:
  Recoder() = default;
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace tarnix::cli
