// SPDX-License-Identifier: MIT
#include "win32/wide.h"

#include "core/base/encoding.h"
#include "core/files/native_path.h"

namespace tarnix::win32 {

// Code page 1251 texts pass through UTF-8 in both directions, so the same two converters between
// UTF-8 and UTF-16 serve texts and paths.
std::wstring FromCp1251(TextView bytes) { return WidePath(Cp1251ToUtf8(bytes)); }

Text ToCp1251(std::wstring_view text) { return Utf8ToCp1251(Utf8OfWide(text)); }

std::wstring FromUtf8(std::string_view bytes) { return WidePath(bytes); }

std::string ToUtf8(std::wstring_view text) { return Utf8OfWide(text); }

}  // namespace tarnix::win32
