// SPDX-License-Identifier: MIT
// Paths inside the program are UTF-8 on every platform; these give the
// std::filesystem form of such a path and back. On POSIX the bytes are the
// path's own; on Windows they go through UTF-16, the form of the W
// functions, so that a name outside the ANSI code page is reached too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnix {

std::filesystem::path NativePath(std::string_view utf8);
std::string Utf8Path(const std::filesystem::path& path);

// The running executable's own full path, in UTF-8; empty when the system
// does not tell it.
std::string OwnExecutablePath();

#if defined(_WIN32)
// The UTF-16 form of a UTF-8 path, for the W functions, and back.
std::wstring WidePath(std::string_view utf8);
std::string Utf8OfWide(std::wstring_view wide);
#endif

}  // namespace tarnix
