// SPDX-License-Identifier: MIT
// Every path rule that differs between Windows paths (drive letter, '\') and
// POSIX paths ('/'). Nothing here touches the disk.
#pragma once

#include <string_view>

#include "core/base/strings.h"

namespace tarnix {

enum class PathStyle { Windows, Posix };

PathStyle HostPathStyle();

char Separator(PathStyle style);  // '\' or '/'
bool IsSeparator(PathStyle style, char c);

// Everything up to and including the last separator (and, on Windows, the
// last ':'); empty when there is none.
std::string FolderPart(PathStyle style, std::string_view path);
// The file name's extension with its dot: the text from the last '.' that
// stands after the folder part; empty when there is none.
std::string ExtensionOf(PathStyle style, std::string_view path);
// The folder text with one separator at its end (a root keeps its one).
std::string WithTrailingSeparator(PathStyle style, std::string_view folder);
// The path without the separators at its end, as a file of that name would
// be named (a root keeps its own).
std::string WithoutTrailingSeparator(PathStyle style, std::string_view path);
// The last name of a path, a folder's separators at its end not counted.
std::string LastName(PathStyle style, std::string_view path);
// The root of an absolute path: "C:\" or "/"; empty for a relative path.
std::string RootOf(PathStyle style, std::string_view path);

}  // namespace tarnix
