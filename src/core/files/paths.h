// SPDX-License-Identifier: MIT
// Creating every folder of a path, outermost first.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/files/path_style.h"

namespace tarnix {

// The state of a walk along a path, one folder at a time.
struct PathWalk {
  size_t position = 1;  // 1-based index where the next part begins
  std::string prefix;   // folders walked so far, never ending with a separator
  bool more = true;     // parts remain
  bool first = true;    // the walk's first call
};

// Takes the next part of the path into the walk's prefix. Windows: parts end
// at '\', a path of 3 characters or fewer is never walked, an empty part
// (a leading '\' or two in a row) ends the walk. POSIX: a run of '/' counts
// as one, and a leading '/' starts the prefix.
void NextPathPart(PathStyle style, PathWalk& walk, std::string_view path);

// Creates every folder of the path, outermost first (on Windows only
// prefixes longer than 3 characters); ok when every creation attempted
// succeeded, else the first that failed, so also where a folder existed
// already. Never raises.
Status MakePath(FileSystem& fs, std::string_view path);

}  // namespace tarnix
