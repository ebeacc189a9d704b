// SPDX-License-Identifier: MIT
#include "win32/wide.h"

#include "core/base/encoding.h"
#include "core/files/native_path.h"

namespace tarnix::win32 {

// The core's table: every code page 1251 character lies in the basic
// multilingual plane, one UTF-16 unit each.
std::wstring FromCp1251(TextView bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    out.push_back(static_cast<wchar_t>(Cp1251CodePoint(static_cast<unsigned char>(byte))));
  }
  return out;
}

Text ToCp1251(std::wstring_view text) { return Utf8ToCp1251(Utf8OfWide(text)); }

std::wstring FromUtf8(std::string_view bytes) { return WidePath(bytes); }

std::string ToUtf8(std::wstring_view text) { return Utf8OfWide(text); }

}  // namespace tarnix::win32
