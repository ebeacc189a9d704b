// SPDX-License-Identifier: MIT
// Conversions between the core's byte texts and the UTF-16 texts of the
// Windows W functions. User texts are code page 1251 (converted as code page
// 1251 whatever the system's ANSI code page is); paths are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core/base/strings.h"

namespace tarnix::win32 {

std::wstring FromCp1251(TextView bytes);
// A character that code page 1251 lacks becomes '?'.
Text ToCp1251(std::wstring_view text);

// Malformed UTF-8 becomes U+FFFD; an unpaired surrogate in UTF-16 becomes
// U+FFFD too.
std::wstring FromUtf8(std::string_view bytes);
std::string ToUtf8(std::wstring_view text);

}  // namespace tarnix::win32
